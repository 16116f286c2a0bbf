// The emergency copy: its text, the write that the signal handler does, and reading it back.
#include "files/emergency_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "base/program_end.h"
#include "files/calc_file_io.h"
#include "files/file_fixture.h"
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

TEST(EmergencyFile, WritesOnlyWhatIsKeptAndReplacesALink) {
  TempDir dir;
  TempDir outside;
  ArmEmergencyCopy(dir.path());
  EXPECT_FALSE(WriteEmergencyCopy());
  EXPECT_TRUE(NamesIn(dir.path()).empty());

  // The bytes kept last are written; a link at the name is replaced, its target kept.
  WriteBytes(outside.path() / "mine", "outside\n");
  fs::create_symlink(outside.path() / "mine", dir.path() / "ZELVORA.SAV");
  KeepEmergencyCopy("first");
  KeepEmergencyCopy(EmergencyFileText(Example(), "ABC     "));
  EXPECT_TRUE(WriteEmergencyCopy());
  EXPECT_EQ(ReadBytes(dir.path() / "ZELVORA.SAV"), EmergencyFileText(Example(), "ABC     "));
  EXPECT_FALSE(fs::is_symlink(dir.path() / "ZELVORA.SAV"));
  EXPECT_EQ(ReadBytes(outside.path() / "mine"), "outside\n");
  EXPECT_EQ(NamesIn(dir.path()), std::vector<std::string>{"ZELVORA.SAV"});

  DropEmergencyCopy();
  fs::remove(dir.path() / "ZELVORA.SAV");
  EXPECT_FALSE(WriteEmergencyCopy());
  EXPECT_TRUE(NamesIn(dir.path()).empty());

  // A folder in the way: nothing is written and no temporary file stays.
  fs::create_directory(dir.path() / "ZELVORA.SAV");
  KeepEmergencyCopy("x");
  EXPECT_FALSE(WriteEmergencyCopy());
  EXPECT_EQ(NamesIn(dir.path()), std::vector<std::string>{"ZELVORA.SAV"});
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
  };
  for (const auto& c : cases) {
    WriteBytes(dir.path() / "ZELVORA.SAV", c.bytes);
    const EmergencyCopy copy = ReadEmergencyCopy(dir.path());
    EXPECT_EQ(copy.check, c.check) << c.what;
    EXPECT_EQ(copy.name, c.name) << c.what;
    if (c.check == FileCheck::kValid) {
      EXPECT_TRUE(SameStoredContent(copy.calc, Example())) << c.what;
    }
  }
  fs::remove(dir.path() / "ZELVORA.SAV");
  ASSERT_EQ(::mkfifo((dir.path() / "ZELVORA.SAV").c_str(), 0644), 0);
  EXPECT_THROW(ReadEmergencyCopy(dir.path()), PlatformFailure);
}

}  // namespace
}  // namespace zelvora
