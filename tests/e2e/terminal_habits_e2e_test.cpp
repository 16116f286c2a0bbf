// Habits of real terminals, with the real program in tmux: Alt keys that arrive as 8-bit
// characters (tmux does not pass the Alt-sends-Esc mode on, so xterm's Alt-1 arrives as ±), the
// notice where the terminal keeps F1 and F10, the pane title that a graphics query would set,
// decimal commas, NO_COLOR on the command line and a terminal in ISO-8859-1.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <thread>

#include "e2e/tmux_session.h"

namespace zelvora::testing {
namespace {

using namespace std::chrono_literals;

std::string FirstField(const TmuxSession& tmux) {
  return Columns(tmux.Row(4), 28, 36);
}

std::string Cursor(const TmuxSession& tmux) {
  return tmux.Format("#{cursor_y},#{cursor_x}");
}

void StartForm(TmuxSession& tmux) {
  ASSERT_TRUE(tmux.WaitFor("F10 = Ende")) << tmux.Screen();
  tmux.Settle();
}

TEST(TerminalHabitsE2e, EightBitAltKeysActInValueFieldsAndStayCharactersInTheTitle) {
  const auto dir = MakeWorkingFolder("alt8");
  std::filesystem::copy_file(SourceDir() / "data" / "TOMPRENA.HLP", dir / "TOMPRENA.HLP");
  TmuxSession tmux(ProgramPath().string(), dir);
  StartForm(tmux);
  // Alt-T (ô) blanks from the cursor, Alt-R (ò) brings back the text of the call.
  tmux.Type("123");
  tmux.Keys({"Left", "Left"});
  tmux.Type("ô");
  EXPECT_TRUE(WaitUntil([&] { return FirstField(tmux) == "1        "; })) << FirstField(tmux);
  tmux.Type("ò");
  EXPECT_TRUE(WaitUntil([&] { return FirstField(tmux) == "         "; })) << FirstField(tmux);
  // Letters that are Alt with no key of the program (é Alt-I, ä Alt-D) change nothing.
  tmux.Type("4éä5");
  EXPECT_TRUE(WaitUntil([&] { return FirstField(tmux) == "45       "; })) << FirstField(tmux);
  // Alt-1 (±) is F1: the help opens, the value is stored as typed.
  tmux.Type("±");
  EXPECT_TRUE(tmux.WaitFor("HILFE ZUR BUCHKALKULATION")) << tmux.Screen();
  tmux.Keys({"Escape"});
  ASSERT_TRUE(tmux.WaitFor("F10 = Ende")) << tmux.Screen();
  EXPECT_TRUE(WaitUntil([&] { return FirstField(tmux) == "45       "; })) << FirstField(tmux);
  // Alt-2 (²) is F2: the title is edited, and there ± stays a character.
  tmux.Type("²");
  EXPECT_TRUE(WaitUntil([&] { return Cursor(tmux) == "1,3"; })) << Cursor(tmux);
  tmux.Type("±5 °C");
  EXPECT_TRUE(WaitUntil([&] { return Columns(tmux.Row(2), 4, 8) == "±5 °C"; })) << tmux.Row(2);
  tmux.Keys({"Enter"});
  EXPECT_TRUE(WaitUntil([&] { return Cursor(tmux) == "3,27"; })) << Cursor(tmux);
  // Alt-0 (°) is F10: the save dialog of the end.
  tmux.Type("°");
  EXPECT_TRUE(tmux.WaitFor("ESC=Abbruch, Dateiname OHNE '.DAT':")) << tmux.Screen();
  tmux.Keys({"Escape"});
  EXPECT_EQ(tmux.WaitForExit(), 0);
  std::filesystem::remove_all(dir);
}

TEST(TerminalHabitsE2e, TerminalsThatKeepF10AreToldOnceThatAlt0StandsIn) {
  const auto dir = MakeWorkingFolder("vte");
  TmuxSession tmux("VTE_VERSION=7006 " + ProgramPath().string(), dir);
  ASSERT_TRUE(tmux.WaitFor("Alt-1 wirkt wie F1")) << tmux.Screen();
  EXPECT_EQ(tmux.Row(32),
            "   Alt-1 wirkt wie F1, Alt-0 wie F10 (das Terminal behält F1/F10 für sich)");
  EXPECT_EQ(Cursor(tmux), "3,27");  // the form is ready for the first value meanwhile
  tmux.Type("7");
  EXPECT_TRUE(tmux.WaitFor("F1 = Hilfe")) << tmux.Screen();
  EXPECT_EQ(FirstField(tmux), "7        ");
  EXPECT_EQ(tmux.Screen().find("Alt-1 wirkt"), std::string::npos);
  tmux.Keys({"Escape"});
  std::filesystem::remove_all(dir);
}

// Inside tmux Alt-T arrives as ô: in the file name field it blanks the rest of the name as the
// help says; Ctrl-K does the same in every field; a character just typed into the last place
// stays.
TEST(TerminalHabitsE2e, AltTAsTmuxDeliversItAndCtrlKClearTheRestOfAName) {
  const auto dir = MakeWorkingFolder("altname");
  TmuxSession tmux(ProgramPath().string(), dir);
  StartForm(tmux);
  // F5, probe, ô, Enter: PROBE.DAT (was PROBEôNA.DAT).
  tmux.Keys({"F5"});
  ASSERT_TRUE(tmux.WaitFor("Dateiname OHNE")) << tmux.Screen();
  tmux.Type("probeô");
  tmux.Keys({"Enter"});
  ASSERT_TRUE(tmux.WaitFor("F1 = Hilfe")) << tmux.Screen();
  EXPECT_TRUE(WaitUntil([&] { return std::filesystem::exists(dir / "PROBE.DAT"); }));
  // F5, Alt-T, ABCDEFGH, Alt-T (Esc t here), Enter: all eight letters (was ABCDEFG.DAT).
  tmux.Keys({"F5"});
  ASSERT_TRUE(tmux.WaitFor("Dateiname OHNE")) << tmux.Screen();
  tmux.Keys({"M-t"});
  tmux.Type("ABCDEFGH");
  tmux.Keys({"M-t", "Enter"});
  ASSERT_TRUE(tmux.WaitFor("F1 = Hilfe")) << tmux.Screen();
  EXPECT_TRUE(WaitUntil([&] { return std::filesystem::exists(dir / "ABCDEFGH.DAT"); }));
  // F5, tes, Ctrl-K, Enter: the rest of ABCDEFGH blanked.
  tmux.Keys({"F5"});
  ASSERT_TRUE(tmux.WaitFor("Dateiname OHNE")) << tmux.Screen();
  tmux.Type("tes");
  tmux.Keys({"C-k", "Enter"});
  ASSERT_TRUE(tmux.WaitFor("F1 = Hilfe")) << tmux.Screen();
  EXPECT_TRUE(WaitUntil([&] { return std::filesystem::exists(dir / "TES.DAT"); }));
  // A full value and Alt-T keeps its last digit (was 123456.70); Ctrl-K blanks from the cursor.
  tmux.Type("123456,78");
  tmux.Keys({"M-t", "Enter"});
  EXPECT_TRUE(WaitUntil([&] { return FirstField(tmux) == "123456.78"; })) << FirstField(tmux);
  tmux.Type("4321");
  tmux.Keys({"Left", "Left", "C-k", "Enter"});
  EXPECT_TRUE(WaitUntil([&] { return Columns(tmux.Row(5), 28, 36) == "    43.00"; }))
      << tmux.Row(5);
  tmux.Keys({"F10"});
  ASSERT_TRUE(tmux.WaitFor("Dateiname OHNE")) << tmux.Screen();
  tmux.Keys({"Enter"});
  EXPECT_EQ(tmux.WaitForExit(), 0);
  std::filesystem::remove_all(dir);
}

// xfce4-terminal keeps F1, F10 and Alt-T, LXTerminal F10 and Alt-T (known by the process that
// runs the shell): the start hint names the second ways, the detail items line Alt-0.
TEST(TerminalHabitsE2e, TerminalsThatKeepAltTAreToldOfCtrlK) {
  struct Case {
    const char* name;
    std::string command;
    std::string notice;
  };
  const auto dir = MakeWorkingFolder("keepalt");
  // A shell run under the name of LXTerminal stands for the terminal above the program.
  std::filesystem::create_symlink("/bin/sh", dir / "lxterminal");
  const Case cases[] = {
      {"xfce4-terminal", "COLORTERM=xfce4-terminal " + ProgramPath().string(),
       "   Alt-1 wirkt wie F1, Alt-0 wie F10, Strg-K wie Alt-T (Terminal behält sie)"},
      {"LXTerminal", "VTE_VERSION=7006 ./lxterminal -c '" + ProgramPath().string() + "; true'",
       "   Alt-0 wirkt wie F10, Strg-K wie Alt-T (das Terminal behält F10/Alt-T)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TmuxSession tmux(c.command, dir);
    ASSERT_TRUE(tmux.WaitFor("Strg-K wie Alt-T")) << tmux.Screen();
    EXPECT_EQ(tmux.Row(32), c.notice);
    tmux.Keys({"Tab"});
    EXPECT_TRUE(tmux.WaitFor("mit F10/Alt-0 beenden")) << tmux.Screen();
    EXPECT_EQ(tmux.Row(32),
              "   Mit TAB oder Hoch/Tief-Pfeil Spalte wechseln, mit F10/Alt-0 beenden");
    tmux.Keys({"Escape", "F10"});
    ASSERT_TRUE(tmux.WaitFor("Dateiname OHNE")) << tmux.Screen();
    tmux.Keys({"Escape"});
    EXPECT_EQ(tmux.WaitForExit(), 0);
  }
  std::filesystem::remove_all(dir);
}

TEST(TerminalHabitsE2e, NoGraphicsQueryBecomesThePaneTitleInsideTmux) {
  const auto dir = MakeWorkingFolder("title");
  // Told it is not inside tmux, the program asks for kitty graphics, and tmux takes the query
  // as the pane's title: the check below sees that.
  {
    TmuxSession outside("env -u TMUX " + ProgramPath().string(), dir);
    StartForm(outside);
    EXPECT_NE(outside.Format("#{pane_title}").find("Gi=31"), std::string::npos)
        << outside.Format("#{pane_title}");
  }
  TmuxSession tmux(ProgramPath().string(), dir);
  StartForm(tmux);
  tmux.Keys({"F10"});
  ASSERT_TRUE(tmux.WaitFor("ESC=Abbruch")) << tmux.Screen();
  tmux.Keys({"Escape"});
  EXPECT_EQ(tmux.WaitForExit(), 0);
  EXPECT_EQ(tmux.Format("#{pane_title}").find("Gi="), std::string::npos)
      << tmux.Format("#{pane_title}");
  std::filesystem::remove_all(dir);
}

TEST(TerminalHabitsE2e, ACommaIsTheDecimalMarkOfATypedValue) {
  const auto dir = MakeWorkingFolder("comma");
  TmuxSession tmux(ProgramPath().string(), dir);
  StartForm(tmux);
  tmux.Type("1.234,50");
  tmux.Keys({"Enter"});
  tmux.Type("100");
  tmux.Keys({"Enter"});
  EXPECT_TRUE(WaitUntil([&] { return FirstField(tmux) == "  1234.50"; })) << FirstField(tmux);
  // Umsatz: 100 copies at 1234.50.
  EXPECT_TRUE(WaitUntil([&] { return tmux.Row(4).find(" 123,450.000 ") != std::string::npos; }))
      << tmux.Row(4);
  tmux.Keys({"Up", "Up"});
  tmux.Type("19,90    ");
  tmux.Keys({"Enter"});
  EXPECT_TRUE(WaitUntil([&] { return FirstField(tmux) == "    19.90"; })) << FirstField(tmux);
  tmux.Keys({"Escape"});
  std::filesystem::remove_all(dir);
}

// Standard output of a command run on a pseudo-terminal (script), as bytes.
std::string OnATerminal(const std::string& command, const std::filesystem::path& dir) {
  const std::string line = "cd '" + dir.string() + "' && script -qec \"" + command +
                           "\" /dev/null </dev/null 2>/dev/null";
  std::string out;
  FILE* pipe = ::popen(line.c_str(), "r");
  if (pipe == nullptr) return out;
  std::array<char, 4096> buffer;
  std::size_t n;
  while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) out.append(buffer.data(), n);
  ::pclose(pipe);
  return out;
}

TEST(TerminalHabitsE2e, NoColourTakesTheBoldOutOfCompare) {
  if (std::system("command -v script >/dev/null") != 0) GTEST_SKIP() << "no script";
  const auto dir = MakeWorkingFolder("nocolor");
  const auto example = SourceDir() / "data" / "TOMPRENA.DAT";
  std::filesystem::copy_file(example, dir / "A.DAT");
  std::ifstream in(example, std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::size_t price = text.find("\r\n") + 2;
  text.replace(price, text.find("\r\n", price) - price, " 12.9 ");
  std::ofstream(dir / "B.DAT", std::ios::binary) << text;

  const std::string program =
      "TERM=xterm-256color '" + ProgramPath().string() + "' compare A.DAT B.DAT";
  const std::string styled = OnATerminal(program, dir);
  EXPECT_NE(styled.find("\x1b[1m"), std::string::npos) << styled;
  for (const char* value : {"1", "true"}) {
    const std::string plain = OnATerminal(std::string("NO_COLOR=") + value + " " + program, dir);
    EXPECT_EQ(plain.find('\x1b'), std::string::npos) << plain;
    EXPECT_NE(plain.find("Ladenpreis"), std::string::npos) << plain;
    EXPECT_NE(plain.find(" *"), std::string::npos) << plain;
  }
  // An empty NO_COLOR asks for nothing.
  EXPECT_EQ(OnATerminal("NO_COLOR= " + program, dir), styled);
  std::filesystem::remove_all(dir);
}

// The characters of terminal output without its control sequences (CSI, character set choice).
std::string WithoutSequences(const std::string& out) {
  static const std::regex kSequence("\x1b(\\[[0-9;?]*[ -/]*[@-~]|[()][0B]|[=>78])");
  return std::regex_replace(out, kSequence, "");
}

// The program on a pseudo-terminal of its own (standard error there too), in the locale LANG
// names (its definitions looked up in locales when that is not empty): what it writes, and a way
// to type bytes.
class PtyTerminal {
 public:
  PtyTerminal(const std::string& lang, const std::filesystem::path& locales,
              const std::filesystem::path& dir) {
    pid_ = ::forkpty(&master_, nullptr, nullptr, nullptr);
    if (pid_ == 0) {
      if (::chdir(dir.c_str()) != 0) ::_exit(127);
      if (!locales.empty()) ::setenv("LOCPATH", locales.c_str(), 1);
      ::setenv("LANG", lang.c_str(), 1);
      ::unsetenv("LC_ALL");
      ::unsetenv("LC_CTYPE");
      ::unsetenv("TMUX");
      ::setenv("TERM", "xterm-256color", 1);
      ::setenv("LINES", "43", 1);
      ::setenv("COLUMNS", "80", 1);
      const std::string program = ProgramPath().string();
      ::execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
      ::_exit(127);
    }
  }
  ~PtyTerminal() {
    if (pid_ > 0) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
    if (master_ >= 0) ::close(master_);
  }
  bool Started() const { return pid_ > 0; }
  // Reads until the output holds text; false after the timeout.
  bool ReadUntil(const std::string& text, std::chrono::milliseconds timeout = 5000ms) {
    return ReadUntilThere([&] { return written_.find(text) != std::string::npos; }, timeout);
  }
  // Reads until the output shows text once its control sequences are taken out.
  bool ReadUntilShown(const std::string& text, std::chrono::milliseconds timeout = 5000ms) {
    return ReadUntilThere(
        [&] { return WithoutSequences(written_).find(text) != std::string::npos; }, timeout);
  }
  // Reads until there() holds; false after the timeout.
  template <typename Condition>
  bool ReadUntilThere(Condition there, std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!there()) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
          deadline - std::chrono::steady_clock::now());
      if (left.count() <= 0) return false;
      pollfd p{master_, POLLIN, 0};
      if (::poll(&p, 1, static_cast<int>(left.count())) <= 0) continue;
      char buffer[65536];
      const ssize_t n = ::read(master_, buffer, sizeof buffer);
      if (n <= 0) return false;
      written_.append(buffer, static_cast<std::size_t>(n));
    }
    return true;
  }
  void Send(const std::string& bytes) {
    ASSERT_EQ(::write(master_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }
  const std::string& Written() const { return written_; }
  void Forget() { written_.clear(); }
  // The exit status, as a shell gives it (128 + the signal that ended it); -1 after 20 s. What
  // the program still writes is read meanwhile; once it has closed the terminal (reads fail at
  // once) the wait goes on by the clock, as the end of a run under a sanitizer takes a while.
  int Wait() {
    const auto deadline = std::chrono::steady_clock::now() + 20s;
    while (std::chrono::steady_clock::now() < deadline) {
      int status = 0;
      if (::waitpid(pid_, &status, WNOHANG) == pid_) {
        pid_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
      }
      if (!ReadUntil("\x01", 50ms)) std::this_thread::sleep_for(10ms);  // drain what comes
    }
    return -1;
  }
  // The last part of what was written, for a failure message (a sanitizer's report, say).
  std::string LastWritten() const {
    return written_.substr(written_.size() < 3000 ? 0 : written_.size() - 3000);
  }

 private:
  int master_ = -1;
  pid_t pid_ = -1;
  std::string written_;
};

TEST(TerminalHabitsE2e, ALatin1TerminalGetsItsOwnLettersAndLineDrawing) {
  const auto locales = MakeWorkingFolder("locales");
  const std::string make = "localedef -i de_DE -f ISO-8859-1 '" +
                           (locales / "de_DE.ISO-8859-1").string() + "' >/dev/null 2>&1";
  if (std::system(make.c_str()) != 0) GTEST_SKIP() << "localedef cannot make de_DE.ISO-8859-1";
  const auto dir = MakeWorkingFolder("latin1");
  std::filesystem::copy_file(SourceDir() / "data" / "TOMPRENA.HLP", dir / "TOMPRENA.HLP");
  PtyTerminal term("de_DE.ISO-8859-1", locales, dir);
  ASSERT_TRUE(term.Started());
  // The kitty query and DA1 go out first; an answer without sixel settles the question.
  term.Send("\x1b[?62;22c");
  ASSERT_TRUE(term.ReadUntil("F10 = Ende")) << term.Written();
  const std::string& screen = term.Written();
  // ü of the banner and of "Stück-R" as one Latin-1 byte, no UTF-8 anywhere.
  EXPECT_NE(screen.find("f\xfcr Verlage"), std::string::npos);
  EXPECT_NE(screen.find("St\xfc"
                        "ck-R"),
            std::string::npos);
  EXPECT_EQ(screen.find("\xc3"), std::string::npos);
  EXPECT_EQ(screen.find("\xe2"), std::string::npos);
  // The frame from the line-drawing set: the set chosen (ESC ( 0), then in its colours the
  // corner and the line as the letters l and q.
  EXPECT_TRUE(std::regex_search(screen, std::regex("\x1b\\(0(\x1b\\[[0-9;]*m)*lq")));
  // Alt-1 of such a terminal is the byte 0xB1 (±): in the value field it is F1, the help.
  term.Forget();
  term.Send("12\xb1");
  EXPECT_TRUE(term.ReadUntil("HILFE ZUR BUCHKALKULATION")) << term.Written();
  // Esc: the form comes back, drawn to its last row, before the next key is sent (an Esc with
  // the next key's bytes right behind it would be one Alt key).
  term.Forget();
  term.Send("\x1b");
  ASSERT_TRUE(term.ReadUntilShown("DB-Verkaufsauflage")) << term.Written();
  // Typed Latin-1 letters reach a text field: ö in the title.
  term.Forget();
  term.Send("\x1b[12~");  // F2
  term.Send(
      "Gr\xf6\xdf"
      "e");
  EXPECT_TRUE(
      term.ReadUntilShown("Gr\xf6\xdf"
                          "e"))
      << term.Written();
  term.Send("\r\x1b[21~");  // Enter, F10: the save dialog
  ASSERT_TRUE(term.ReadUntil("Dateiname OHNE")) << term.Written();
  term.Send("\x1b");
  EXPECT_EQ(term.Wait(), 0) << term.LastWritten();
  std::filesystem::remove_all(dir);
  std::filesystem::remove_all(locales);
}

TEST(TerminalHabitsE2e, ALocaleThatIsNotInstalledIsNamedOnStandardError) {
  const auto dir = MakeWorkingFolder("nolocale");
  // No such locale anywhere: its character set is unknown.
  PtyTerminal term("de_ZZ.ISO-8859-15", "", dir);
  ASSERT_TRUE(term.Started());
  ASSERT_TRUE(term.ReadUntil("F10 = Ende")) << term.Written();
  // The line comes before the screen; the screen is UTF-8.
  const std::string line =
      "zelvora: Locale de_ZZ.ISO-8859-15 ist nicht installiert; die Ausgabe ist UTF-8 (locale -a "
      "zeigt die installierten).\r\n";
  EXPECT_EQ(term.Written().find(line), 0u) << term.Written();
  EXPECT_NE(term.Written().find("f\xc3\xbcr Verlage"), std::string::npos);
  term.Send("\x1b[21~");
  ASSERT_TRUE(term.ReadUntil("Dateiname OHNE")) << term.Written();
  term.Send("\x1b");
  EXPECT_EQ(term.Wait(), 0) << term.LastWritten();
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace zelvora::testing
