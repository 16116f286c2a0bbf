// A report file that cannot be made does not end the program: the failure number on row 33, one
// key, and the calculation as it was before F8.
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "base/cp437.h"
#include "console/virtual_console.h"
#include "report/report_files.h"
#include "report/report_fixture.h"
#include "report/screens/print_report.h"
#include "support/process_fixture.h"
#include "support/program_run.h"
#include "support/temp_dir.h"

namespace zelvora {
namespace {

using testing::CrLfLines;
using testing::ReadBytes;

namespace fs = std::filesystem;

// A calculation in the state F9 leaves it in (per-copy results), with a detail amount that the
// report's value rule would clear: both must come back unchanged.
Calculation BeforeF8() {
  Calculation calc = testing::ExampleA();
  calc.ResultItems[Result::kUmsatz].value = 11.214953271;
  calc.DetailItems[3].value = -5;
  return calc;
}

// Whether the Calculation holds exactly the values and texts of before.
std::string Difference(const Calculation& now, const Calculation& before) {
  if (now.TitleLine != before.TitleLine) return "title";
  for (int i = 0; i < kInputCount; ++i) {
    if (now.InputItems[i].value != before.InputItems[i].value) return "input " + std::to_string(i);
  }
  for (int i = 0; i < kResultCount; ++i) {
    if (now.ResultItems[i].value != before.ResultItems[i].value) {
      return "result " + std::to_string(i);
    }
  }
  for (int i = 1; i <= kDetailCount; ++i) {
    if (now.DetailItems[i].value != before.DetailItems[i].value ||
        now.DetailItems[i].label != before.DetailItems[i].label) {
      return "detail " + std::to_string(i);
    }
  }
  return "";
}

std::string Padded(std::string row) {
  row.resize(80, ' ');
  return row;
}

std::string FailureRow(int number) {
  std::string row = "   Fehler-Nr. " + std::to_string(number) + " - kein Drucktext!";
  row.resize(80, ' ');
  return row;
}

struct FailingRun : testing::ProgramRun {
  const Calculation before = BeforeF8();

  FailingRun() {
    app.calc = before;
    app.screen().SetMode(43);
  }

