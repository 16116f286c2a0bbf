/*
 * Checks saving and loading a calculation on real files in temporary folders. A save either
 * replaces the whole file or fails with a number, leaving the old bytes and no stray names; a load
 * gives such a number or a verdict on the content. Cases that give up root, limit the file size or
 * kill the process run in a child, so that the test process stays as it was, and the child's exit
 * status carries the failure number back. Loading is also held against a second path,
 * ReadFileLines followed by ApplyCalculationLines, which must agree with it.
 */
#include "files/calc_file_io.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>

#include "files/calc_file_names.h"
#include "files/file_fixture.h"
#include "files/replace_files.h"
#include "support/process_fixture.h"
#include "support/temp_dir.h"

namespace zelvora {
namespace {

namespace fs = std::filesystem;
using testing::ChildEnd;
using testing::FailureNumberOf;
using testing::NamesIn;
using testing::ReadBytes;
using testing::RunInChild;
using testing::TempDir;
using testing::WriteBytes;

// Put in the target before a save: finding exactly these bytes afterwards shows that a refused or
// broken save did not touch the file.
const std::string kOldText = "the old calculation\r\n";

// Two calls with the same title must give the same file text, since the tests build the expected
// text with a second call. The title is filled with blanks to kTitleWidth, and a longer one would
// be cut there.
Calculation NewTitle(const std::string& title) {
  Calculation calc = NewCalculation();
  calc.TitleLine = title;
  calc.TitleLine.resize(kTitleWidth, ' ');
  calc.InputItems[Input::kLadenpreis].value = 24.8;
  return calc;
}

// The mask drops the file type and keeps the permission bits with setuid, setgid and sticky. The
// result of stat is not checked; info starts zeroed, so a missing file gives 0, which no test
// expects.
mode_t ModeOf(const fs::path& p) {
  struct stat info {};
  ::stat(p.c_str(), &info);
  return info.st_mode & 07777;
}

TEST(WriteCalculationFile, ReplacesWithoutAskingAndKeepsPermissions) {
  TempDir dir;
  const auto file = dir.path() / "ABC.DAT";
  // 0640 differs from the 0644 a new file gets below, so the check shows that the mode was taken
  // over from the old file.
  WriteBytes(file, kOldText);
  ::chmod(file.c_str(), 0640);
  WriteCalculationFile(file, NewTitle("Neu"));
  EXPECT_EQ(ReadBytes(file), CalculationFileText(NewTitle("Neu")));
  EXPECT_EQ(ModeOf(file), 0640u);
  EXPECT_EQ(NamesIn(dir.path()), std::vector<std::string>{"ABC.DAT"});

  // The umask belongs to the whole process: it is fixed here so that the expected mode does not
  // depend on the caller's shell (0666 without 022 is 0644), and put back before anything can end
  // the test.
  const mode_t mask = ::umask(022);
  WriteCalculationFile(dir.path() / "NEW.DAT", NewTitle("Neu"));
  ::umask(mask);
  EXPECT_EQ(ModeOf(dir.path() / "NEW.DAT"), 0644u);
}

// There is no skip for root here: 70 is expected for RO.DAT even where the kernel would let root
// write it. The FIFO has no reader, so a plain blocking open for writing would hang the test
// instead of failing.
TEST(WriteCalculationFile, WhatCannotBeWrittenInPlaceIsLeftAlone) {
  TempDir dir;
  const fs::path& d = dir.path();
  WriteBytes(d / "RO.DAT", kOldText);
  fs::permissions(d / "RO.DAT", fs::perms::owner_read | fs::perms::group_read);
  fs::create_directory(d / "DIR.DAT");
  ASSERT_EQ(::mkfifo((d / "PIPE.DAT").c_str(), 0644), 0);

  const struct {
    const char* name;
    int failure;
  } cases[] = {{"RO.DAT", 70}, {"DIR.DAT", 75}, {"PIPE.DAT", 75}};
  for (const auto& c : cases) {
    EXPECT_EQ(FailureNumberOf([&] { WriteCalculationFile(d / c.name, NewTitle("Neu")); }),
              c.failure)
        << c.name;
  }
  EXPECT_EQ(ReadBytes(d / "RO.DAT"), kOldText);
  EXPECT_EQ(ModeOf(d / "RO.DAT"), 0440u);
  EXPECT_TRUE(fs::is_directory(d / "DIR.DAT"));
  EXPECT_TRUE(fs::is_fifo(d / "PIPE.DAT"));
  EXPECT_EQ(NamesIn(d), (std::vector<std::string>{"DIR.DAT", "PIPE.DAT", "RO.DAT"}));
}

TEST(WriteCalculationFile, ReadOnlyDirectoryForAnOrdinaryUser) {
  TempDir dir;
  const fs::path& d = dir.path();
  // The directory belongs to someone else and may only be read; ABC.DAT may be written in place.
  ::chmod(d.c_str(), 0755);
  WriteBytes(d / "ABC.DAT", kOldText);
  ::chmod((d / "ABC.DAT").c_str(), 0666);
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to hand the directory to another user";

  // Write permission on ABC.DAT itself does not help: replacing a file needs a new name in its
  // directory, which mode 0755 denies to nobody. So both the existing and the new name must end
  // with 70.
  for (const char* name : {"ABC.DAT", "NEW.DAT"}) {
    const ChildEnd end = RunInChild(testing::BecomeNobody, [&] {
      WriteCalculationFile(d / name, NewTitle("Neu"));
      return testing::kNoFailure;
    });
    if (end.status == testing::kCannotDropPrivileges) GTEST_SKIP() << "cannot become nobody";
    EXPECT_EQ(end.status, 70) << name;
  }
  EXPECT_EQ(ReadBytes(d / "ABC.DAT"), kOldText);
  EXPECT_EQ(NamesIn(d), std::vector<std::string>{"ABC.DAT"});
}

TEST(WriteCalculationFile, FullDiskKeepsTheOldFile) {
  TempDir dir;
  const auto file = dir.path() / "ABC.DAT";
  WriteBytes(file, kOldText);
  // The calculation's text is longer than 100 bytes, so the write breaks off partway. The names
  // checked below show that the partial temporary file is removed again.
  const ChildEnd end = RunInChild(testing::FileSizeLimit(100), [&] {
    WriteCalculationFile(file, NewTitle("Neu"));
    return testing::kNoFailure;
  });
  EXPECT_EQ(end.status, 61);
  EXPECT_EQ(ReadBytes(file), kOldText);
  EXPECT_EQ(NamesIn(dir.path()), std::vector<std::string>{"ABC.DAT"});
}

TEST(WriteCalculationFile, SaveKilledBeforeTheRenameKeepsTheOldFile) {
  TempDir dir;
  const auto file = dir.path() / "ABC.DAT";
  WriteBytes(file, kOldText);
  // Calls the two steps of a save by hand, because the kill has to fall between them. SIGKILL
  // cannot be caught, so no cleanup runs and the temporary file stays, which makes two names in
  // the folder.
  const ChildEnd end = RunInChild(
      [] {},
      [&] {
        WriteTemporaryFile(file, CalculationFileText(NewTitle("Neu")));
        ::kill(::getpid(), SIGKILL);  // the program dies between the write and the rename
        ReplaceWithTemporary(file, file);
        return testing::kNoFailure;
      });
  EXPECT_EQ(end.signal, SIGKILL);
  EXPECT_EQ(ReadBytes(file), kOldText);
  // The temporary file left behind is hidden: the title selection lists only the old file.
  EXPECT_EQ(NamesIn(dir.path()).size(), 2u);
  const auto list = ListCalculationFiles(dir.path());
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0].fileName, "ABC.DAT");
}

