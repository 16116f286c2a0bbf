// The emergency copy and the start-up clean-up in the real program: two runs in one folder, the
// user's own files beside the program's temporary ones, a kill after restoring, a folder in the
// copy's place and a copy far longer than any calculation file.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <string>

#include "e2e/tmux_session.h"

namespace zelvora::testing {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

void Value(TmuxSession& tmux, const std::string& text) {
  tmux.Type(text);
  tmux.Keys({"Enter"});
}

void Write(const fs::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary) << bytes;
}

void AnHourOld(const fs::path& file) {
  const std::time_t when = std::time(nullptr) - 3600;
  const timeval times[2] = {{when, 0}, {when, 0}};
  ASSERT_EQ(::utimes(file.c_str(), times), 0) << file;
}

// A run that has stored a price and is then hung up on.
void PriceThenHangUp(TmuxSession& tmux, const std::string& price) {
  ASSERT_TRUE(tmux.WaitFor("F10 = Ende")) << tmux.Screen();
  Value(tmux, price);
  ASSERT_TRUE(tmux.WaitFor("Ladenpreis.............     " + price + ".00")) << tmux.Screen();
  ASSERT_TRUE(WaitUntil([&] { return tmux.ProgramPid() > 0; }));
  ASSERT_EQ(::kill(tmux.ProgramPid(), SIGHUP), 0);
  EXPECT_EQ(tmux.WaitForExit(), 128 + SIGHUP);
}

// The second line of a copy: the price.
std::string PriceLine(const fs::path& copy) {
  const std::string bytes = ReadAll(copy);
  return bytes.size() < 67 ? "" : bytes.substr(67, bytes.find("\r\n", 67) - 67);
}

TEST(EmergencyCopyE2e, TwoRunsInOneFolderEachKeepTheirCopy) {
  const fs::path dir = MakeWorkingFolder("two-runs");
  {
    TmuxSession a(ProgramPath().string(), dir);
    TmuxSession b(ProgramPath().string(), dir);
    ASSERT_TRUE(a.WaitFor("F10 = Ende")) << a.Screen();
    ASSERT_TRUE(b.WaitFor("F10 = Ende")) << b.Screen();
    Value(a, "11");
    Value(b, "22");
    ASSERT_TRUE(a.WaitFor("Ladenpreis.............     11.00")) << a.Screen();
    ASSERT_TRUE(b.WaitFor("Ladenpreis.............     22.00")) << b.Screen();
    ASSERT_EQ(::kill(a.ProgramPid(), SIGHUP), 0);
    EXPECT_EQ(a.WaitForExit(), 128 + SIGHUP);
    std::this_thread::sleep_for(20ms);
    ASSERT_EQ(::kill(b.ProgramPid(), SIGHUP), 0);
    EXPECT_EQ(b.WaitForExit(), 128 + SIGHUP);
  }
  EXPECT_EQ(PriceLine(dir / "ZELVORA.SAV"), " 11 ");
  EXPECT_EQ(PriceLine(dir / "ZELVORA1.SAV"), " 22 ");
  {
    // The next start offers both, the newer first, each named below the question.
    TmuxSession tmux(ProgramPath().string(), dir);
    ASSERT_TRUE(tmux.WaitFor("wiederherstellen (J/N)?")) << tmux.Screen();
    EXPECT_EQ(tmux.Row(33).substr(0, 20), "   ZELVORA1.SAV vom ") << tmux.Screen();
    tmux.Type("n");
    ASSERT_TRUE(tmux.WaitFor("endgültig löschen (J/N)?")) << tmux.Screen();
    tmux.Type("j");
    ASSERT_TRUE(WaitUntil([&] { return tmux.Row(33).substr(0, 19) == "   ZELVORA.SAV vom "; }))
        << tmux.Screen();
    EXPECT_FALSE(fs::exists(dir / "ZELVORA1.SAV"));
    tmux.Type("J");
    ASSERT_TRUE(tmux.WaitFor("Ladenpreis............. 11  ")) << tmux.Screen();  // being edited
    tmux.Keys({"F10", "Escape"});
    EXPECT_EQ(tmux.WaitForExit(), 0);
  }
  // Ended with F10 and Esc, not saved: the restored copy stays for the next start.
  EXPECT_EQ(PriceLine(dir / "ZELVORA.SAV"), " 11 ");
  EXPECT_FALSE(fs::exists(dir / "ZELVORA1.SAV"));
  fs::remove_all(dir);
}