  // F8 up to the key wait: the message stands on row 33, row 32 is blank.
  void ExpectMessage(int number) {
    EXPECT_THROW(PrintReport(app), ScriptExhausted);
    const TextScreen& s = con.Screen();
    EXPECT_EQ(s.RowBytes(32), std::string(80, ' '));
    EXPECT_EQ(s.RowBytes(33), FailureRow(number));
    EXPECT_EQ(s.AttrAt(33, 4), 31);
    EXPECT_TRUE(s.CursorVisible());
  }
  // F8 up to the key wait when only the print failed: the report is written (row 32) and row 33
  // says what became of the print.
  void ExpectPrintMessage(const std::string& row33) {
    EXPECT_THROW(PrintReport(app), ScriptExhausted);
    const TextScreen& s = con.Screen();
    EXPECT_EQ(s.RowBytes(32), Padded("   Windows-Drucktextdatei TOMPRENA.TXT wurde angelegt! "));
    EXPECT_EQ(s.RowBytes(33), Padded("   " + Cp437(row33)));
    EXPECT_EQ(s.AttrAt(33, 4), 31);
    EXPECT_TRUE(s.CursorVisible());
  }
  // F8 with one key: the form goes on with the calculation of before F8.
  void ExpectFormGoesOn() {
    app.calc = before;
    con.Keys({KeyString::Char(' ')});
    PrintReport(app);
    EXPECT_EQ(con.KeysLeft(), 0u);
    EXPECT_EQ(Difference(app.calc, before), "");
    const TextScreen& s = con.Screen();
    EXPECT_EQ(s.RowText(32).substr(3, 10), "F1 = Hilfe");
    EXPECT_EQ(s.RowText(33).substr(3, 10), "F6 = Laden");
    EXPECT_EQ(s.RowBytes(4, 61, 77), "           11.215");
    EXPECT_EQ(s.RowBytes(4, 28, 36), "    20.00");
  }
};

TEST(PrintReportFailure, ReadOnlyReportFileIsKeptAndReported) {
  FailingRun run;
  std::ofstream(run.File("TOMPRENA.DRK"), std::ios::binary) << "old report\r\n";
  fs::permissions(run.File("TOMPRENA.DRK"), fs::perms::owner_read | fs::perms::group_read);
  run.ExpectMessage(70);
  run.ExpectFormGoesOn();
  EXPECT_EQ(ReadBytes(run.File("TOMPRENA.DRK")), "old report\r\n");
  EXPECT_FALSE(fs::exists(run.File("TOMPRENA.TXT")));
}

TEST(PrintReportFailure, FolderInPlaceOfTheReportFile) {
  FailingRun run;
  fs::create_directory(run.File("TOMPRENA.DRK"));
  run.ExpectMessage(75);
  run.ExpectFormGoesOn();
  EXPECT_TRUE(fs::is_directory(run.File("TOMPRENA.DRK")));
}

TEST(PrintReportFailure, NamedPipeInPlaceOfTheReportFileDoesNotHang) {
  FailingRun run;
  ASSERT_EQ(::mkfifo(run.File("TOMPRENA.DRK").c_str(), 0644), 0);
  run.ExpectMessage(75);
  run.ExpectFormGoesOn();
}

// The names in the run's folder, sorted.
std::vector<std::string> FolderNames(const FailingRun& run) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(run.dir.path())) {
    names.push_back(e.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

// A full disk (a file size limit in a child process) while the report is written: the old report
// and its Windows copy both stay as they were, and no temporary file is left.
TEST(PrintReportFailure, FullDiskKeepsTheOldReportFiles) {
  FailingRun run;
  std::ofstream(run.File("TOMPRENA.DRK"), std::ios::binary) << "old report\r\n";
  std::ofstream(run.File("TOMPRENA.TXT"), std::ios::binary) << "old text\r\n";
  const testing::ChildEnd end = testing::RunInChild(testing::FileSizeLimit(1000), [&] {
    try {
      PrintReport(run.app);
    } catch (const ScriptExhausted&) {
      return run.con.Screen().RowBytes(33) == FailureRow(61) ? testing::kNoFailure : 1;
    }
    return 2;
  });
  EXPECT_EQ(end.status, testing::kNoFailure);
  EXPECT_EQ(ReadBytes(run.File("TOMPRENA.DRK")), "old report\r\n");
  EXPECT_EQ(ReadBytes(run.File("TOMPRENA.TXT")), "old text\r\n");
  EXPECT_EQ(FolderNames(run), (std::vector<std::string>{"TOMPRENA.DRK", "TOMPRENA.TXT"}));
}

// The Windows copy cannot be made: the report is not replaced either, so the pair still matches.
TEST(PrintReportFailure, FolderInPlaceOfTheWindowsTextKeepsTheOldReport) {
  FailingRun run;
  std::ofstream(run.File("TOMPRENA.DRK"), std::ios::binary) << "old report\r\n";
  fs::create_directory(run.File("TOMPRENA.TXT"));
  run.ExpectMessage(75);
  run.ExpectFormGoesOn();
  EXPECT_EQ(ReadBytes(run.File("TOMPRENA.DRK")), "old report\r\n");
  EXPECT_TRUE(fs::is_directory(run.File("TOMPRENA.TXT")));
}

// A link in place of a report file is replaced by the report; the file it led to is not touched.
TEST(PrintReportFailure, LinksToOutsideFilesAreReplacedNotWrittenThrough) {
  FailingRun run;
  testing::TempDir outside;
  std::ofstream(outside.path() / "mine", std::ios::binary) << "outside\n";
  fs::create_symlink(outside.path() / "mine", run.File("TOMPRENA.DRK"));
  fs::create_symlink(outside.path() / "mine", run.File("TOMPRENA.TXT"));
  run.con.Keys({kEnter});
  PrintReport(run.app);
  EXPECT_EQ(ReadBytes(outside.path() / "mine"), "outside\n");
  EXPECT_FALSE(fs::is_symlink(run.File("TOMPRENA.DRK")));
  EXPECT_EQ(CrLfLines(ReadBytes(run.File("TOMPRENA.DRK"))).size(), 290u);
  EXPECT_FALSE(fs::is_symlink(run.File("TOMPRENA.TXT")));
  // The Windows copy is the one that belongs to the report now on disk.
  const std::vector<NewFileContent> pair =
      ReportFileContents(run.dir.path(), SplitReportLines(ReadBytes(run.File("TOMPRENA.DRK"))));
  EXPECT_EQ(ReadBytes(run.File("TOMPRENA.TXT")), pair.at(1).bytes);
}

// The print comes beside the report: when it cannot be replaced, the report and its Windows copy
// are still written, and the old print, which belongs to an earlier report, is kept apart as
// TOMPRALT.PDF; no temporary file stays.
TEST(PrintReportFailure, ReadOnlyPrintIsKeptApartAndTheReportIsWritten) {
  FailingRun run;
  std::ofstream(run.File("TOMPRENA.DRK"), std::ios::binary) << "old report\r\n";
  std::ofstream(run.File("TOMPRENA.TXT"), std::ios::binary) << "old text\r\n";
  std::ofstream(run.File("TOMPRENA.PDF"), std::ios::binary) << "old print";
  fs::permissions(run.File("TOMPRENA.PDF"), fs::perms::owner_read | fs::perms::group_read);
  run.ExpectPrintMessage("TOMPRENA.PDF nicht geschrieben (Fehler-Nr. 70), alte heißt TOMPRALT.PDF");
  EXPECT_EQ(CrLfLines(ReadBytes(run.File("TOMPRENA.DRK"))).size(), 290u);
  EXPECT_NE(ReadBytes(run.File("TOMPRENA.TXT")), "old text\r\n");
  EXPECT_EQ(ReadBytes(run.File("TOMPRALT.PDF")), "old print");
  EXPECT_EQ(FolderNames(run),
            (std::vector<std::string>{"TOMPRALT.PDF", "TOMPRENA.DRK", "TOMPRENA.TXT"}));
  // One key and the form goes on.
  run.con.Keys({KeyString::Char(' ')});
  std::ofstream(run.File("TOMPRENA.PDF"), std::ios::binary) << "old print";
  fs::permissions(run.File("TOMPRENA.PDF"), fs::perms::owner_read | fs::perms::group_read);
  PrintReport(run.app);
  EXPECT_EQ(run.con.KeysLeft(), 0u);
  EXPECT_EQ(run.con.Screen().RowText(32).substr(3, 10), "F1 = Hilfe");
}

TEST(PrintReportFailure, FolderInPlaceOfThePrintLeavesTheFolder) {
  FailingRun run;
  std::ofstream(run.File("TOMPRENA.DRK"), std::ios::binary) << "old report\r\n";
  fs::create_directory(run.File("TOMPRENA.PDF"));
  run.ExpectPrintMessage("TOMPRENA.PDF nicht geschrieben (Fehler-Nr. 75)!");
  EXPECT_EQ(CrLfLines(ReadBytes(run.File("TOMPRENA.DRK"))).size(), 290u);
  EXPECT_TRUE(fs::is_empty(run.File("TOMPRENA.PDF")));
  EXPECT_EQ(FolderNames(run),
            (std::vector<std::string>{"TOMPRENA.DRK", "TOMPRENA.PDF", "TOMPRENA.TXT"}));
}

// A link in place of the print is replaced by the print; the file it pointed to is not touched.
TEST(PrintReportFailure, LinkInPlaceOfThePrintIsNotFollowed) {
  FailingRun run;
  testing::TempDir elsewhere;
  std::ofstream(elsewhere.path() / "mine", std::ios::binary) << "not a report";
  fs::create_symlink(elsewhere.path() / "mine", run.File("TOMPRENA.PDF"));
  run.con.Keys({kEnter});
  PrintReport(run.app);
  EXPECT_EQ(ReadBytes(elsewhere.path() / "mine"), "not a report");
  EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(run.File("TOMPRENA.PDF"))));
  EXPECT_EQ(ReadBytes(run.File("TOMPRENA.PDF")).rfind("%PDF-", 0), 0u);
}

// Runs in a child process without privileges (as "nobody" when the tests run as root), so that
// the folder's missing write permission is enforced; exits 0 when every check holds.
void ReportInReadOnlyFolder(const fs::path& dir) {
  if (::geteuid() == 0) {
    const passwd* nobody = ::getpwnam("nobody");
    if (nobody == nullptr || ::setgid(nobody->pw_gid) != 0 || ::setuid(nobody->pw_uid) != 0) {
      std::fputs("cannot become nobody\n", stderr);
      std::_Exit(2);
    }
  }
  VirtualConsole con;
  con.Screen().SetMode(43);
  con.Keys({kEnter});
  App app(con, dir);
  const Calculation before = BeforeF8();
  app.calc = before;
  bool seen = false;
  try {
    PrintReport(app);
  } catch (...) {
    std::fputs("PrintReport did not return\n", stderr);
    std::_Exit(3);
  }
  seen = con.Screen().RowText(32).substr(3, 10) == "F1 = Hilfe" && con.KeysLeft() == 0;
  const std::string difference = Difference(app.calc, before);
  if (!difference.empty()) {
    std::fprintf(stderr, "changed: %s\n", difference.c_str());
    std::_Exit(4);
  }
  if (!seen || fs::exists(dir / "TOMPRENA.DRK")) std::_Exit(5);
  std::_Exit(0);
}

// The message itself, seen in a child that runs out of keys at the wait.
void MessageInReadOnlyFolder(const fs::path& dir) {
  if (::geteuid() == 0) {
    const passwd* nobody = ::getpwnam("nobody");
    if (nobody == nullptr || ::setgid(nobody->pw_gid) != 0 || ::setuid(nobody->pw_uid) != 0) {
      std::_Exit(2);
    }
  }
  VirtualConsole con;
  con.Screen().SetMode(43);
  App app(con, dir);
  app.calc = BeforeF8();
  try {
    PrintReport(app);
  } catch (const ScriptExhausted&) {
    std::_Exit(con.Screen().RowBytes(33) == FailureRow(70) ? 0 : 6);
  }
  std::_Exit(7);
}

TEST(PrintReportFailure, ReadOnlyFolder) {
  if (::geteuid() == 0 && ::getpwnam("nobody") == nullptr) GTEST_SKIP() << "no user nobody";
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  testing::TempDir dir;
  fs::permissions(dir.path(), fs::perms::owner_read | fs::perms::owner_exec |
                                  fs::perms::group_read | fs::perms::group_exec |
                                  fs::perms::others_read | fs::perms::others_exec);
  EXPECT_EXIT(MessageInReadOnlyFolder(dir.path()), ::testing::ExitedWithCode(0), "");
  EXPECT_EXIT(ReportInReadOnlyFolder(dir.path()), ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace zelvora
