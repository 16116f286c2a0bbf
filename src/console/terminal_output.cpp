// Output of TerminalConsole: the text screen cell by cell, the cursor, the graphics page as a
// bitmap or in block characters, and the message for a window that is too small.
#include <sys/ioctl.h>
#include <term.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>

#include "base/cp437.h"
#include "console/bitmap_blocks.h"
#include "console/bitmap_fit.h"
#include "console/bitmap_kitty.h"
#include "console/bitmap_scale.h"
#include "console/bitmap_sixel.h"
#include "console/png_writer.h"
#include "console/terminal_state.h"

namespace zelvora {
namespace {

constexpr int kUnderlineShape = 4;  // DECSCUSR steady underline
constexpr int kBlockShape = 2;      // DECSCUSR steady block

// The style of blank cells outside the screen and under bitmaps: light grey on black.
CellStyle BlackStyle(ColourDepth depth) {
  return StyleFor(7, 0, depth, false);
}

std::wstring WideText(std::string_view utf8) {
  std::wstring out;
  std::size_t pos = 0;
  while (pos < utf8.size()) out += static_cast<wchar_t>(DecodeUtf8(utf8, pos));
  return out;
}

// Writes text at a row from column 0, cut at the window's width.
void PutLine(int row, const std::wstring& text, int cols) {
  const int n = std::min(static_cast<int>(text.size()), cols);
  if (n > 0) mvaddnwstr(row, 0, text.c_str(), n);
}

// Removes trailing blanks.
std::string TrimRight(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

}  // namespace

// Writes straight to the descriptor, past the buffers of curses and stdio, so whatever must appear
// first has to be flushed or refreshed before the call. A partial write goes on from where it
// stopped and an interrupted one is repeated; after another error the rest is dropped.
void TerminalState::WriteOut(const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(outFd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    done += static_cast<std::size_t>(n);
  }
}

// Changes only the curses window; the terminal shows it at the next refresh.
void TerminalState::DrawCell(int row, int col, wchar_t glyph, const CellStyle& style) {
  const wchar_t text[2] = {style.blank ? L' ' : glyph, L'\0'};
  cchar_t cell;
  setcchar(&cell, text, style.bold ? A_BOLD : A_NORMAL, static_cast<short>(style.pair), nullptr);
  mvadd_wch(row, col, &cell);
}

// Draws nothing itself: the flags make the next Present repaint in full, whichever mode is on by
// then.
void TerminalState::OnResize() {
  repaintAll = true;
  graphicsDirty = true;
}

void TerminalState::Present(const TextScreen& text, const GraphicsPage& page, bool graphicsMode) {
  if (!curses) {
    // Without a terminal the screen's text goes to standard output whenever it has changed.
    if (!plainPrinted || plainGeneration != text.Generation() || plainRows != text.Rows())
      PrintScreenText(text);
    return;
  }
  int rows = 0, cols = 0;
  getmaxyx(stdscr, rows, cols);
  // NeededRows stops at 33, so a text screen of 50 rows is accepted in a window of 33 lines, and
  // PresentText then draws its first 33 rows.
  const int needed = NeededRows(text.Rows());
  if (cols < TextScreen::kCols || rows < needed) {
    ShowTooSmall(cols, rows, needed);
    return;
  }
  if (tooSmall) {
    tooSmall = false;
    repaintAll = true;
    graphicsDirty = true;
  }
  if (graphicsMode) {
    PresentGraphics(page);
  } else {
    PresentText(text);
  }
}

void TerminalState::PresentText(const TextScreen& text) {
  const int screenRows = text.Rows();
  // After graphics, a resize or a change of row count, shown no longer describes the window.
  // Everything is erased, and clearok makes the next refresh clear the terminal itself, which also
  // removes what WriteOut put there without the knowledge of curses.
  if (repaintAll || shownRows != screenRows) {
    const CellStyle black = BlackStyle(depth);
    cchar_t blank;
    setcchar(&blank, L" ", A_NORMAL, static_cast<short>(black.pair), nullptr);
    wbkgrndset(stdscr, &blank);
    werase(stdscr);
    clearok(curscr, TRUE);
    shown.assign(static_cast<std::size_t>(screenRows) * TextScreen::kCols, Cell{});
    shownRows = screenRows;
  }
  const int visibleRows = std::min(screenRows, LINES);
  for (int r = 1; r <= visibleRows; ++r) {
    for (int c = 1; c <= TextScreen::kCols; ++c) {
      const Cell& cell = text.At(r, c);
      // Screen rows and columns count from 1, shown and curses from 0: row 2, column 3 is compared
      // at index kCols + 2 and drawn at (1, 2).
      Cell& was = shown[static_cast<std::size_t>(r - 1) * TextScreen::kCols + (c - 1)];
      if (!repaintAll && cell == was) continue;
      DrawCell(r - 1, c - 1, glyphs[cell.ch], TextStyle(cell.attr, depth));
      was = cell;
    }
  }
  repaintAll = false;

  const bool visible = text.CursorVisible();
  if (visible) {
    // The cursor must be placed after the cells, since drawing moves it, and before refresh, which
    // leaves it there. A cursor row below the window is held at the last visible row.
    move(std::min(text.CursorRow(), visibleRows) - 1, text.CursorCol() - 1);
  }
  curs_set(visible ? 1 : 0);
  refresh();
  if (visible) {
    // Sent after refresh, so that the sequence does not overtake output that curses still holds.
    SendCursorShape(text.Shape() == CursorShape::kBlock ? kBlockShape : kUnderlineShape);
  }
}

// Remembers the last shape, so that repeated calls to Present send nothing. Without the terminfo
// capability the standard sequence is used, for example ESC [ 4 SP q for the underline.
void TerminalState::SendCursorShape(int decscusr) {
  if (decscusr == shownShape) return;
  shownShape = decscusr;
  if (!setShape.empty()) {
    WriteOut(tiparm(setShape.c_str(), decscusr));
  } else {
    WriteOut("\x1b[" + std::to_string(decscusr) + " q");
  }
}

void TerminalState::PresentGraphics(const GraphicsPage& page) {
  // Present runs at each key read, so an unchanged page must cost nothing: it is drawn again only
  // after a new generation, a resize or a return to graphics.
  if (!graphicsDirty && graphicsShown && page.Generation() == graphicsGeneration) return;
  curs_set(0);
  const CellStyle black = BlackStyle(depth);
  if (bitmap == BitmapKind::kBlocks) {
    const std::vector<BlockCell> cells = RenderBlocks(page, COLS, LINES, blockGlyphs);
    for (int r = 0; r < LINES; ++r) {
      for (int c = 0; c < COLS; ++c) {
        const BlockCell& b = cells[static_cast<std::size_t>(r) * COLS + c];
        DrawCell(r, c, static_cast<wchar_t>(b.glyph),
                 StyleFor(b.fg, b.bg, depth, brightBackgrounds));
      }
    }
    refresh();
  } else {
    // The text form goes first; then the bitmap is written over the blank window, from the top
    // left corner, the cursor saved and restored around it.
    cchar_t blank;
    setcchar(&blank, L" ", A_NORMAL, static_cast<short>(black.pair), nullptr);
    wbkgrndset(stdscr, &blank);
    werase(stdscr);
    // A page that has merely changed finds the window blank already, so the terminal is not
    // cleared before the new bitmap.
    if (graphicsDirty) clearok(curscr, TRUE);
    refresh();
    winsize ws{};
    // The probed cell size serves only when the window reports no pixel size. The checks also
    // guard the divisions: 800 pixels over 80 columns give cells 10 wide.
    int cellWidth = probe.cellWidth, cellHeight = probe.cellHeight;
    if (::ioctl(outFd, TIOCGWINSZ, &ws) == 0 && ws.ws_xpixel > 0 && ws.ws_ypixel > 0 &&
        ws.ws_col > 0 && ws.ws_row > 0) {
      cellWidth = ws.ws_xpixel / ws.ws_col;
      cellHeight = ws.ws_ypixel / ws.ws_row;
    }
    const bool sixel = bitmap == BitmapKind::kSixel;
    const BitmapFit fit = FitPage(COLS, LINES, cellWidth, cellHeight, sixel ? kMaxSixelWidth : 0,
                                  sixel ? kMaxSixelHeight : 0);
    // ESC 7 saves the cursor and ESC 8 below restores it. The literals are split because a hex
    // escape takes in every hex digit that follows, so "\x1b7" would be read as one number.
    std::string out =
        "\x1b"
        "7\x1b[1;1H";
    if (sixel) {
      out += EncodeSixel(page, fit.width, fit.height);
    } else {
      out += KittyDeleteImages();
      // Scaled here by the same rule as the sixel image and shown at its own pixel size, so
      // that the terminal does not scale it again.
      out += KittyImage(EncodePng(ScalePage(page, fit.width, fit.height)), 0, 0);
    }
    out +=
        "\x1b"
        "8";
    WriteOut(out);
  }
  graphicsShown = true;
  graphicsDirty = false;
  graphicsGeneration = page.Generation();
  // The window now holds blanks or blocks that shown knows nothing of, so the next text must be
  // drawn in full.
  repaintAll = true;
}

void TerminalState::LeaveGraphics() {
  // Tested before graphicsShown is reset. Other bitmaps need no sequence here, as the full repaint
  // of the next PresentText clears them.
  if (curses && graphicsShown && bitmap == BitmapKind::kKitty) WriteOut(KittyDeleteImages());
  graphicsShown = false;
  graphicsDirty = true;
  repaintAll = true;
}

void TerminalState::ShowTooSmall(int cols, int rows, int neededRows) {
  const CellStyle black = BlackStyle(depth);
  cchar_t blank;
  setcchar(&blank, L" ", A_NORMAL, static_cast<short>(black.pair), nullptr);
  wbkgrndset(stdscr, &blank);
  werase(stdscr);
  const std::string size = std::to_string(cols) + " × " + std::to_string(rows);
  const std::string needed = "80 × " + std::to_string(neededRows);
  const std::vector<std::wstring> message = {
      WideText("Das Fenster ist zu klein (" + size + " Zeichen)."),
      WideText("ZELVORA braucht mindestens " + needed + " Zeichen."),
      WideText("Bitte das Fenster vergrößern."),
  };
  for (int i = 0; i < static_cast<int>(message.size()) && i < rows; ++i)
    PutLine(i, message[i], cols);
  curs_set(0);
  refresh();
  // While this is set, ReadKey and PollKey drop what is typed. The first Present in a window that
  // is large enough resets it and, through the other two flags, redraws everything.
  tooSmall = true;
  repaintAll = true;
  graphicsDirty = true;
}

void TerminalState::PrintScreenText(const TextScreen& text) {
  // Blank rows at the end are left out, but those in between stay: text on rows 1 and 3 gives
  // three lines, the second empty.
  int last = 0;
  for (int r = 1; r <= text.Rows(); ++r) {
    if (!TrimRight(text.RowText(r)).empty()) last = r;
  }
  std::string out;
  for (int r = 1; r <= last; ++r) out += TrimRight(text.RowText(r)) + "\n";
  // Text still buffered in stdout has to come out first, because WriteOut bypasses that buffer.
  std::fflush(stdout);
  WriteOut(out);
  // Records what was printed, so that Present and Stop do not print the same screen twice.
  plainPrinted = true;
  plainGeneration = text.Generation();
  plainRows = text.Rows();
}

}  // namespace zelvora
