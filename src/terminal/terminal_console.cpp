#include "terminal/terminal_console.h"

#include <langinfo.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <cwchar>

#include "base/cp437.h"
#include "base/fd_write.h"
#include "base/messages.h"
#include "base/program_end.h"
#include "console/key_queue.h"
#include "terminal/internal/bitmap_blocks.h"
#include "terminal/internal/bitmap_kitty.h"
#include "terminal/internal/bitmap_presenter.h"
#include "terminal/internal/curses_screen.h"
#include "terminal/internal/plain_output.h"
#include "terminal/internal/start_notice.h"
#include "terminal/internal/terminal_input.h"
#include "terminal/internal/terminal_kind.h"
#include "terminal/internal/terminal_probe.h"
#include "terminal/internal/terminal_suspend.h"
#include "terminal/internal/window_view.h"
#include "terminal/terminal_restore.h"

namespace zelvora {
namespace {

// How long a graph shown before the terminal has answered the probe waits for the answer.
constexpr int kGraphProbeWaitMs = 150;
constexpr int kPollKeyMs = 100;

// The keys that end the program from the message of a window that is too small (Ctrl-C too,
// which is no key).
bool EndsFromTooSmall(const KeyString& key) {
  return key == kF10 || key == kEsc || key == KeyString::Char('q') || key == KeyString::Char('Q');
}

// Said on standard error after an end from that message that kept an emergency copy.
constexpr const char* kKeptOnEnd =
    "zelvora: Die Kalkulation war nicht gesichert; sie ist als Notsicherung aufbewahrt "
    "(ZELVORA*.SAV), der nächste Start bietet sie an.\n";

// The character set of the terminal is the one of the locale's character type: UTF-8, or an
// 8-bit set such as ISO-8859-1 or -15 (its own letters; box lines from the terminal's
// line-drawing set). The C locale says nothing of the terminal, which nowadays speaks UTF-8; a
// locale that is named but not installed leaves the set unknown: UTF-8 then, and a line on
// standard error that says why. Only the character type: numbers keep their C form. Returns
// whether the set is UTF-8.
bool SelectCharacterType() {
  const bool set = std::setlocale(LC_CTYPE, "") != nullptr;
  const char* codeset = nl_langinfo(CODESET);
  if (std::strcmp(codeset, "UTF-8") == 0) return true;
  if (set && std::strcmp(codeset, "ANSI_X3.4-1968") != 0) return false;
  if (!set) {
    const char* name = std::getenv("LC_ALL");
    if (name == nullptr || *name == '\0') name = std::getenv("LC_CTYPE");
    if (name == nullptr || *name == '\0') name = std::getenv("LANG");
    const std::string line = std::string("zelvora: Locale ") + (name ? name : "") +
                             " ist nicht installiert; die Ausgabe ist UTF-8 (locale -a "
                             "zeigt die installierten).\n";
    WriteAllBytes(2, line);
  }
  if (std::setlocale(LC_CTYPE, "C.UTF-8") == nullptr) std::setlocale(LC_CTYPE, "en_US.UTF-8");
  return true;
}

}  // namespace

// The parts of the terminal backend, each along one concern: the curses output, the plain-stream
// output, the input decoding and the bitmap presentation, with the probe and the key queue
// between them.
struct TerminalBackend {
  int inFd = 0;
  int outFd = 1;
  termios savedMode{};
  bool modeSaved = false;
  bool plainModeSet = false;

  CursesScreen curses;
  PlainOutput plain{1};
  TerminalInput input{0};
  ProbeReplies probe;
  BitmapPresenter bitmap;
  KeyQueue keys;
  bool bitmapSettled = false;
  // Shown over the function-key bar until the first key is read (empty: none).
  std::string startNotice;
  KeptKeys keptKeys;  // the keys the terminal keeps for itself
  // Ctrl-C came while the window was too small.
  bool interrupted = false;
  // The program was ended from the too-small message; what to say on standard error then.
  bool endedTooSmall = false;
  std::string leavingLine;

