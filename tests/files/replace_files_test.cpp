// Replacing files through a temporary file: links replaced, never written through; pipes and
// devices refused without waiting; a group of files replaced only when all are written; stale
// temporary files of killed runs removed at start.
#include "files/replace_files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>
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
      {".ABC.DAT.~zelvora-12-a1B2c3", true},
      {".TOMPRENA.DRK.~zelvora-4194304-XyZ019", true},
      {".ZELVORA.SAV.~zelvora-1-000000", true},
      {".abc.dat.~zelvora-77-Qwerty", true},
      {".roman-herbst.png.~zelvora-77-Qwerty", true},
      // Names a person gives files, some of them the old pattern: never the program's.
      {".ABC.DAT.a1B2c3", false},
      {".TOMPRENA.DAT.backup", false},
      {".NOTES.TXT.abc123", false},
      {".thesis.doc.backup", false},
      {".ssh.key.000001", false},
      {".BUDGET.XLS.2024Q1", false},
      {".ZELVORA.SAV.keepme", false},
      // Near misses of the pattern.
      {"ABC.DAT.~zelvora-12-a1B2c3", false},
      {".ABC.DOC.~zelvora-12-a1B2c3", false},
      {".ABC.DAT.~zelvora-12-a1B2c", false},
      {".ABC.DAT.~zelvora-12-a1B2c3d", false},
      {".ABC.DAT.~zelvora-1x-a1B2c3", false},
      {".ABC.DAT.~zelvora--a1B2c3", false},
      {".ABC.DAT.~zelvora-12-a1-2c3", false},
      {"..~zelvora-12-a1B2c3", false},
      {".profile", false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsTemporaryFileName(c.name), c.temporary) << c.name;
  const std::optional<TemporaryFile> parsed = ParseTemporaryFileName(".ABC.DAT.~zelvora-12-a1B2c3");
  ASSERT_TRUE(parsed);
  EXPECT_EQ(parsed->file, "ABC.DAT");
  EXPECT_EQ(parsed->pid, 12);

  // The names the writer makes fit the pattern and name this process.
  TempDir dir;
  const fs::path temporary = WriteTemporaryFile(dir.path() / "ABC.DAT", "x");
  const std::optional<TemporaryFile> made = ParseTemporaryFileName(temporary.filename().string());
  ASSERT_TRUE(made) << temporary;
  EXPECT_EQ(made->file, "ABC.DAT");
  EXPECT_EQ(made->pid, ::getpid());
}

// A killed run's temporary files go at a later start: only the program's own, only once their
// writer has ended and they are five minutes old, only regular files; never an emergency copy.
TEST(TemporaryFiles, StaleOnesAreRemovedAtStart) {
  TempDir dir;
  TempDir outside;
  const fs::path& d = dir.path();
  const std::time_t now = std::time(nullptr);
  const auto age = [&](const fs::path& p, std::time_t when) {
    const timeval times[2] = {{when, 0}, {when, 0}};
    ASSERT_EQ(::lutimes(p.c_str(), times), 0) << p;
  };
  const std::string gone = ".~zelvora-999999999-a1B2c3";
  const std::string running = ".~zelvora-" + std::to_string(::getpid()) + "-a1B2c3";
  const std::vector<std::string> names = {
      ".ABC.DAT" + gone,     ".TOMPRENA.DRK" + gone, ".NEW.DAT" + gone, ".RUNS.DAT" + running,
      ".ZELVORA.SAV" + gone, ".TOMPRENA.DAT.backup", ".profile",        "ABC.DAT"};
  for (const std::string& name : names) {
    WriteBytes(d / name, "x");
    age(d / name, now - 3600);
  }
  age(d / (".NEW.DAT" + gone), now - 4 * 60);  // maybe still written from another machine
  WriteBytes(outside.path() / "kept", "x");
  fs::create_symlink(outside.path() / "kept", d / (".LNK.DAT" + gone));
  age(d / (".LNK.DAT" + gone), now - 3600);
  fs::create_directory(d / (".DIR.DAT" + gone));

  RemoveStaleTemporaryFiles(d, now);
  EXPECT_EQ(NamesIn(d),
            (std::vector<std::string>{".DIR.DAT" + gone, ".LNK.DAT" + gone, ".NEW.DAT" + gone,
                                      ".RUNS.DAT" + running, ".TOMPRENA.DAT.backup",
                                      ".ZELVORA.SAV" + gone, ".profile", "ABC.DAT"}));
  EXPECT_TRUE(fs::exists(outside.path() / "kept"));
}

}  // namespace
}  // namespace zelvora
