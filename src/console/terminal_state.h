// The inside of TerminalConsole: the ncursesw screen, what was last shown, the key queue. Only
// the terminal backend's own files include this header.
#pragma once

#include <curses.h>
#include <termios.h>

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "console/bitmap_blocks.h"
#include "console/graphics_page.h"
#include "console/key_string.h"
#include "console/terminal_colours.h"
#include "console/terminal_probe.h"
#include "console/text_screen.h"

namespace zelvora {

enum class BitmapKind { kBlocks, kSixel, kKitty };

struct TerminalState {
  // How the program talks to the machine: through ncursesw, or plainly through the standard
  // streams when there is no terminal.
  bool curses = false;
  SCREEN* screen = nullptr;
  int inFd = 0;
  int outFd = 1;
  termios savedMode{};
  bool modeSaved = false;

  ColourDepth depth = ColourDepth::kNone;
  bool brightBackgrounds = false;
  ProbeResult probe;
  BitmapKind bitmap = BitmapKind::kBlocks;
  BlockGlyphs blockGlyphs = BlockGlyphs::kQuadrants;
  std::string setShape;         // cursor shape sequence, %d for the DECSCUSR number
  std::string resetShape;       // back to the terminal's own cursor shape
  std::vector<wchar_t> glyphs;  // what each code page 437 byte shows

  // What the terminal shows now.
  std::vector<Cell> shown;
  int shownRows = 0;
  bool repaintAll = true;
  bool tooSmall = false;
  int shownShape = -1;  // the last DECSCUSR number sent
  bool graphicsDirty = true;
  bool graphicsShown = false;
  unsigned long graphicsGeneration = 0;

  // Keys pushed by the program or typed before the screen started, served first.
  std::deque<KeyString> pending;

  // Without a terminal: whether the screen's text has been written out since it last changed.
  bool plainPrinted = false;
  unsigned long plainGeneration = 0;
  int plainRows = 0;

  // Starting and ending ncursesw.
  void Start();
  void Stop(const TextScreen& final, bool graphicsMode);

  // Output (terminal_output.cpp).
  void Present(const TextScreen& text, const GraphicsPage& page, bool graphicsMode);
  void PresentText(const TextScreen& text);
  void PresentGraphics(const GraphicsPage& page);
  void ShowTooSmall(int cols, int rows, int neededRows);
  void LeaveGraphics();
  void DrawCell(int row, int col, wchar_t glyph, const CellStyle& style);
  void SendCursorShape(int decscusr);
  void WriteOut(const std::string& bytes);
  void OnResize();
  // The text of the screen for the normal screen or standard output.
  void PrintScreenText(const TextScreen& text);

  // Input (terminal_input.cpp).
  std::optional<KeyString> ReadTerminalKey(int timeoutMs);
  std::optional<KeyString> ReadAfterEscape();
  std::optional<KeyString> ReadPlainKey(int timeoutMs);
  bool InputEnded() const;
};

// The rows a window needs for a text screen of the given rows: 33 for the 43-row screen (rows
// 34-43 stay blank), all of them for the 25-row screen.
int NeededRows(int screenRows);

}  // namespace zelvora