TEST(ReadCalculationFile, FailuresCarryTheirNumbers) {
  TempDir dir;
  const fs::path& d = dir.path();
  Calculation calc = NewCalculation();
  EXPECT_EQ(FailureNumberOf([&] { ReadCalculationFile(d / "MISSING.DAT", calc); }), 53);
  fs::create_directory(d / "DIR.DAT");
  EXPECT_EQ(FailureNumberOf([&] { ReadCalculationFile(d / "DIR.DAT", calc); }), 75);
  // With no writer at the other end, a blocking open for reading would wait forever; 75 has to
  // come without one.
  ASSERT_EQ(::mkfifo((d / "PIPE.DAT").c_str(), 0644), 0);
  EXPECT_EQ(FailureNumberOf([&] { ReadCalculationFile(d / "PIPE.DAT", calc); }), 75);

  ::chmod(d.c_str(), 0755);
  WriteBytes(d / "SECRET.DAT", CalculationFileText(NewTitle("Geheim")));
  ::chmod((d / "SECRET.DAT").c_str(), 0600);
  // Root may read a file of mode 0600 whoever owns it, so the refusal only shows in a child that
  // has become nobody.
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to hand the file to another user";
  const ChildEnd end = RunInChild(testing::BecomeNobody, [&] {
    Calculation c = NewCalculation();
    ReadCalculationFile(d / "SECRET.DAT", c);
    return testing::kNoFailure;
  });
  if (end.status == testing::kCannotDropPrivileges) GTEST_SKIP() << "cannot become nobody";
  EXPECT_EQ(end.status, 70);
}

