#include "console/terminal_console.h"

#include <langinfo.h>
#include <term.h>
#include <unistd.h>

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <cwchar>

#include "base/cp437.h"
#include "base/program_end.h"
#include "console/bitmap_kitty.h"
#include "console/terminal_keys.h"
#include "console/terminal_restore.h"
#include "console/terminal_state.h"

namespace zelvora {
namespace {

constexpr std::size_t kKeyQueueSize = 16;
constexpr int kEscDelayMs = 25;

// The terminal speaks UTF-8 whatever the locale says: take the locale's character type when it is
// UTF-8, else C.UTF-8. Only the character type: numbers keep their C form.
void SelectUtf8CharacterType() {
  std::setlocale(LC_CTYPE, "");
  if (std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0) return;
  if (std::setlocale(LC_CTYPE, "C.UTF-8") == nullptr) std::setlocale(LC_CTYPE, "en_US.UTF-8");
}

std::string TermName() {
  const char* term = std::getenv("TERM");
  return term ? term : "";
}

// A terminfo string capability, or "" when the terminal lacks it.
std::string Capability(const char* name) {
  char* value = tigetstr(const_cast<char*>(name));
  if (value == nullptr || value == reinterpret_cast<char*>(-1)) return "";
  return value;
}

// What each code page 437 byte shows; a glyph the locale cannot show as one cell becomes "?".
std::vector<wchar_t> GlyphTable() {
  std::vector<wchar_t> glyphs(256);
  for (int b = 0; b < 256; ++b) {
    wchar_t w = static_cast<wchar_t>(Cp437ToUnicode(static_cast<unsigned char>(b)));
    if (::wcwidth(w) != 1) w = L'?';
    glyphs[static_cast<std::size_t>(b)] = w;
  }
  return glyphs;
}

void DefineKeys() {
  for (const KeySequence& k : AlternativeKeySequences()) {
    define_key(k.sequence, 0);
    define_key(k.sequence, k.code);
  }
}

}  // namespace

int NeededRows(int screenRows) {
  return screenRows > 33 ? 33 : screenRows;
}

void TerminalState::Start() {
  if (!::isatty(inFd) || !::isatty(outFd)) return;
  SelectUtf8CharacterType();
  if (::tcgetattr(inFd, &savedMode) == 0) {
    modeSaved = true;
    SetRestoreMode(inFd, savedMode);
  }
  InstallTerminalRestore();

  const std::string term = TermName();
  if (term.empty() || term == "dumb") return;
  const bool graphicsQueries = term.rfind("linux", 0) != 0;
  probe = ProbeTerminal(inFd, outFd, graphicsQueries, std::chrono::milliseconds(1000));
  for (const KeyString& k : DecodeKeyBytes(probe.typedAhead)) pending.push_back(k);
  // Quadrants only where the terminal's name promises them and the locale knows them as one cell.
  blockGlyphs = ::wcwidth(L'\u2596') == 1 ? BlockGlyphsFor(term) : BlockGlyphs::kHalves;
  bitmap = probe.kitty   ? BitmapKind::kKitty
           : probe.sixel ? BitmapKind::kSixel
                         : BitmapKind::kBlocks;

  screen = newterm(nullptr, stdout, stdin);
  if (screen == nullptr) return;
  curses = true;
  cbreak();
  noecho();
  nonl();
  intrflush(stdscr, FALSE);
  keypad(stdscr, TRUE);
  set_escdelay(kEscDelayMs);
  DefineKeys();
  if (has_colors() && start_color() == OK) {
    depth = DepthFor(COLORS, COLOR_PAIRS);
    brightBackgrounds = BrightBackgroundsFor(depth, COLOR_PAIRS);
    const int pairs = PairCount(depth, brightBackgrounds);
    for (int p = 1; p < pairs; ++p) {
      const PairColours c = ColoursOfPair(p, depth);
      init_pair(static_cast<short>(p), static_cast<short>(c.fg), static_cast<short>(c.bg));
    }
  }
  glyphs = GlyphTable();

  setShape = Capability("Ss");
  resetShape = Capability("Se");
  if (resetShape.empty()) resetShape = "\x1b[0 q";

  // Everything that brings the terminal back, for the emergency ways out.
  std::string restore = resetShape + "\x1b[?1036l";
  if (bitmap == BitmapKind::kKitty) restore += KittyDeleteImages();
  restore += Capability("sgr0") + Capability("cnorm") + Capability("rmkx") + Capability("rmcup");
  SetRestoreBytes(outFd, restore);
  // Alt sends Esc before the key in xterm, instead of setting the eighth bit.
  WriteOut("\x1b[?1036h");
}

void TerminalState::Stop(const TextScreen& final, bool graphicsMode) {
  if (curses) {
    if (graphicsMode && bitmap == BitmapKind::kKitty) WriteOut(KittyDeleteImages());
    endwin();
    WriteOut(resetShape + "\x1b[?1036l");
    delscreen(screen);
    screen = nullptr;
    curses = false;
    if (modeSaved) ::tcsetattr(inFd, TCSANOW, &savedMode);
    DisarmTerminalRestore();
    PrintScreenText(final);
    return;
  }
  DisarmTerminalRestore();
  if (!plainPrinted || plainGeneration != final.Generation() || plainRows != final.Rows())
    PrintScreenText(final);
}

TerminalConsole::TerminalConsole() : state_(std::make_unique<TerminalState>()) {
  state_->Start();
}

TerminalConsole::~TerminalConsole() {
  state_->Stop(screen_, graphicsMode_);
}

KeyString TerminalConsole::ReadKey() {
  for (;;) {
    Present();
    if (!state_->tooSmall && !state_->pending.empty()) {
      KeyString key = state_->pending.front();
      state_->pending.pop_front();
      return key;
    }
    const auto key = state_->curses ? state_->ReadTerminalKey(-1) : state_->ReadPlainKey(-1);
    // Keys typed while the window is too small are dropped: nobody can see what they would do.
    if (key && !state_->tooSmall) return *key;
  }
}

std::optional<KeyString> TerminalConsole::PollKey() {
  Present();
  if (!state_->tooSmall && !state_->pending.empty()) {
    KeyString key = state_->pending.front();
    state_->pending.pop_front();
    return key;
  }
  const auto key = state_->curses ? state_->ReadTerminalKey(100) : state_->ReadPlainKey(100);
  if (key && !state_->tooSmall) return key;
  return std::nullopt;
}

LocalTime TerminalConsole::Now() {
  const std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

bool TerminalConsole::GraphicsAvailable() {
  return state_->curses && state_->depth != ColourDepth::kNone;
}

void TerminalConsole::SetGraphicsMode(bool on) {
  if (on == graphicsMode_) return;
  Console::SetGraphicsMode(on);
  if (on) {
    state_->graphicsDirty = true;
  } else {
    state_->LeaveGraphics();
  }
}

void TerminalConsole::Present() {
  state_->Present(screen_, graphics_, graphicsMode_);
}

bool TerminalConsole::PushKey(const KeyString& key) {
  if (state_->pending.size() >= kKeyQueueSize) return false;
  state_->pending.push_back(key);
  return true;
}

}  // namespace zelvora
