/*
 * Checks the code BASFILETEST returns for a name looked up in a folder, from -1 for a writable
 * regular file to 99 for an empty or overlong name. One test fills a temporary folder with each
 * kind of file and runs a table of names against it. The other checks that asking neither alters
 * nor creates a file.
 */
#include "files/file_check.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <string>

#include "support/temp_dir.h"

namespace zelvora {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;

void MakeFile(const fs::path& path,
              fs::perms perms = fs::perms::owner_read | fs::perms::owner_write |
                                fs::perms::group_read | fs::perms::others_read) {
  std::ofstream(path) << "x\r\n";
  // Set only after writing, since a file without owner write could not be opened for output; this
  // also overrides the umask.
  fs::permissions(path, perms);
}

TEST(BasFileTest, EachKindOfFile) {
  TempDir dir;
  const fs::path& d = dir.path();
  MakeFile(d / "PLAIN.DAT");
  MakeFile(d / "RO.DAT", fs::perms::owner_read | fs::perms::group_read);
  MakeFile(d / ".HIDDEN.DAT");
  MakeFile(d / ".HIDDENRO.DAT", fs::perms::owner_read);
  fs::create_directory(d / "SUB.DAT");
  ASSERT_EQ(::mkfifo((d / "PIPE.DAT").c_str(), 0644), 0);
  fs::create_symlink(d / "PLAIN.DAT", d / "LINK.DAT");
  fs::create_symlink(d / "GONE.DAT", d / "DANGLING.DAT");
  MakeFile(d / "SUB.DAT" / "INNER.DAT");

  // The last name is 11 bytes with a NUL after PLAIN.DAT: cut at the NUL it would give -1, so 4
  // shows the whole name counts.
  const struct {
    std::string name;
    int code;
  } cases[] = {
      {"", 99},
      {std::string(128, 'A'), 99},
      {std::string(127, 'A'), 4},  // asked, but no such file
      {"MISSING.DAT", 4},
      {"NODIR/X.DAT", 4},
      {"PLAIN.DAT", -1},
      {"RO.DAT", 1},
      {".HIDDEN.DAT", 2},
      {".HIDDENRO.DAT", 2},  // hidden is tested before read-only
      {"PIPE.DAT", 2},
      {"SUB.DAT", 3},
      {"SUB.DAT/INNER.DAT", -1},
      {"LINK.DAT", -1},
      {"DANGLING.DAT", 4},
      {"/dev/null", 2},
      {std::string("PLAIN.DAT\0X", 11), 4},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(BASFILETEST(d, c.name), c.code) << c.name;
  }
}

TEST(BasFileTest, ChangesNothing) {
  TempDir dir;
  MakeFile(dir.path() / "RO.DAT", fs::perms::owner_read);
  EXPECT_EQ(BASFILETEST(dir.path(), "RO.DAT"), 1);
  EXPECT_EQ(fs::status(dir.path() / "RO.DAT").permissions(), fs::perms::owner_read);
  // Still the three bytes x, CR, LF from MakeFile, so the check did not truncate it.
  EXPECT_EQ(fs::file_size(dir.path() / "RO.DAT"), 3u);
  EXPECT_EQ(BASFILETEST(dir.path(), "NEW.DAT"), 4);
  EXPECT_FALSE(fs::exists(dir.path() / "NEW.DAT"));
}

}  // namespace
}  // namespace zelvora
