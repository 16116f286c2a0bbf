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

#include "base/program_end.h"
#include "console/bitmap_blocks.h"
#include "console/key_queue.h"
#include "terminal/internal/bitmap_kitty.h"
#include "terminal/internal/bitmap_presenter.h"
#include "terminal/internal/curses_screen.h"
#include "terminal/internal/fd_write.h"
#include "terminal/internal/plain_output.h"
#include "terminal/internal/terminal_input.h"
#include "terminal/internal/terminal_probe.h"
#include "terminal/internal/terminal_suspend.h"
#include "terminal/terminal_restore.h"

namespace zelvora {
namespace {

// How long a graph shown before the terminal has answered the probe waits for the answer.
constexpr int kGraphProbeWaitMs = 150;
constexpr int kPollKeyMs = 100;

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
};

void TerminalBackend::Start() {
  if (!::isatty(inFd) || !::isatty(outFd)) return;
  SelectUtf8CharacterType();
  if (::tcgetattr(inFd, &savedMode) == 0) {
    modeSaved = true;
    SetRestoreMode(inFd, savedMode);
  }
  InstallTerminalRestore();
  InstallSuspendHandler(inFd);

  const std::string term = TermName();
  if (term.empty() || term == "dumb" || !curses.Start(outFd, KnowsMetaSendsEscape(term))) {
    SetPlainKeyMode();
    return;
  }
  SetRestoreBytes(outFd, curses.RestoreBytes());
  // Quadrants only where the terminal's name promises them and the locale knows them as one cell.
  bitmap.SetBlockGlyphs(::wcwidth(L'\u2596') == 1 ? BlockGlyphsFor(term) : BlockGlyphs::kHalves);
  // The questions go out now; the replies come among the keys, and the first screen does not
  // wait for them. The Linux console is asked only what every terminal answers.
  WriteAll(outFd, ProbeQueries(term.rfind("linux", 0) != 0));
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
    if (graphicsMode && bitmap.Kind() == BitmapKind::kKitty) WriteAll(outFd, KittyDeleteImages());
    curses.Stop();
    if (modeSaved) ::tcsetattr(inFd, TCSANOW, &savedMode);
    DisarmTerminalRestore();
    plain.Print(final);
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
  const int needed = NeededRows(text.Rows());
  if (cols < TextScreen::kCols || rows < needed) {
    curses.ShowTooSmall(cols, rows, needed);
    bitmap.Invalidate();
    return;
  }
  if (curses.LeaveTooSmall()) bitmap.Invalidate();
  if (graphicsMode) {
    // The bitmap capability is settled at the latest now: a short wait for a terminal that has
    // not answered yet, then the block drawing.
    if (!probe.Closed()) WaitForProbe(kGraphProbeWaitMs);
    bitmap.Present(page, curses, outFd);
  } else {
    curses.PresentText(text);
  }
}

TerminalConsole::TerminalConsole() : state_(std::make_unique<TerminalBackend>()) {
  state_->Start();
}

TerminalConsole::~TerminalConsole() {
  state_->Stop(screen_, graphicsMode_);
}

KeyString TerminalConsole::ReadKey() {
  for (;;) {
    Present();
    if (!state_->curses.TooSmall()) {
      if (auto key = state_->keys.Pop()) return *key;
    }
    state_->Read(-1);
    // Keys typed while the window is too small are dropped: nobody can see what they would do.
    if (state_->curses.TooSmall()) {
      while (state_->keys.Pop()) {
      }
    }
  }
}

std::optional<KeyString> TerminalConsole::PollKey() {
  Present();
  if (!state_->curses.TooSmall()) {
    if (auto key = state_->keys.Pop()) return key;
  }
  state_->Read(kPollKeyMs);
  if (state_->curses.TooSmall()) {
    while (state_->keys.Pop()) {
    }
    return std::nullopt;
  }
  return state_->keys.Pop();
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
