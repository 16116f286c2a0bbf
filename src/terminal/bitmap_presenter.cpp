#include "terminal/internal/bitmap_presenter.h"

#include <sys/ioctl.h>

#include <string>
#include <vector>

#include "png/png_writer.h"
#include "terminal/internal/bitmap_blocks.h"
#include "terminal/internal/bitmap_fit.h"
#include "terminal/internal/bitmap_kitty.h"
#include "terminal/internal/bitmap_scale.h"
#include "terminal/internal/bitmap_sixel.h"
#include "terminal/internal/block_hint.h"

namespace zelvora {

CellSize BitmapPresenter::CellSizeNow(int outFd) const {
  if (told_.width > 0 && told_.height > 0) return told_;
  winsize ws{};
  if (::ioctl(outFd, TIOCGWINSZ, &ws) == 0 && ws.ws_col > 0 && ws.ws_row > 0) {
    const CellSize size = CellSizeOfWindow(ws.ws_xpixel, ws.ws_ypixel, ws.ws_col, ws.ws_row);
    if (size.width > 0) return size;
  }
  return {};
}

void BitmapPresenter::Present(const GraphicsPage& page, CursesScreen& screen, int outFd) {
  if (!dirty_ && shown_ && page.Generation() == generation_) return;
  const int cols = screen.Cols(), rows = screen.Rows();
  if (kind_ == BitmapKind::kBlocks) {
    std::vector<BlockCell> cells = RenderBlocks(page, cols, rows, glyphs_);
    // The consoles' fonts all have their full blocks; a font without the quadrants says why.
    if (glyphs_ == BlockGlyphs::kQuadrants) AddBlockFontHint(cells, cols, rows);
    // To the terminal in one piece where it can be: far cheaper than thousands of cells
    // through the screen library.
    if (!screen.WriteBlocks(cells, cols, rows)) {
      screen.HideCursor();
      for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
          const BlockCell& b = cells[static_cast<std::size_t>(r) * cols + c];
          screen.DrawCell(r, c, b.glyph,
                          StyleFor(b.fg, b.bg, screen.Depth(), screen.BrightBackgrounds()));
        }
      }
      screen.Refresh();
    }
  } else {
    // The text form goes first; then the bitmap is written over the blank window, from the top
    // left corner, the cursor saved and restored around it.
    screen.HideCursor();
    screen.ClearWindow(dirty_);
    screen.Refresh();
    const CellSize cell = CellSizeNow(outFd);
    const bool sixel = kind_ == BitmapKind::kSixel;
    const BitmapFit fit = FitPage(cols, rows, cell.width, cell.height, sixel ? kMaxSixelWidth : 0,
                                  sixel ? kMaxSixelHeight : 0);
    std::string out =
        "\x1b"
        "7\x1b[1;1H";
    if (sixel) {
      out +=
          EncodeSixel(WithBlackRowsBelow(ScalePage(page, fit.width, fit.height), fit.paddedHeight));
    } else {
      out += KittyDeleteImages();
      // Scaled here by the same rule as the sixel image and shown at its own pixel size, so
      // that the terminal does not scale it again.
      out += KittyImage(EncodePng(ScalePage(page, fit.width, fit.height)), 0, 0);
    }
    out +=
        "\x1b"
        "8";
    screen.WriteOut(out);
  }
  shown_ = true;
  dirty_ = false;
  generation_ = page.Generation();
  screen.Repaint();
}

void BitmapPresenter::Leave(CursesScreen& screen) {
  if (screen.Active() && shown_ && kind_ == BitmapKind::kKitty)
    screen.WriteOut(KittyDeleteImages());
  shown_ = false;
  dirty_ = true;
  screen.Repaint();
}

}  // namespace zelvora