TEST(EmergencyCopyE2e, TheStartRemovesOnlyTheProgramsOwnTemporaryFiles) {
  const fs::path dir = MakeWorkingFolder("user-files");
  const std::vector<std::string> users = {".TOMPRENA.DAT.backup", ".NOTES.TXT.abc123",
                                          ".thesis.doc.backup",   ".ssh.key.000001",
                                          ".BUDGET.XLS.2024Q1",   ".ZELVORA.SAV.keepme"};
  for (const std::string& name : users) {
    Write(dir / name, "the user's own\n");
    AnHourOld(dir / name);
  }
  // The program's own: one whose writer has ended goes, one whose writer still runs stays.
  const pid_t writer = ::fork();
  if (writer == 0) {
    ::pause();
    ::_exit(0);
  }
  const std::string stale = ".TOMPRENA.DAT.~zelvora-999999999-Ab12Cd";
  const std::string writing = ".TOMPRENA.DAT.~zelvora-" + std::to_string(writer) + "-Ab12Cd";
  for (const std::string& name : {stale, writing}) {
    Write(dir / name, "half a save");
    AnHourOld(dir / name);
  }
  {
    TmuxSession tmux(ProgramPath().string(), dir);
    ASSERT_TRUE(tmux.WaitFor("F10 = Ende")) << tmux.Screen();
    tmux.Keys({"F10", "Escape"});
    EXPECT_EQ(tmux.WaitForExit(), 0);
  }
  for (const std::string& name : users) {
    EXPECT_EQ(ReadAll(dir / name), "the user's own\n") << name;
  }
  EXPECT_FALSE(fs::exists(dir / stale));
  EXPECT_TRUE(fs::exists(dir / writing));
  ::kill(writer, SIGKILL);
  ::waitpid(writer, nullptr, 0);
  fs::remove_all(dir);
}

TEST(EmergencyCopyE2e, ARestoredCopyOutlivesAKillBeforeItIsSaved) {
  const fs::path dir = MakeWorkingFolder("restore-kill");
  {
    TmuxSession tmux(ProgramPath().string(), dir);
    PriceThenHangUp(tmux, "33");
  }
  ASSERT_EQ(PriceLine(dir / "ZELVORA.SAV"), " 33 ");
  {
    TmuxSession tmux(ProgramPath().string(), dir);
    ASSERT_TRUE(tmux.WaitFor("wiederherstellen (J/N)?")) << tmux.Screen();
    tmux.Type("J");
    ASSERT_TRUE(tmux.WaitFor("Ladenpreis............. 33  ")) << tmux.Screen();  // being edited
    ASSERT_EQ(::kill(tmux.ProgramPid(), SIGKILL), 0);
    EXPECT_EQ(tmux.WaitForExit(), 128 + SIGKILL);
  }
  EXPECT_EQ(PriceLine(dir / "ZELVORA.SAV"), " 33 ");
  {
    // Offered again; saved with F5, it goes.
    TmuxSession tmux(ProgramPath().string(), dir);
    ASSERT_TRUE(tmux.WaitFor("wiederherstellen (J/N)?")) << tmux.Screen();
    tmux.Type("J");
    ASSERT_TRUE(tmux.WaitFor("Ladenpreis............. 33  ")) << tmux.Screen();
    tmux.Keys({"Enter", "F5"});
    ASSERT_TRUE(tmux.WaitFor("Dateiname OHNE '.DAT':")) << tmux.Screen();
    tmux.Keys({"Enter"});
    ASSERT_TRUE(WaitUntil([&] { return !fs::exists(dir / "ZELVORA.SAV"); })) << tmux.Screen();
    EXPECT_TRUE(fs::exists(dir / "TOMPRENA.DAT"));
    tmux.Keys({"F10", "Escape"});
    EXPECT_EQ(tmux.WaitForExit(), 0);
  }
  fs::remove_all(dir);
}

