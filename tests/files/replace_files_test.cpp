// Replacing files through a temporary file: links replaced, never written through; pipes and
// devices refused without waiting; a group of files replaced only when all are written; stale
// temporary files of killed runs removed at start.
#include "files/replace_files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <utime.h>

#include <ctime>

#include "files/file_fixture.h"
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

TEST(ReplaceFile, LinkAtTheNameIsReplacedAndItsTargetKept) {
  TempDir outside;
  TempDir dir;
  WriteBytes(outside.path() / "target", "outside\n");
  ::chmod(outside.path().c_str(), 0755);
  fs::create_symlink(outside.path() / "target", dir.path() / "TOMPRENA.DRK");
  fs::create_symlink("/dev/full", dir.path() / "TOMPRENA.TXT");
  fs::create_symlink(dir.path() / "GONE", dir.path() / "TOMPRENA.PNG");
  for (const char* name : {"TOMPRENA.DRK", "TOMPRENA.TXT", "TOMPRENA.PNG"}) {
    ReplaceFile(dir.path() / name, "new\r\n");
    EXPECT_FALSE(fs::is_symlink(dir.path() / name)) << name;
    EXPECT_EQ(ReadBytes(dir.path() / name), "new\r\n") << name;
  }
  EXPECT_EQ(ReadBytes(outside.path() / "target"), "outside\n");
  EXPECT_EQ(NamesIn(outside.path()), std::vector<std::string>{"target"});
}

TEST(ReplaceFile, PipeDeviceFolderAndReadOnlyFileAreLeftAlone) {
  TempDir dir;
  const fs::path& d = dir.path();
  ASSERT_EQ(::mkfifo((d / "TOMPRENA.PNG").c_str(), 0644), 0);
  fs::create_directory(d / "TOMPRENA.DRK");
  WriteBytes(d / "TOMPRENA.TXT", "old\r\n");
  fs::permissions(d / "TOMPRENA.TXT", fs::perms::owner_read);
  const struct {
    fs::path file;
    int failure;
  } cases[] = {{d / "TOMPRENA.PNG", 75}, {d / "TOMPRENA.DRK", 75}, {d / "TOMPRENA.TXT", 70}};
  for (const auto& c : cases) {
    EXPECT_EQ(FailureNumberOf([&] { ReplaceFile(c.file, "new\r\n"); }), c.failure) << c.file;
  }
  EXPECT_TRUE(fs::is_fifo(d / "TOMPRENA.PNG"));
  EXPECT_TRUE(fs::is_directory(d / "TOMPRENA.DRK"));
  EXPECT_EQ(ReadBytes(d / "TOMPRENA.TXT"), "old\r\n");
  EXPECT_EQ(NamesIn(d), (std::vector<std::string>{"TOMPRENA.DRK", "TOMPRENA.PNG", "TOMPRENA.TXT"}));
}

// The second file of the pair fails (a full disk, the refused name): the first stays old too.
TEST(ReplaceFiles, AFailureLeavesEveryOldFileAsItWas) {
  TempDir dir;
  const fs::path drk = dir.path() / "TOMPRENA.DRK";
  const fs::path txt = dir.path() / "TOMPRENA.TXT";
  const auto reset = [&] {
    WriteBytes(drk, "old report\r\n");
    WriteBytes(txt, "old text\r\n");
  };
  reset();
  const ChildEnd end = RunInChild(testing::FileSizeLimit(1000), [&] {
    ReplaceFiles({{drk, std::string(100, 'r')}, {txt, std::string(2000, 't')}});
    return testing::kNoFailure;
  });
  EXPECT_EQ(end.status, 61);
  EXPECT_EQ(ReadBytes(drk), "old report\r\n");
  EXPECT_EQ(ReadBytes(txt), "old text\r\n");
  EXPECT_EQ(NamesIn(dir.path()), (std::vector<std::string>{"TOMPRENA.DRK", "TOMPRENA.TXT"}));

  fs::remove(txt);
  fs::create_directory(txt);
  EXPECT_EQ(FailureNumberOf([&] { ReplaceFiles({{drk, "new"}, {txt, "new"}}); }), 75);
  EXPECT_EQ(ReadBytes(drk), "old report\r\n");
  EXPECT_EQ(NamesIn(dir.path()), (std::vector<std::string>{"TOMPRENA.DRK", "TOMPRENA.TXT"}));

  fs::remove(txt);
  ReplaceFiles({{drk, "new report"}, {txt, "new text"}});
  EXPECT_EQ(ReadBytes(drk), "new report");
  EXPECT_EQ(ReadBytes(txt), "new text");
}

TEST(TemporaryFiles, NamePattern) {
  const struct {
    const char* name;
    bool temporary;
  } cases[] = {
      {".ABC.DAT.a1B2c3", true},     {".TOMPRENA.DRK.XyZ019", true},
      {".ZELVORA.SAV.000000", true}, {".abc.dat.Qwerty", true},
      {"ABC.DAT.a1B2c3", false},     {".ABC.DAT", false},
      {".ABC.DAT.a1B2c", false},     {".ABC.DAT.a1B2c3d", false},
      {".ABC.DAT.a1-2c3", false},    {".NINECHARS.DAT.a1B2c3", false},
      {"..DAT.a1B2c3", false},       {".ABC.DATA.a1B2c3", false},
      {".profile", false},           {".ABC.a1B2c3", false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsTemporaryFileName(c.name), c.temporary) << c.name;

  // The names the writer makes fit the pattern.
  TempDir dir;
  const fs::path temporary = WriteTemporaryFile(dir.path() / "ABC.DAT", "x");
  EXPECT_TRUE(IsTemporaryFileName(temporary.filename().string())) << temporary;
}

TEST(TemporaryFiles, StaleOnesAreRemovedAtStart) {
  TempDir dir;
  TempDir outside;
  const fs::path& d = dir.path();
  const std::time_t start = std::time(nullptr);
  const auto age = [&](const fs::path& p, std::time_t when) {
    const timeval times[2] = {{when, 0}, {when, 0}};
    ASSERT_EQ(::lutimes(p.c_str(), times), 0) << p;
  };
  for (const char* name :
       {".ABC.DAT.a1B2c3", ".TOMPRENA.DRK.Zz0099", ".NEW.DAT.a1B2c3", ".profile", "ABC.DAT"}) {
    WriteBytes(d / name, "x");
    age(d / name, start - 3600);
  }
  age(d / ".NEW.DAT.a1B2c3", start + 5);  // being written by a run that started later
  WriteBytes(outside.path() / "kept", "x");
  fs::create_symlink(outside.path() / "kept", d / ".LNK.DAT.a1B2c3");
  age(d / ".LNK.DAT.a1B2c3", start - 3600);
  fs::create_directory(d / ".DIR.DAT.a1B2c3");

  RemoveStaleTemporaryFiles(d, start);
  EXPECT_EQ(NamesIn(d), (std::vector<std::string>{".DIR.DAT.a1B2c3", ".LNK.DAT.a1B2c3",
                                                  ".NEW.DAT.a1B2c3", ".profile", "ABC.DAT"}));
  EXPECT_TRUE(fs::exists(outside.path() / "kept"));
}

}  // namespace
}  // namespace zelvora
