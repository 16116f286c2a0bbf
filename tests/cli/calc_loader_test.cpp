// Files loaded ahead on other threads come back in their order, failures with them, and a loader
// left early stops its threads.
#include "cli/internal/calc_loader.h"

#include <gtest/gtest.h>

#include "cli/cli_fixture.h"

namespace zelvora {
namespace {

// The loader gets a function from index to path and the number of files, and each call of Next
// gives the result for the next index. A failing file still takes its turn, with its message in
// failure.
TEST(CalculationLoader, FilesComeBackInTheirOrderWithTheirFailures) {
  testing::CliFolder folder;
  constexpr std::size_t kFiles = 700;  // more than are ever loaded ahead
  std::vector<std::filesystem::path> files;
  for (std::size_t i = 0; i < kFiles; ++i) {
    const std::string name = "F" + std::to_string(i) + ".DAT";
    // Picks 5, 102, 199 and so on up to 684, eight files in all, so that failures come back
    // between good files.
    if (i % 97 == 5) {
      files.push_back(folder.WriteRaw(name, "kein Titel\r\n"));
    } else {
      Calculation calc = testing::ExampleA();
      // A different quantity in each good file shows contents paired with the wrong path, and i +
      // 1 keeps file 0 apart from an input left at 0.
      calc.InputItems[Input::kVerkaufsauflage].value = static_cast<double>(i + 1);
      files.push_back(folder.Write(name, calc));
    }
  }
  files.push_back(folder.dir.path() / "MISSING.DAT");
  CalculationLoader loader([&](std::size_t i) { return files[i]; }, files.size());
  for (std::size_t i = 0; i < files.size(); ++i) {
    const LoadedFile& loaded = loader.Next();
    // Stops at the first file out of order, since every later one would probably differ too.
    ASSERT_EQ(loaded.file, files[i]);
    if (i == kFiles) {
      EXPECT_EQ(loaded.failure, "# kann nicht gelesen werden (Fehler-Nr. 53 - File not found)");
    } else if (i % 97 == 5) {
      EXPECT_EQ(loaded.failure, "# ist eine falsche Kalkulationsdatei") << i;
    } else {
      EXPECT_EQ(loaded.failure, "") << i;
      EXPECT_EQ(loaded.calc.InputItems[Input::kVerkaufsauflage].value, static_cast<double>(i + 1));
    }
  }
}

TEST(CalculationLoader, ALoaderLeftEarlyEnds) {
  testing::CliFolder folder;
  const std::filesystem::path file = folder.Write("A.DAT", testing::ExampleA());
  for (int run = 0; run < 20; ++run) {
    // Only one of 100000 results is taken, so the destructor at the end of each pass runs with
    // nearly all the work still open. Twenty passes give the threads varying moments to be stopped
    // in.
    CalculationLoader loader([&](std::size_t) { return file; }, 100000);
    EXPECT_EQ(loader.Next().failure, "");
  }
}

}  // namespace
}  // namespace zelvora