  void Start();
  void Stop(const TextScreen& final, bool graphicsMode);
  void Present(const TextScreen& text, const GraphicsPage& page, bool graphicsMode);
  // Reads what comes within timeoutMs (-1: until something comes) into the key queue.
  void Read(int timeoutMs);
  // Takes the probe's answer into the bitmap presentation once the question is closed.
  void SettleBitmap();
  void WaitForProbe(int timeoutMs);
  // Without a screen library on a terminal: keys one at a time, without echo.
  void SetPlainKeyMode();
  // While the window is too small the keys typed are dropped, nobody seeing what they would do;
  // one of the ending keys (or Ctrl-C) ends the program as a hang-up would, the calculation not
  // saved kept as the emergency copy.
  void TakeKeysWhileTooSmall();
};

void TerminalBackend::TakeKeysWhileTooSmall() {
  bool end = interrupted;
  interrupted = false;
  while (const auto key = keys.Pop()) end = end || EndsFromTooSmall(*key);
  if (!end) return;
  if (RunSignalHookForHangUp()) leavingLine = kKeptOnEnd;
  endedTooSmall = true;
  throw ProgramEnded{1};
}

void TerminalBackend::Start() {
  if (!::isatty(inFd) || !::isatty(outFd)) return;
  if (!SelectCharacterType()) plain.UseLocaleCharacterSet();
  if (::tcgetattr(inFd, &savedMode) == 0) {
    modeSaved = true;
    SetRestoreMode(inFd, savedMode);
  }
  InstallTerminalRestore();
  InstallSuspendHandler(inFd);

  const TerminalEnvironment env = CurrentTerminalEnvironment();
  const std::string& term = env.term;
  if (term.empty() || term == "dumb" || !curses.Start(outFd, KnowsMetaSendsEscape(term))) {
    SetPlainKeyMode();
    return;
  }
  SetRestoreBytes(outFd, curses.RestoreBytes());
  // Quadrants only where the terminal's name promises them and the locale knows them as one cell.
  bitmap.SetBlockGlyphs(::wcwidth(L'\u2596') == 1 ? BlockGlyphsFor(term)
                                                  : BlockGlyphs::kFullBlocks);
  // The questions go out now; the replies come among the keys, and the first screen does not
  // wait for them. The Linux console is asked only what every terminal answers; tmux and screen
  // get no kitty query, which they would show as the pane's title.
  const bool console = term.starts_with("linux");
  WriteAllBytes(outFd, ProbeQueries(!console && !InsideMultiplexer(env), !console));
  const KeptKeys kept = KeysKeptBy(env);
  keptKeys = kept;
  if (kept.f10 && kept.altT) {
    startNotice = Cp437(kept.f1 ? kAltForFunctionAndAltT : kAltForF10AndAltT);
  } else if (kept.f1 || kept.f10) {
    startNotice = Cp437(kAltForFunctionKeys);
  }
}

void TerminalBackend::SetPlainKeyMode() {
  if (!modeSaved) return;
  termios mode = savedMode;
  mode.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO));
  mode.c_cc[VMIN] = 1;
  mode.c_cc[VTIME] = 0;
  plainModeSet = ::tcsetattr(inFd, TCSANOW, &mode) == 0;
}

void TerminalBackend::Stop(const TextScreen& final, bool graphicsMode) {
  if (curses.Active()) {
    if (graphicsMode && bitmap.Kind() == BitmapKind::kKitty)
      WriteAllBytes(outFd, KittyDeleteImages());
    curses.Stop();
    if (modeSaved) ::tcsetattr(inFd, TCSANOW, &savedMode);
    DisarmTerminalRestore();
    // Ended from the too-small message, the screen behind it was never seen: only the line.
    if (endedTooSmall) {
      WriteAllBytes(2, leavingLine);
    } else {
      plain.Print(final);
    }
    return;
  }
  if (plainModeSet) ::tcsetattr(inFd, TCSANOW, &savedMode);
  DisarmTerminalRestore();
  plain.PrintChanged(final);
}

