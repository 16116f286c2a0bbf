// The curses output: ncursesw started on the terminal, the text screen drawn cell by cell (only
// changed cells go out) through the window's view of it (window_view.h), the cursor and its
// shape, the message for a window that is too small,
// and the cells that the block drawing and bitmaps need. Also the resume after Ctrl-Z and fg.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "console/text_screen.h"
#include "terminal/internal/bitmap_blocks.h"
#include "terminal/internal/block_screen.h"
#include "terminal/internal/terminal_colours.h"
#include "terminal/internal/window_view.h"

struct screen;

namespace zelvora {

class CursesScreen {
 public:
  // Starts ncursesw on standard input and output in raw mode; false when the terminal
  // description is unusable (nothing has changed then). metaSendsEscape: the terminal
  // understands the xterm mode in which Alt sends Esc before the key.
  bool Start(int outFd, bool metaSendsEscape);
  // Ends ncursesw and puts the cursor shape back; a terminal without a second screen to go back
  // to is cleared.
  void Stop();
  bool Active() const { return screen_ != nullptr; }

  ColourDepth Depth() const { return depth_; }
  bool BrightBackgrounds() const { return brightBackgrounds_; }
  int Cols() const;
  int Rows() const;
  // The bytes that bring the terminal back on an emergency (without the mode, kept apart).
  std::string RestoreBytes() const;

  void PresentText(const TextScreen& text);
  // The message for a window smaller than 80 × 24, broken into lines of the window's width.
  void ShowTooSmall(int cols, int rows);
  // Whether the too-small message is shown; LeaveTooSmall returns true once it was.
  bool TooSmall() const { return tooSmall_; }
  bool LeaveTooSmall();

  // The whole text screen goes out again at its next present (after a resize or a bitmap).
  void Repaint() { repaintAll_ = true; }
  // The window blank, light grey on black; hard: the terminal cleared too.
  void ClearWindow(bool hard);
  void DrawCell(int row, int col, char32_t glyph, const CellStyle& style);
  void HideCursor();
  void Refresh();
  void WriteOut(const std::string& bytes) const;
  // The block drawing of the whole window written to the terminal in one piece over the window
  // the screen library has just cleared; false (nothing done) when the terminal lacks the
  // sequences for it, and the cells must go through DrawCell.
  bool WriteBlocks(const std::vector<BlockCell>& cells, int cols, int rows);

  // After a stop (Ctrl-Z) and fg: the screen library, the keypad, Alt and the cursor shape set up
  // again; everything is drawn anew at the next present.
  void Resume();

 private:
  void SendCursorShape(int decscusr);
  const BlockSequences* DirectBlockSequences(int rows);
  void SetUpTerminalModes();

  screen* screen_ = nullptr;
  int outFd_ = 1;
  bool metaSendsEscape_ = false;
  bool utf8_ = true;  // the locale's character set is UTF-8
  ColourDepth depth_ = ColourDepth::kNone;
  bool brightBackgrounds_ = false;
  std::string setShape_;            // cursor shape capability, %d for the DECSCUSR number
  std::string resetShape_;          // back to the terminal's own cursor shape
  bool shapeByVisibility_ = false;  // the block cursor through cvvis, not DECSCUSR
  std::string keypadOn_;            // keypad transmit mode
  std::vector<wchar_t> glyphs_;     // what each code page 437 byte shows

  // The text screen as last presented: presenting it again unchanged (as before every key read)
  // compares nothing.
  struct PresentedText {
    const TextScreen* text = nullptr;
    unsigned long generation = 0;
    int rows = 0, cursorRow = 0, cursorCol = 0;
    bool cursorVisible = false;
    CursorShape shape = CursorShape::kUnderline;
    friend bool operator==(const PresentedText&, const PresentedText&) = default;
  };
  PresentedText lastPresented_;

  std::vector<Cell> shown_;
  int shownRows_ = 0;  // the rows of the screen last presented
  int viewTop_ = 1;    // the view's first scrolled row in a window lower than the screen
  bool repaintAll_ = true;
  bool tooSmall_ = false;
  int shownShape_ = -1;  // the last DECSCUSR number sent

  BlockSequences blockSequences_;  // for WriteBlocks, built for blockSequenceRows_ rows
  int blockSequenceRows_ = -1;
  bool blockSequencesUsable_ = false;
};

}  // namespace zelvora
