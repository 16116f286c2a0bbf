// The writer beneath TOMPRENA.PDF: the whole new file or the old one, never a link followed,
// never a temporary file left behind.
#include "pdf/replace_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <functional>

#include "base/program_end.h"
#include "report/report_fixture.h"
#include "shell/temp_dir.h"

namespace zelvora {
namespace {

namespace fs = std::filesystem;
using testing::ReadBytes;

const std::string kName = "TOMPRENA.PDF";

// The names in the folder, sorted.
std::vector<std::string> Names(const fs::path& dir) {
  std::vector<std::string> names;
  // The iterator leaves out "." and ".." but gives hidden files too, so a temporary file under a
  // dotted name would show up.
  for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

TEST(ReplaceFile, WritesTheWholeFileOrKeepsTheOldOne) {
  // One row prepares the folder with before, states the expected failure number, and may look at
  // the outcome with after. A null after is skipped, because calling an empty std::function
  // throws.
  struct Case {
    const char* name;
    std::function<void(const fs::path& dir, const fs::path& outside)> before;
    int failure;  // 0: written
    std::function<void(const fs::path& dir, const fs::path& outside)> after;
  };
  const auto oldFile = [](const fs::path& dir, const fs::path&) {
    std::ofstream(dir / kName, std::ios::binary) << "old";
  };
  const Case cases[] = {
      {"new file", [](const fs::path&, const fs::path&) {}, 0, nullptr},
      {"older file replaced", oldFile, 0, nullptr},
      {"read-only file kept",
       [&](const fs::path& dir, const fs::path& outside) {
         // The file is made first and then loses its write permission. The folder stays writable,
         // and renaming over a file needs only that, so the expected 70 means the file's own mode
         // has to count.
         oldFile(dir, outside);
         fs::permissions(dir / kName, fs::perms::owner_read | fs::perms::group_read);
       },
       70, [](const fs::path& dir, const fs::path&) { EXPECT_EQ(ReadBytes(dir / kName), "old"); }},
      {"link replaced, its target untouched",
       [](const fs::path& dir, const fs::path& outside) {
         // The target lies in the second folder, so that the folder under test still holds a
         // single name at the end.
         std::ofstream(outside / "target", std::ios::binary) << "target";
         fs::create_symlink(outside / "target", dir / kName);
       },
       0,
       [](const fs::path& dir, const fs::path& outside) {
         EXPECT_FALSE(fs::is_symlink(dir / kName));
         EXPECT_EQ(ReadBytes(outside / "target"), "target");
       }},
      {"folder of that name kept",
       [](const fs::path& dir, const fs::path&) { fs::create_directory(dir / kName); }, 75,
       [](const fs::path& dir, const fs::path&) { EXPECT_TRUE(fs::is_directory(dir / kName)); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing::TempDir dir, outside;
    c.before(dir.path(), outside.path());
    const std::string bytes = "%PDF-1.5 " + std::string(200000, 'x');
    if (c.failure == 0) {
      ReplaceFile(dir.path(), kName, bytes);
      EXPECT_EQ(ReadBytes(dir.path() / kName), bytes);
      // symlink_status looks at the entry itself; status would follow a link and report a regular
      // file.
      EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(dir.path() / kName)));
    } else {
      try {
        ReplaceFile(dir.path(), kName, bytes);
        // Reached only when nothing was thrown. The failure is not fatal, so the checks after the
        // branch still run.
        ADD_FAILURE() << "no failure";
      } catch (const PlatformFailure& failure) {
        EXPECT_EQ(failure.number, c.failure);
      }
    }
    if (c.after) c.after(dir.path(), outside.path());
    EXPECT_EQ(Names(dir.path()), std::vector<std::string>{kName});
  }
}

TEST(ReplaceFile, FolderThatCannotBeWrittenKeepsTheOldFile) {
  // Permission bits do not hold back the superuser, so the write would succeed and the test would
  // fail.
  if (::geteuid() == 0) GTEST_SKIP() << "the superuser may write into any folder";
  testing::TempDir dir;
  std::ofstream(dir.path() / kName, std::ios::binary) << "old";
  // Without the write bit the folder can be listed and entered, but no entry can be created,
  // renamed or removed in it.
  fs::permissions(dir.path(), fs::perms::owner_read | fs::perms::owner_exec);
  try {
    ReplaceFile(dir.path(), kName, "new");
    ADD_FAILURE() << "no failure";
  } catch (const PlatformFailure& failure) {
    EXPECT_EQ(failure.number, 70);
  }
  // Removing the entries later needs the write bit again.
  fs::permissions(dir.path(), fs::perms::owner_all);
  EXPECT_EQ(ReadBytes(dir.path() / kName), "old");
  EXPECT_EQ(Names(dir.path()), std::vector<std::string>{kName});
}

}  // namespace
}  // namespace zelvora
