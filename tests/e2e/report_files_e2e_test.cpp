// F8 in the real program: the report and its Windows copy reach their names one right after the
// other, both already on the disk; a print that cannot be made is named with its failure and
// the old print kept apart; the command line names the file that failed.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/tmux_session.h"

namespace zelvora::testing {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

bool Has(const std::string& line, const std::string& part) {
  return line.find(part) != std::string::npos;
}

// The output and exit status of a shell command.
std::pair<std::string, int> Shell(const std::string& command) {
  FILE* out = ::popen((command + " 2>&1").c_str(), "r");
  if (out == nullptr) return {"", -1};
  std::string text;
  char buffer[4096];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, out)) > 0;) text.append(buffer, n);
  const int status = ::pclose(out);
  return {text, WIFEXITED(status) ? WEXITSTATUS(status) : -1};
}

std::string Quoted(const fs::path& p) {
  return "'" + p.string() + "'";
}

// The syscalls of F8 as strace sees them: both temporary files synced before the first rename,
// and the two renames with nothing between them (no folder sync, no other file).
TEST(ReportFilesE2e, ThePairIsRenamedWithNothingInBetween) {
  if (Shell("strace -o /dev/null true").second != 0) GTEST_SKIP() << "strace cannot trace here";
  const fs::path dir = MakeWorkingFolder("f8-pair");
  fs::copy_file(SourceDir() / "data" / "TOMPRENA.DAT", dir / "TOMPRENA.DAT");
  const fs::path log = dir.parent_path() / (dir.filename().string() + ".strace");
  {
    // LeakSanitizer cannot run under a tracer: in the sanitizer build the program ends with an
    // abort instead of 0. The leak check is left to the other tests there.
    TmuxSession tmux(
        "ASAN_OPTIONS=\"$ASAN_OPTIONS:detect_leaks=0\" "
        "strace -f -qq -y -e trace=openat,fsync,fdatasync,rename,renameat,renameat2 "
        "-o " +
            Quoted(log) + " " + Quoted(ProgramPath()),
        dir);
    ASSERT_TRUE(tmux.WaitFor("F10 = Ende")) << tmux.Screen();
    tmux.Keys({"F8"});
    ASSERT_TRUE(tmux.WaitFor("Windows-Drucktextdatei TOMPRENA.TXT wurde angelegt!",
                             std::chrono::seconds(20)))
        << tmux.Screen();
    tmux.Keys({"Enter", "F10", "Escape"});
    EXPECT_EQ(tmux.WaitForExit(), 0);
  }
  const std::vector<std::string> calls = Lines(ReadAll(log));
  std::size_t drk = calls.size(), txt = calls.size();
  for (std::size_t i = 0; i < calls.size(); ++i) {
    if (Has(calls[i], "rename") && Has(calls[i], "TOMPRENA.DRK\")")) drk = i;
    if (Has(calls[i], "rename") && Has(calls[i], "TOMPRENA.TXT\")")) txt = i;
  }
  ASSERT_LT(drk, calls.size()) << ReadAll(log);
  ASSERT_LT(txt, calls.size()) << ReadAll(log);
  EXPECT_EQ(txt, drk + 1) << "between the renames:\n" << calls[drk + 1];
  bool drkSynced = false, txtSynced = false;
  for (std::size_t i = 0; i < drk; ++i) {
    drkSynced = drkSynced || (Has(calls[i], "fsync(") && Has(calls[i], "/.TOMPRENA.DRK.~zelvora-"));
    txtSynced = txtSynced || (Has(calls[i], "fsync(") && Has(calls[i], "/.TOMPRENA.TXT.~zelvora-"));
  }
  EXPECT_TRUE(drkSynced && txtSynced) << ReadAll(log);
  fs::remove(log);
  fs::remove_all(dir);
}

