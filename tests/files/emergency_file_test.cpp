// The emergency copy: its text, the write that the signal handler does, and reading it back.
#include "files/emergency_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "base/program_end.h"
#include "files/calc_file_io.h"
#include "files/file_fixture.h"
#include "files/replace_files.h"
#include "support/temp_dir.h"

namespace zelvora {
namespace {

namespace fs = std::filesystem;
using testing::NamesIn;
using testing::ReadBytes;
using testing::TempDir;
using testing::WriteBytes;

Calculation Example() {
  Calculation calc = NewCalculation();
  calc.TitleLine = "Roman";
  calc.TitleLine.resize(kTitleWidth, ' ');
  calc.InputItems[Input::kLadenpreis].value = 24.8;
  calc.DetailItems[3].value = 12.5;
  return calc;
}

TEST(EmergencyFile, TextIsACalculationFileWithTheNameOnLine68) {
  const Calculation calc = Example();
  EXPECT_EQ(EmergencyFileText(calc, std::nullopt), CalculationFileText(calc));
  EXPECT_EQ(EmergencyFileText(calc, "ABC     "), CalculationFileText(calc) + "ABC     \r\n");

  // Read as a calculation file, it is the calculation.
  TempDir dir;
  WriteBytes(dir.path() / "COPY.DAT", EmergencyFileText(calc, "ABC     "));
  Calculation read = NewCalculation();
  ASSERT_EQ(ReadCalculationFile(dir.path() / "COPY.DAT", read), FileCheck::kValid);
  EXPECT_TRUE(SameStoredContent(read, calc));
}

TEST(EmergencyFile, WritesOnlyWhatIsKeptUnderAFreeName) {
  TempDir dir;
  TempDir outside;
  ArmEmergencyCopy(dir.path());
  EXPECT_FALSE(WriteEmergencyCopy());
  EXPECT_TRUE(NamesIn(dir.path()).empty());

  // The bytes kept last are written. A link at the name is no copy of this run: it stays, its
  // target untouched, and the copy takes the next free name.
  WriteBytes(outside.path() / "mine", "outside\n");
  fs::create_symlink(outside.path() / "mine", dir.path() / "ZELVORA.SAV");
  KeepEmergencyCopy("first");
  KeepEmergencyCopy(EmergencyFileText(Example(), "ABC     "));
  EXPECT_TRUE(WriteEmergencyCopy());
  EXPECT_EQ(ReadBytes(dir.path() / "ZELVORA1.SAV"), EmergencyFileText(Example(), "ABC     "));
  EXPECT_TRUE(fs::is_symlink(dir.path() / "ZELVORA.SAV"));
  EXPECT_EQ(ReadBytes(outside.path() / "mine"), "outside\n");
  EXPECT_EQ(NamesIn(dir.path()), (std::vector<std::string>{"ZELVORA.SAV", "ZELVORA1.SAV"}));

  // A second write of the same run replaces its own copy.
  KeepEmergencyCopy("second");
  EXPECT_TRUE(WriteEmergencyCopy());
  EXPECT_EQ(ReadBytes(dir.path() / "ZELVORA1.SAV"), "second");
  EXPECT_EQ(NamesIn(dir.path()), (std::vector<std::string>{"ZELVORA.SAV", "ZELVORA1.SAV"}));

  DropEmergencyCopy();
  EXPECT_FALSE(WriteEmergencyCopy());
  EXPECT_EQ(ReadBytes(dir.path() / "ZELVORA1.SAV"), "second");
}

// Two runs in one folder (here one after the other in one process): each keeps its own copy.
// With every name taken, the temporary file stays as the copy.
TEST(EmergencyFile, EveryRunKeepsItsOwnCopy) {
  TempDir dir;
  fs::create_directory(dir.path() / "ZELVORA.SAV");  // a folder of that name
  for (int run = 1; run <= 9; ++run) {
    ArmEmergencyCopy(dir.path());
    KeepEmergencyCopy("run " + std::to_string(run));
    EXPECT_TRUE(WriteEmergencyCopy());
    EXPECT_EQ(ReadBytes(dir.path() / EmergencyCopyName(static_cast<std::size_t>(run))),
              "run " + std::to_string(run));
  }
  ArmEmergencyCopy(dir.path());
  KeepEmergencyCopy("run 10");
  EXPECT_TRUE(WriteEmergencyCopy());
  DropEmergencyCopy();
  std::vector<std::string> names = NamesIn(dir.path());
  ASSERT_EQ(names.size(), 11u);
  const std::optional<TemporaryFile> temporary = ParseTemporaryFileName(names.front());
  ASSERT_TRUE(temporary) << names.front();
  EXPECT_EQ(temporary->file, "ZELVORA.SAV");
  EXPECT_EQ(ReadBytes(dir.path() / names.front()), "run 10");
  // All of them are offered, newest first: the folder is none.
  const std::vector<EmergencyCopyFile> copies = FindEmergencyCopies(dir.path());
  EXPECT_EQ(copies.size(), 9u);  // the temporary file's writer (this process) still runs
}

TEST(EmergencyFile, ARestoredCopyIsReplacedAndRemovedWhenDone) {
  TempDir dir;
  WriteBytes(dir.path() / "ZELVORA3.SAV", "restored");
  ArmEmergencyCopy(dir.path());
  HoldRestoredCopy(dir.path() / "ZELVORA3.SAV");
  EXPECT_TRUE(FindEmergencyCopies(dir.path()).empty());  // held: no other start offers it
  KeepEmergencyCopy("newer");
  EXPECT_TRUE(WriteEmergencyCopy());
  EXPECT_EQ(NamesIn(dir.path()), std::vector<std::string>{"ZELVORA3.SAV"});
  EXPECT_EQ(ReadBytes(dir.path() / "ZELVORA3.SAV"), "newer");
  ReleaseRestoredCopy(true);
  EXPECT_TRUE(NamesIn(dir.path()).empty());
  DropEmergencyCopy();
}

// The folder is held from the arming on: a copy written, or a restored copy replaced and removed,
// after the folder was moved lands in the moved folder. A folder that cannot be opened leaves the
// copy unarmed.
TEST(EmergencyFile, TheCopyFollowsTheFolderWhenItIsMoved) {
  TempDir dir;
  const fs::path before = dir.path() / "before";
  const fs::path after = dir.path() / "elsewhere" / "after";
  fs::create_directories(before);
  fs::create_directories(after.parent_path());
  ArmEmergencyCopy(before);
  fs::rename(before, after);
  KeepEmergencyCopy("moved");
  EXPECT_TRUE(WriteEmergencyCopy());
  EXPECT_EQ(NamesIn(after), std::vector<std::string>{"ZELVORA.SAV"});
  EXPECT_EQ(ReadBytes(after / "ZELVORA.SAV"), "moved");
  EXPECT_FALSE(fs::exists(before));

  WriteBytes(after / "ZELVORA3.SAV", "restored");
  ArmEmergencyCopy(after);
  ASSERT_TRUE(HoldRestoredCopy(after / "ZELVORA3.SAV"));
  fs::rename(after, before);
  KeepEmergencyCopy("newer");
  EXPECT_TRUE(WriteEmergencyCopy());
  EXPECT_EQ(ReadBytes(before / "ZELVORA3.SAV"), "newer");
  ReleaseRestoredCopy(true);
  EXPECT_EQ(NamesIn(before), std::vector<std::string>{"ZELVORA.SAV"});

  ArmEmergencyCopy(dir.path() / "gone");
  KeepEmergencyCopy("nowhere");
  EXPECT_FALSE(WriteEmergencyCopy());
  DropEmergencyCopy();
}

TEST(EmergencyFile, ReadBackWithItsName) {
  TempDir dir;
  const struct {
    const char* what;
    std::string bytes;
    FileCheck check;
    std::optional<std::string> name;
  } cases[] = {
      {"with a name", EmergencyFileText(Example(), "abc     "), FileCheck::kValid, "ABC     "},
      {"without a name", EmergencyFileText(Example(), std::nullopt), FileCheck::kValid,
       std::nullopt},
      {"a name line of another length", CalculationFileText(Example()) + "ABC\r\n",
       FileCheck::kValid, std::nullopt},
      {"a short title", "Roman\r\n 5 \r\n", FileCheck::kNotCalculationFile, std::nullopt},
      {"empty", "", FileCheck::kEmpty, std::nullopt},
      {"a title, then more than a calculation file holds",
       TitleFileLine("Roman") + "\r\n" + std::string(9 * 1024, '1'), FileCheck::kNotCalculationFile,
       std::nullopt},
  };
  for (const auto& c : cases) {
    WriteBytes(dir.path() / "ZELVORA.SAV", c.bytes);
    const EmergencyCopy copy = ReadEmergencyCopy(dir.path() / "ZELVORA.SAV");
    EXPECT_EQ(copy.check, c.check) << c.what;
    EXPECT_EQ(copy.name, c.name) << c.what;
    if (c.check == FileCheck::kValid) {
      EXPECT_TRUE(SameStoredContent(copy.calc, Example())) << c.what;
    }
  }
  fs::remove(dir.path() / "ZELVORA.SAV");
  ASSERT_EQ(::mkfifo((dir.path() / "ZELVORA.SAV").c_str(), 0644), 0);
  EXPECT_THROW(ReadEmergencyCopy(dir.path() / "ZELVORA.SAV"), PlatformFailure);
}

}  // namespace
}  // namespace zelvora