TEST(EmergencyCopyE2e, AFolderNamedLikeTheCopyIsPassedBy) {
  const fs::path dir = MakeWorkingFolder("sav-folder");
  fs::create_directory(dir / "ZELVORA.SAV");
  {
    TmuxSession tmux(ProgramPath().string(), dir);
    ASSERT_TRUE(tmux.WaitFor("F10 = Ende")) << tmux.Screen();
    tmux.Settle();
    EXPECT_EQ(tmux.Screen().find("Fehler-Nr."), std::string::npos) << tmux.Screen();
    PriceThenHangUp(tmux, "44");
  }
  EXPECT_TRUE(fs::is_directory(dir / "ZELVORA.SAV"));
  EXPECT_EQ(PriceLine(dir / "ZELVORA1.SAV"), " 44 ");
  {
    // The next start says where the copy is.
    TmuxSession tmux(ProgramPath().string(), dir);
    ASSERT_TRUE(tmux.WaitFor("wiederherstellen (J/N)?")) << tmux.Screen();
    EXPECT_EQ(tmux.Row(33).substr(0, 20), "   ZELVORA1.SAV vom ") << tmux.Screen();
    tmux.Type("J");
    ASSERT_TRUE(tmux.WaitFor("Ladenpreis............. 44  ")) << tmux.Screen();
    tmux.Keys({"F10", "Enter"});
    EXPECT_EQ(tmux.WaitForExit(), 0);
  }
  // Saved: the restored copy has gone.
  EXPECT_FALSE(fs::exists(dir / "ZELVORA1.SAV"));
  fs::remove_all(dir);
}

// A copy with a title line and then 20 GB without a line end (a sparse file): the start reports
// it at once as no calculation file, as `table` does with such a calculation file.
TEST(EmergencyCopyE2e, AHugeFileWithoutLineEndsIsNoCalculationFile) {
  const fs::path dir = MakeWorkingFolder("sparse");
  const std::string title = std::string(65, 'T') + "\r\n";
  for (const char* name : {"ZELVORA.SAV", "RIESIG.DAT"}) {
    Write(dir / name, title);
    fs::resize_file(dir / name, 20ull << 30);
  }
  const auto start = std::chrono::steady_clock::now();
  const std::string table =
      "'" + ProgramPath().string() + "' table '" + (dir / "RIESIG.DAT").string() + "' 2>&1";
  FILE* out = ::popen(table.c_str(), "r");
  ASSERT_NE(out, nullptr);
  std::string said;
  char buffer[4096];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, out)) > 0;) said.append(buffer, n);
  EXPECT_EQ(WEXITSTATUS(::pclose(out)), 1);
  EXPECT_LT(std::chrono::steady_clock::now() - start, 1s);
  EXPECT_NE(said.find("RIESIG.DAT"), std::string::npos) << said;
  EXPECT_NE(said.find("ist eine falsche Kalkulationsdatei"), std::string::npos) << said;

  TmuxSession tmux(ProgramPath().string(), dir);
  ASSERT_TRUE(tmux.WaitFor("ZELVORA .SAV ist eine falsche Kalkulationsdatei", 3s)) << tmux.Screen();
  tmux.Keys({"Enter"});
  ASSERT_TRUE(tmux.WaitFor("F10 = Ende")) << tmux.Screen();
  tmux.Keys({"F10", "Escape"});
  EXPECT_EQ(tmux.WaitForExit(), 0);
  fs::remove_all(dir);
}

}  // namespace
}  // namespace zelvora::testing