TEST(ReportFilesE2e, APrintThatCannotBeMadeIsNamedAndTheOldOneKeptApart) {
  const fs::path dir = MakeWorkingFolder("f8-print");
  fs::copy_file(SourceDir() / "data" / "TOMPRENA.DAT", dir / "TOMPRENA.DAT");
  std::ofstream(dir / "TOMPRENA.PDF", std::ios::binary) << "%PDF- the previous report";
  ::chmod((dir / "TOMPRENA.PDF").c_str(), 0444);
  TmuxSession tmux(ProgramPath().string(), dir);
  ASSERT_TRUE(tmux.WaitFor("F10 = Ende")) << tmux.Screen();
  tmux.Keys({"F8"});
  ASSERT_TRUE(
      tmux.WaitFor("Windows-Drucktextdatei TOMPRENA.TXT wurde angelegt!", std::chrono::seconds(20)))
      << tmux.Screen();
  EXPECT_EQ(tmux.Row(33),
            "   TOMPRENA.PDF nicht geschrieben (Fehler-Nr. 70), alte heißt TOMPRALT.PDF");
  EXPECT_EQ(tmux.Screen().find("kein Drucktext"), std::string::npos) << tmux.Screen();
  EXPECT_EQ(ReadAll(dir / "TOMPRALT.PDF"), "%PDF- the previous report");
  EXPECT_FALSE(fs::exists(dir / "TOMPRENA.PDF"));
  EXPECT_TRUE(fs::exists(dir / "TOMPRENA.DRK"));
  EXPECT_TRUE(fs::exists(dir / "TOMPRENA.TXT"));
  tmux.Keys({"Enter"});
  ASSERT_TRUE(tmux.WaitFor("F10 = Ende")) << tmux.Screen();
  // The next F8 writes the print again.
  tmux.Keys({"F8"});
  ASSERT_TRUE(
      tmux.WaitFor("Windows-Drucktextdatei TOMPRENA.TXT wurde angelegt!", std::chrono::seconds(20)))
      << tmux.Screen();
  EXPECT_EQ(ReadAll(dir / "TOMPRENA.PDF").rfind("%PDF-", 0), 0u);
  tmux.Keys({"Enter", "F10", "Escape"});
  EXPECT_EQ(tmux.WaitForExit(), 0);
  fs::remove_all(dir);
}

TEST(ReportFilesE2e, TheCommandLineNamesThePrintThatFailed) {
  const fs::path dir = MakeWorkingFolder("report-print");
  const fs::path out = dir / "out";
  fs::create_directories(out / "TOMPRENA.PDF");  // a folder in the print's place
  const auto [said, status] =
      Shell(Quoted(ProgramPath()) + " report " + Quoted(SourceDir() / "data" / "TOMPRENA.DAT") +
            " --out " + Quoted(out));
  EXPECT_EQ(status, 1);
  EXPECT_EQ(said.rfind("zelvora: " + (out / "TOMPRENA.PDF").string() +
                           " kann nicht geschrieben werden (Fehler-Nr. 75 - ",
                       0),
            0u)
      << said;
  EXPECT_TRUE(fs::is_directory(out / "TOMPRENA.PDF"));
  EXPECT_TRUE(fs::exists(out / "TOMPRENA.DRK"));

  // Without fonts: the print is named, and an old one no longer stands beside the new report.
  fs::remove(out / "TOMPRENA.PDF");
  std::ofstream(out / "TOMPRENA.PDF", std::ios::binary) << "%PDF- old";
  std::ofstream(dir / "fonts.conf") << "<?xml version=\"1.0\"?><fontconfig></fontconfig>\n";
  const auto [noFont, failed] =
      Shell("FONTCONFIG_FILE=" + Quoted(dir / "fonts.conf") + " " + Quoted(ProgramPath()) +
            " report " + Quoted(SourceDir() / "data" / "TOMPRENA.DAT") + " --out " + Quoted(out));
  EXPECT_EQ(failed, 1);
  EXPECT_EQ(noFont.rfind("zelvora: " + (out / "TOMPRENA.PDF").string() +
                             " kann nicht geschrieben werden (Fehler-Nr. 53 - ",
                         0),
            0u)
      << noFont;
  EXPECT_FALSE(fs::exists(out / "TOMPRENA.PDF"));
  EXPECT_EQ(ReadAll(out / "TOMPRALT.PDF"), "%PDF- old");
  fs::remove_all(dir);
}

}  // namespace
}  // namespace zelvora::testing