// A valid title line and then 20 GB without a line end (a sparse file): read no further than a
// calculation file can reach, and no calculation file, within 50 ms.
TEST(ReadCalculationFile, AHugeFileWithoutLineEndsIsNoneAtOnce) {
  TempDir dir;
  const fs::path file = dir.path() / "RIESIG.DAT";
  WriteBytes(file, TitleFileLine("Roman") + "\r\n");
  // Growing the file adds zero bytes that take no disk space, and none of them is a line end, so
  // the second line never ends within reach.
  fs::resize_file(file, 20ull << 30);
  const auto start = std::chrono::steady_clock::now();
  Calculation calc = NewCalculation();
  EXPECT_EQ(ReadCalculationFile(file, calc), FileCheck::kNotCalculationFile);
  EXPECT_EQ(calc.TitleLine, NewCalculation().TitleLine);  // left as it was
  bool cut = false;
  // Asked for one line only, which ends after 65 bytes, so cut stays false although the file goes
  // on. This read counts towards the 50 ms too.
  const std::vector<FileLine> title = ReadFileLines(file, 1, &cut);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(50));
  ASSERT_EQ(title.size(), 1u);
  EXPECT_EQ(title[0].length, 65u);  // the title list still reads the first line
  EXPECT_FALSE(cut);

  // A file just as long as a calculation file can be is read to its end.
  std::string full = CalculationFileText(NewTitle("Voll"));
  // Blanks after the last line end must not spoil a valid file.
  full.resize(kCalculationFileBytes, ' ');
  WriteBytes(file, full);
  EXPECT_EQ(ReadCalculationFile(file, calc), FileCheck::kValid);
}

// ReadCalculationFile takes the lines where they lie in the bytes it read; it reads the same
// calculation as ApplyCalculationLines on the lines ReadFileLines collects, for every kind of line
// end, short and cut files and files just below, at and above the most a file may hold.
TEST(ReadCalculationFile, TheSameAsTheCollectedLines) {
  TempDir dir;
  const std::string text = CalculationFileText(NewTitle("Roman"));
  const auto with = [&](const std::string& from, const std::string& to) {
    std::string out;
    // Needs a text that ends with CR LF: without a final one, find gives npos, at wraps round to 1
    // and the loop never ends.
    for (std::size_t at = 0, end; at < text.size(); at = end + 2) {
      end = text.find("\r\n", at);
      out += text.substr(at, end - at) + (from == "\r\n" ? to : from);
    }
    return out;
  };
  std::string crcrlf = text;
  // The title line's own end lies at 65 and 66, so a search from 70 leaves it alone and doubles
  // the CR of a later line.
  crcrlf.replace(crcrlf.find("\r\n", 70), 2, "\r\r\n");
  std::string longLabel = text;
  longLabel.insert(longLabel.find("HK-fix 1"), std::string(20000, 'x'));
  // A failure is reported by its index in this list. With a title line of 65 bytes and its CR LF,
  // 67 in all, the last three files hold kCalculationFileBytes, one more and two more bytes.
  const std::vector<std::string> files = {
      text,
      with("\r\n", "\n"),
      with("\r\n", "\r"),
      text.substr(0, text.size() - 2),
      text.substr(0, 300),
      text.substr(0, 65),
      text.substr(0, 64) + "\r\n",
      crcrlf,
      "\r\n\r\n",
      "\n",
      longLabel,
      text + std::string(kCalculationFileBytes, 'y'),
      TitleFileLine("x") + "\r\n" + std::string(kCalculationFileBytes - 67, ' '),
      TitleFileLine("x") + "\r\n" + std::string(kCalculationFileBytes - 66, ' '),
      TitleFileLine("x") + "\r\n" + std::string(kCalculationFileBytes - 65, ' '),
  };
  for (std::size_t i = 0; i < files.size(); ++i) {
    const fs::path file = dir.path() / "T.DAT";
    WriteBytes(file, files[i]);
    Calculation direct = NewCalculation();
    const FileCheck check = ReadCalculationFile(file, direct);
    bool cut = false;
    const std::vector<FileLine> lines = ReadFileLines(file, kCalculationFileLines, &cut);
    Calculation collected = NewCalculation();
    // Lines that were cut off are not applied at all, as ReadCalculationFile turns down a file
    // that is too long.
    const FileCheck expected =
        cut ? FileCheck::kNotCalculationFile : ApplyCalculationLines(lines, collected);
    EXPECT_EQ(check, expected) << i;
    // Contents are compared only for valid files; for the others the verdict alone has to match.
    if (check == FileCheck::kValid) {
      EXPECT_TRUE(SameStoredContent(direct, collected)) << i;
    }
  }
}

}  // namespace
}  // namespace zelvora
