#include "terminal/internal/curses_screen.h"

#include <curses.h>
#include <langinfo.h>
#include <term.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <cwchar>

#include "base/cp437.h"
#include "base/fd_write.h"
#include "terminal/internal/narrow_glyphs.h"
#include "terminal/internal/terminal_keys.h"
#include "terminal/internal/window_view.h"

namespace zelvora {
namespace {

constexpr int kEscDelayMs = 25;
constexpr int kUnderlineShape = 4;  // DECSCUSR steady underline
constexpr int kBlockShape = 2;      // DECSCUSR steady block
// The terminal's own setting is saved first (XTSAVE) and brought back at the end (XTRESTORE);
// where the terminal cannot save it, the reset before the restore leaves it off, its default.
constexpr const char* kMetaSendsEscapeOn = "\x1b[?1036s\x1b[?1036h";
constexpr const char* kMetaSendsEscapeOff = "\x1b[?1036l\x1b[?1036r";

// A terminfo string capability, or "" when the terminal lacks it.
std::string Capability(const char* name) {
  char* value = tigetstr(const_cast<char*>(name));
  if (value == nullptr || value == reinterpret_cast<char*>(-1)) return "";
  return value;
}

// A capability's string as it goes to the terminal: through tputs, which takes its padding
// ($<2>, $<50>) out or turns it into what the terminal needs, instead of text on the screen.
std::string* sendableTarget = nullptr;
int AppendSendable(int c) {
  sendableTarget->push_back(static_cast<char>(c));
  return c;
}
std::string Sendable(const std::string& capability) {
  if (capability.empty()) return "";
  std::string out;
  sendableTarget = &out;
  tputs(capability.c_str(), 1, AppendSendable);
  sendableTarget = nullptr;
  return out;
}
std::string SendableCapability(const char* name) {
  return Sendable(Capability(name));
}

// Back to the user's own cursor shape: DECSCUSR 0 is the terminal's default as its user has set
// it. The terminal description's Se is mostly DECSCUSR 2, a steady block, and is sent only where
// it is something else.
std::string ResetShapeBytes() {
  const std::string se = SendableCapability("Se");
  const bool decscusr = se.size() >= 5 && se.starts_with("\x1b[") && se.ends_with(" q");
  return "\x1b[0 q" + (decscusr ? std::string() : se);
}

// What each code page 437 byte shows. In UTF-8 a glyph the locale cannot show as one cell becomes
// "?"; in another character set each glyph stays, and drawing gives it its narrow form there.
std::vector<wchar_t> GlyphTable(bool utf8) {
  std::vector<wchar_t> glyphs(256);
  for (int b = 0; b < 256; ++b) {
    wchar_t w = static_cast<wchar_t>(Cp437ToUnicode(static_cast<unsigned char>(b)));
    if (utf8 && ::wcwidth(w) != 1) w = L'?';
    glyphs[static_cast<std::size_t>(b)] = w;
  }
  return glyphs;
}

// Whether the locale's character set has the character, one cell wide.
bool LocaleShows(wchar_t w) {
  char bytes[MB_LEN_MAX];
  std::mbstate_t state{};
  return std::wcrtomb(bytes, w, &state) != static_cast<std::size_t>(-1) && ::wcwidth(w) == 1;
}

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

// The message for a window smaller than 80 × 24.
std::vector<std::wstring> TooSmallLines(int cols, int rows) {
  const std::string size = std::to_string(cols) + " × " + std::to_string(rows);
  const std::string needed =
      std::to_string(kSmallestWindowCols) + " × " + std::to_string(kSmallestWindowRows);
  return {
      WideText("Das Fenster ist zu klein (" + size + " Zeichen)."),
      WideText("ZELVORA braucht mindestens " + needed + " Zeichen."),
      WideText("Bitte das Fenster vergrößern."),
      WideText("F10 oder Esc beendet ZELVORA; was nicht gesichert ist, bleibt als Notsicherung."),
  };
}

// A line broken at blanks into parts of at most cols characters (a longer word is cut).
std::vector<std::wstring> WrappedLines(const std::wstring& line, int cols) {
  std::vector<std::wstring> parts;
  const std::size_t width = static_cast<std::size_t>(std::max(cols, 1));
  std::wstring rest = line;
  while (rest.size() > width) {
    std::size_t cut = rest.rfind(L' ', width);
    if (cut == std::wstring::npos || cut == 0) cut = width;
    parts.push_back(rest.substr(0, cut));
    rest = rest.substr(cut);
    if (!rest.empty() && rest[0] == L' ') rest.erase(0, 1);
  }
  parts.push_back(rest);
  return parts;
}

// Writes text at a row from column 0, cut at the window's width.
void PutLine(int row, const std::wstring& text, int cols) {
  const int n = std::min(static_cast<int>(text.size()), cols);
  if (n > 0) mvaddnwstr(row, 0, text.c_str(), n);
}

// How the terminal takes colour numbers: its palette, the 256-colour table or direct colour.
ColourMode TerminalColourMode() {
  return ModeFor(COLORS, tigetflag(const_cast<char*>("RGB")) > 0);
}

// The mark for hidden rows over a cell of the last column: on the cell's background, in white
// (black on a light grey background).
Cell MarkCell(const Cell& under, unsigned char mark) {
  constexpr int kLightGrey = 7, kWhite = 15, kBlack = 0;
  const int bg = (under.attr >> 4) & 7;
  const int fg = bg == kLightGrey ? kBlack : kWhite;
  return Cell{mark, static_cast<unsigned char>((under.attr & 0xF0) | fg)};
}

std::string_view Environment(const char* name) {
  const char* value = std::getenv(name);
  return value == nullptr ? "" : value;
}

}  // namespace

bool CursesScreen::Start(int outFd, bool metaSendsEscape) {
  // A description that shows the PC colours more truly than TERM's own, where there is one.
  for (const std::string& name :
       PreferredTerminals(Environment("TERM"), Environment("COLORTERM"))) {
    if (screen_ == nullptr) screen_ = newterm(name.c_str(), stdout, stdin);
  }
  if (screen_ == nullptr) screen_ = newterm(nullptr, stdout, stdin);
  if (screen_ == nullptr) return false;
  utf8_ = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
  outFd_ = outFd;
  metaSendsEscape_ = metaSendsEscape;
  // Raw input: Ctrl-C, Ctrl-\, Ctrl-S, Ctrl-Q and Ctrl-Z arrive as bytes instead of acting on the
  // program or the terminal's output.
  raw();
  noecho();
  nonl();
  intrflush(stdscr, FALSE);
  keypad(stdscr, TRUE);
  // A screen update goes out whole: the screen library would otherwise look for typed keys every
  // few lines and flush before it does.
  typeahead(-1);
  // Until the screen library has come back once from endwin it takes itself for a terminfo
  // program and flushes after every cursor movement, one write a changed row. Leaving and coming
  // back at once ends that before anything has been shown.
  endwin();
  refresh();
  set_escdelay(kEscDelayMs);
  RegisterKeySequences();
  if (has_colors() && start_color() == OK) {
    // Pair 0 is the terminal's own colours, left as they are and never drawn with: every cell
    // has a pair of its own.
    use_default_colors();
    depth_ = DepthFor(COLORS, COLOR_PAIRS);
    brightBackgrounds_ = BrightBackgroundsFor(depth_, COLOR_PAIRS);
    const int pairs = PairCount(depth_, brightBackgrounds_);
    const ColourMode mode = TerminalColourMode();
    for (int p = 1; p < pairs; ++p) {
      const PairColours c = ColoursOfPair(p, depth_);
      init_extended_pair(p, TerminalColour(c.fg, mode), TerminalColour(c.bg, mode));
    }
  }
  glyphs_ = GlyphTable(utf8_);
  setShape_ = Capability("Ss");
  keypadOn_ = SendableCapability("smkx");
  // The Linux console knows no DECSCUSR (it would end the sequence at the blank and show the
  // "q"): its own strings show the block (cvvis) and the normal underline cursor (cnorm), which
  // the screen library sends for the cursor's visibility 2 and 1, and cnorm ends the run.
  shapeByVisibility_ = Environment("TERM").starts_with("linux");
  resetShape_ = shapeByVisibility_ ? "" : ResetShapeBytes();
  // Alt sends Esc before the key in xterm, instead of setting the eighth bit.
  if (metaSendsEscape_) WriteOut(kMetaSendsEscapeOn);
  return true;
}

void CursesScreen::Stop() {
  if (!Active()) return;
  // A terminal without a second screen keeps what the program drew: it is cleared in the
  // terminal's own colours, the cursor at the top left, so that only what is written after the
  // end shows, as on the normal screen of other terminals.
  const std::string clearAfter =
      Capability("rmcup").empty() ? SendableCapability("sgr0") + SendableCapability("clear") : "";
  endwin();
  WriteOut(resetShape_ + (metaSendsEscape_ ? kMetaSendsEscapeOff : "") + clearAfter);
  delscreen(screen_);
  screen_ = nullptr;
}

int CursesScreen::Cols() const {
  return COLS;
}

int CursesScreen::Rows() const {
  return LINES;
}

std::string CursesScreen::RestoreBytes() const {
  return resetShape_ + (metaSendsEscape_ ? kMetaSendsEscapeOff : "") + SendableCapability("sgr0") +
         SendableCapability("cnorm") + SendableCapability("rmkx") + SendableCapability("rmcup");
}

void CursesScreen::WriteOut(const std::string& bytes) const {
  WriteAllBytes(outFd_, bytes);
}

void CursesScreen::DrawCell(int row, int col, char32_t glyph, const CellStyle& style) {
  wchar_t text[2] = {style.blank ? L' ' : static_cast<wchar_t>(glyph), L'\0'};
  attr_t attr = style.bold ? A_BOLD : A_NORMAL;
  if (!utf8_ && !LocaleShows(text[0])) {
    // The terminal's line-drawing set for box lines, else a close ASCII form.
    const NarrowGlyph narrow = NarrowForm(glyph);
    text[0] = static_cast<wchar_t>(narrow.lineDrawing ? narrow.lineDrawing : narrow.ascii);
    if (narrow.lineDrawing) attr |= A_ALTCHARSET;
  }
  cchar_t cell;
  setcchar(&cell, text, attr, static_cast<short>(style.pair), nullptr);
  mvadd_wch(row, col, &cell);
}

namespace {

// The terminal's repeat capability takes the character and the count; only its part after the
// character is used, for the character goes out in UTF-8 before it. That part must be the count
// less one in decimal between two fixed strings, as every known description has it; otherwise
// nothing is repeated.
void SplitRepeat(const std::string& rep, std::string& before, std::string& after) {
  before.clear();
  after.clear();
  if (rep.empty()) return;
  constexpr int kProbeCount = 12346;
  const std::string probe = tiparm(rep.c_str(), 'A', kProbeCount);
  const std::string count = std::to_string(kProbeCount - 1);
  const std::size_t at = probe.find(count);
  if (probe.size() < 2 || probe[0] != 'A' || at == std::string::npos ||
      probe.find(count, at + 1) != std::string::npos ||
      probe.find_first_of("0123456789A", 1) != at) {
    return;
  }
  before = probe.substr(1, at - 1);
  after = probe.substr(at + count.size());
}

}  // namespace

const BlockSequences* CursesScreen::DirectBlockSequences(int rows) {
  if (rows == blockSequenceRows_) return blockSequencesUsable_ ? &blockSequences_ : nullptr;
  blockSequenceRows_ = rows;
  blockSequencesUsable_ = false;
  BlockSequences& s = blockSequences_;
  const std::string setaf = Capability("setaf"), setab = Capability("setab");
  const std::string cup = Capability("cup");
  s.reset = SendableCapability("sgr0");
  s.bold = SendableCapability("bold");
  if (depth_ == ColourDepth::kNone || setaf.empty() || setab.empty() || cup.empty() ||
      s.reset.empty()) {
    return nullptr;
  }
  const ColourMode mode = TerminalColourMode();
  for (int fg = 0; fg < 16; ++fg) {
    for (int bg = 0; bg < 16; ++bg) {
      const CellStyle style = StyleFor(fg, bg, depth_, brightBackgrounds_);
      if (style.bold && s.bold.empty()) return nullptr;
      const PairColours colours = ColoursOfPair(style.pair, depth_);
      BlockStyle& out = s.styles[static_cast<std::size_t>(fg * 16 + bg)];
      // tiparm answers in one static buffer: each result is copied before the next call.
      out.fg = colours.fg;
      out.bg = colours.bg;
      out.setFg = Sendable(tiparm(setaf.c_str(), TerminalColour(colours.fg, mode)));
      out.setBg = Sendable(tiparm(setab.c_str(), TerminalColour(colours.bg, mode)));
      out.bold = style.bold;
      out.blank = style.blank;
    }
  }
  s.wrapOff = SendableCapability("rmam");
  s.wrapOn = SendableCapability("smam");
  s.rowStarts.clear();
  for (int r = 0; r < rows; ++r) s.rowStarts.emplace_back(Sendable(tiparm(cup.c_str(), r, 0)));
  SplitRepeat(Capability("rep"), s.repeatBefore, s.repeatAfter);
  blockSequencesUsable_ = true;
  return &s;
}

bool CursesScreen::WriteBlocks(const std::vector<BlockCell>& cells, int cols, int rows) {
  // The cells go out in UTF-8.
  if (!utf8_) return false;
  const BlockSequences* sequences = DirectBlockSequences(rows);
  if (sequences == nullptr) return false;
  // The screen library clears the window first (and sends whatever else it owes, a clear after
  // a resize), so that its picture is the blank window under the cells and it has nothing left
  // to send over them. The cells follow in one piece, the cursor hidden and, with the
  // attributes, saved and restored around them.
  HideCursor();
  ClearWindow(false);
  refresh();
  WriteOut(
      "\x1b"
      "7" +
      BlockScreenBytes(cells, cols, rows, *sequences) +
      "\x1b"
      "8");
  return true;
}

void CursesScreen::ClearWindow(bool hard) {
  const CellStyle black = BlackStyle(depth_);
  cchar_t blank;
  setcchar(&blank, L" ", A_NORMAL, static_cast<short>(black.pair), nullptr);
  wbkgrndset(stdscr, &blank);
  werase(stdscr);
  if (hard) clearok(curscr, TRUE);
}

void CursesScreen::HideCursor() {
  curs_set(0);
}

void CursesScreen::Refresh() {
  refresh();
}

void CursesScreen::PresentText(const TextScreen& text) {
  const PresentedText now{&text,
                          text.Generation(),
                          text.Rows(),
                          text.CursorRow(),
                          text.CursorCol(),
                          text.CursorVisible(),
                          text.Shape()};
  if (!repaintAll_ && now == lastPresented_) return;
  lastPresented_ = now;
  const int screenRows = text.Rows();
  if (shownRows_ != screenRows) viewTop_ = 1;
  const WindowView view = ViewFor(screenRows, LINES, text.CursorRow(), viewTop_);
  viewTop_ = view.top;
  const int windowRows = static_cast<int>(view.screenRowAt.size());
  if (repaintAll_ || shownRows_ != screenRows) {
    ClearWindow(true);
    shownRows_ = screenRows;
  }
  // What each window row shows, as last drawn; a window row that showed another screen row
  // before is compared cell by cell all the same, so that a scrolled view sends only what differs.
  if (repaintAll_ || shown_.size() != static_cast<std::size_t>(windowRows) * TextScreen::kCols) {
    shown_.assign(static_cast<std::size_t>(windowRows) * TextScreen::kCols, Cell{});
    repaintAll_ = true;
  }
  for (int w = 0; w < windowRows; ++w) {
    const int r = view.screenRowAt[static_cast<std::size_t>(w)];
    for (int c = 1; c <= TextScreen::kCols; ++c) {
      Cell cell = text.At(r, c);
      if (c == TextScreen::kCols && (w == view.markAbove || w == view.markBelow)) {
        cell = MarkCell(cell, w == view.markAbove ? kRowsHiddenAbove : kRowsHiddenBelow);
      }
      Cell& was = shown_[static_cast<std::size_t>(w) * TextScreen::kCols + (c - 1)];
      if (!repaintAll_ && cell == was) continue;
      DrawCell(w, c - 1, static_cast<char32_t>(glyphs_[cell.ch]), TextStyle(cell.attr, depth_));
      was = cell;
    }
  }
  repaintAll_ = false;

  const bool visible = text.CursorVisible();
  if (visible) {
    const int at = WindowRowOf(view, text.CursorRow());
    move(at >= 0 ? at : windowRows - 1, text.CursorCol() - 1);
  }
  const bool block = text.Shape() == CursorShape::kBlock;
  curs_set(!visible ? 0 : block && shapeByVisibility_ ? 2 : 1);
  refresh();
  if (visible && !shapeByVisibility_) SendCursorShape(block ? kBlockShape : kUnderlineShape);
}

void CursesScreen::SendCursorShape(int decscusr) {
  if (decscusr == shownShape_) return;
  shownShape_ = decscusr;
  if (!setShape_.empty()) {
    WriteOut(Sendable(tiparm(setShape_.c_str(), decscusr)));
  } else {
    WriteOut("\x1b[" + std::to_string(decscusr) + " q");
  }
}

void CursesScreen::ShowTooSmall(int cols, int rows) {
  ClearWindow(false);
  int row = 0;
  for (const std::wstring& line : TooSmallLines(cols, rows)) {
    for (const std::wstring& part : WrappedLines(line, cols)) {
      if (row < rows) PutLine(row++, part, cols);
    }
  }
  curs_set(0);
  refresh();
  tooSmall_ = true;
  repaintAll_ = true;
}

bool CursesScreen::LeaveTooSmall() {
  if (!tooSmall_) return false;
  tooSmall_ = false;
  repaintAll_ = true;
  return true;
}

void CursesScreen::SetUpTerminalModes() {
  WriteOut(keypadOn_);
  if (metaSendsEscape_) WriteOut(kMetaSendsEscapeOn);
}

void CursesScreen::Resume() {
  // The terminal was restored for the stop: the screen library leaves it as it would for a
  // shell, and takes it again with the next refresh, everything cleared and drawn anew.
  endwin();
  clearok(curscr, TRUE);
  refresh();
  SetUpTerminalModes();
  shownShape_ = -1;
  repaintAll_ = true;
}

}  // namespace zelvora