void TerminalBackend::SettleBitmap() {
  if (bitmapSettled || !probe.Closed()) return;
  bitmapSettled = true;
  bitmap.SetKind(probe.Kitty()   ? BitmapKind::kKitty
                 : probe.Sixel() ? BitmapKind::kSixel
                                 : BitmapKind::kBlocks);
  bitmap.SetToldCellSize({probe.CellWidth(), probe.CellHeight()});
  if (bitmap.Kind() == BitmapKind::kKitty)
    SetRestoreBytes(outFd, curses.RestoreBytes() + KittyDeleteImages());
}

void TerminalBackend::Read(int timeoutMs) {
  if (!curses.Active()) {
    input.ReadPlain(timeoutMs, keys);
    return;
  }
  switch (input.ReadCurses(timeoutMs, keys, probe)) {
    case InputEvent::kResized:
      curses.Repaint();
      bitmap.Invalidate();
      break;
    case InputEvent::kSuspend: SuspendNow(); break;
    case InputEvent::kInterrupt: interrupted = curses.TooSmall(); break;
    case InputEvent::kNone: break;
  }
  if (TakeResumed()) {
    curses.Resume();
    bitmap.Invalidate();
  }
  SettleBitmap();
}

void TerminalBackend::WaitForProbe(int timeoutMs) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  while (!probe.Closed()) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) break;
    Read(static_cast<int>(left.count()));
  }
  if (!probe.Closed()) probe.GiveUp();
  SettleBitmap();
}

void TerminalBackend::Present(const TextScreen& text, const GraphicsPage& page, bool graphicsMode) {
  if (!curses.Active()) {
    // Without a terminal the screen's text goes to standard output whenever it has changed.
    plain.PrintChanged(text);
    return;
  }
  const int cols = curses.Cols(), rows = curses.Rows();
  if (WindowTooSmall(cols, rows)) {
    curses.ShowTooSmall(cols, rows);
    bitmap.Invalidate();
    return;
  }
  if (curses.LeaveTooSmall()) bitmap.Invalidate();
  if (graphicsMode) {
    // The bitmap capability is settled at the latest now: a short wait for a terminal that has
    // not answered yet, then the block drawing.
    if (!probe.Closed()) WaitForProbe(kGraphProbeWaitMs);
    bitmap.Present(page, curses, outFd);
  } else if (!startNotice.empty() && ShowsKeyBar(text)) {
    curses.PresentText(WithNotice(text, startNotice));
  } else {
    curses.PresentText(text);
  }
}

TerminalConsole::TerminalConsole() : state_(std::make_unique<TerminalBackend>()) {
  state_->Start();
  SetKeysTheTerminalKeeps(state_->keptKeys);
}

TerminalConsole::~TerminalConsole() {
  state_->Stop(screen_, graphicsMode_);
}

KeyString TerminalConsole::ReadKey() {
  for (;;) {
    Present();
    if (!state_->curses.TooSmall()) {
      if (auto key = state_->keys.Pop()) {
        state_->startNotice.clear();
        return *key;
      }
    }
    state_->Read(-1);
    if (state_->curses.TooSmall()) state_->TakeKeysWhileTooSmall();
  }
}

std::optional<KeyString> TerminalConsole::PollKey() {
  Present();
  if (!state_->curses.TooSmall()) {
    if (auto key = state_->keys.Pop()) {
      state_->startNotice.clear();
      return key;
    }
  }
  state_->Read(kPollKeyMs);
  if (state_->curses.TooSmall()) {
    state_->TakeKeysWhileTooSmall();
    return std::nullopt;
  }
  auto key = state_->keys.Pop();
  if (key) state_->startNotice.clear();
  return key;
}

LocalTime TerminalConsole::Now() {
  const std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

bool TerminalConsole::GraphicsAvailable() {
  return state_->curses.Active() && state_->curses.Depth() != ColourDepth::kNone;
}

void TerminalConsole::SetGraphicsMode(bool on) {
  if (on == graphicsMode_) return;
  Console::SetGraphicsMode(on);
  if (on) {
    state_->bitmap.Invalidate();
  } else {
    state_->bitmap.Leave(state_->curses);
  }
}

void TerminalConsole::Present() {
  state_->Present(screen_, graphics_, graphicsMode_);
}

bool TerminalConsole::PushKey(const KeyString& key) {
  return state_->keys.Push(key);
}

}  // namespace zelvora
