// The bitmap presentation: the graphics page shown over the whole window, as a sixel or kitty
// image where the terminal shows bitmaps, else in block characters; drawn again only when the
// page has changed or the window has been cleared or resized.
#pragma once

#include "console/graphics_page.h"
#include "terminal/internal/bitmap_blocks.h"
#include "terminal/internal/cell_size.h"
#include "terminal/internal/curses_screen.h"

namespace zelvora {

enum class BitmapKind { kBlocks, kSixel, kKitty };

class BitmapPresenter {
 public:
  void SetKind(BitmapKind kind) { kind_ = kind; }
  BitmapKind Kind() const { return kind_; }
  // The block characters the terminal's font has.
  void SetBlockGlyphs(BlockGlyphs glyphs) { glyphs_ = glyphs; }
  // The cell size the terminal has told (CSI 16 t); preferred to the window's pixel size.
  void SetToldCellSize(CellSize size) { told_ = size; }

  void Present(const GraphicsPage& page, CursesScreen& screen, int outFd);
  // The text screen comes back: a kitty image is taken away.
  void Leave(CursesScreen& screen);
  // The page must be drawn anew at its next present.
  void Invalidate() { dirty_ = true; }

 private:
  CellSize CellSizeNow(int outFd) const;

  BitmapKind kind_ = BitmapKind::kBlocks;
  BlockGlyphs glyphs_ = BlockGlyphs::kQuadrants;
  CellSize told_;
  bool dirty_ = true;
  bool shown_ = false;
  unsigned long generation_ = 0;
};

}  // namespace zelvora
