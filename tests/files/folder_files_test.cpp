// Many files of one folder written at once, both ways (unnamed files linked into place, hidden
// temporary files renamed): new names written, existing names refused unless replaced, nothing
// hidden left behind.
#include "files/folder_files.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <algorithm>

#include "files/file_fixture.h"
#include "support/process_fixture.h"
#include "support/temp_dir.h"

namespace zelvora {
namespace {

namespace fs = std::filesystem;
using testing::NamesIn;
using testing::ReadBytes;
using testing::TempDir;
using testing::WriteBytes;

TEST(WriteFolderFiles, NewNamesWrittenExistingOnesRefusedUnlessReplaced) {
  const mode_t oldMask = ::umask(022);
  for (const NewFileWay way :
       {NewFileWay::kUnnamedWhereTheFolderHasThem, NewFileWay::kTemporaryNames}) {
    SCOPED_TRACE(way == NewFileWay::kTemporaryNames ? "temporary names" : "unnamed files");
    TempDir dir;
    const fs::path& d = dir.path();
    WriteBytes(d / "OLD.DAT", "old\r\n");
    WriteBytes(d / "LOCKED.DAT", "locked\r\n");
    fs::permissions(d / "LOCKED.DAT", fs::perms::owner_read);
    fs::create_symlink(d / "GONE", d / "LINK.DAT");
    // More files than one group, so that several syncs and groups are involved.
    std::vector<FolderFile> files;
    std::vector<std::string> expected = {"LINK.DAT", "LOCKED.DAT", "OLD.DAT"};
    for (int i = 0; i < 1100; ++i) {
      const std::string name = "N" + std::to_string(i) + ".DAT";
      files.push_back({d / name, "row " + std::to_string(i) + "\r\n", false});
      expected.push_back(name);
    }
    files.push_back({d / "OLD.DAT", "new\r\n", false});
    files.push_back({d / "LINK.DAT", "new\r\n", false});
    const std::vector<FolderFileResult> results = WriteFolderFiles(d, files, way);
    ASSERT_EQ(results.size(), files.size());
    // Each file with the mode the umask gives, though groups are written side by side.
    for (std::size_t i = 0; i < 1100; ++i) {
      ASSERT_TRUE(results[i].Written()) << files[i].file;
      ASSERT_EQ(ReadBytes(files[i].file), files[i].bytes);
      struct stat info {};
      ASSERT_EQ(::stat(files[i].file.c_str(), &info), 0);
      ASSERT_EQ(info.st_mode & 07777, 0644u) << files[i].file;
    }
    EXPECT_EQ(::umask(022), 022u);
    EXPECT_TRUE(results[1100].exists);
    EXPECT_FALSE(results[1100].failure);
    EXPECT_TRUE(results[1101].exists);
    EXPECT_EQ(ReadBytes(d / "OLD.DAT"), "old\r\n");
    EXPECT_TRUE(fs::is_symlink(d / "LINK.DAT"));

    // Replaced: the old file and the link give way, a read-only file is refused and kept.
    const std::vector<FolderFileResult> replaced =
        WriteFolderFiles(d,
                         {{d / "OLD.DAT", "new\r\n", true},
                          {d / "LINK.DAT", "link\r\n", true},
                          {d / "LOCKED.DAT", "new\r\n", true},
                          {d / "FRESH.DAT", "fresh\r\n", true}},
                         way);
    EXPECT_TRUE(replaced[0].Written());
    EXPECT_TRUE(replaced[1].Written());
    ASSERT_TRUE(replaced[2].failure);
    EXPECT_EQ(replaced[2].failure->number, 70);
    EXPECT_TRUE(replaced[3].Written());
    EXPECT_EQ(ReadBytes(d / "OLD.DAT"), "new\r\n");
    EXPECT_FALSE(fs::is_symlink(d / "LINK.DAT"));
    EXPECT_EQ(ReadBytes(d / "LINK.DAT"), "link\r\n");
    EXPECT_EQ(ReadBytes(d / "LOCKED.DAT"), "locked\r\n");
    EXPECT_EQ(ReadBytes(d / "FRESH.DAT"), "fresh\r\n");
    expected.push_back("FRESH.DAT");
    std::sort(expected.begin(), expected.end());
    // No hidden file is left beside them.
    EXPECT_EQ(NamesIn(d), expected);
  }
  ::umask(oldMask);
}

// Under a low hard limit of open files the groups get small, and every file is still written;
// the limit of the process is the same afterwards.
TEST(WriteFolderFiles, ALowLimitOfOpenFilesMakesSmallGroups) {
  TempDir dir;
  const fs::path& d = dir.path();
  std::vector<FolderFile> files;
  for (int i = 0; i < 300; ++i) {
    files.push_back({d / ("F" + std::to_string(i) + ".DAT"), std::to_string(i) + "\r\n", false});
  }
  const testing::ChildEnd end = testing::RunInChild(
      [] {
        const rlimit low{100, 100};
        ::setrlimit(RLIMIT_NOFILE, &low);
      },
      [&] {
        const std::vector<FolderFileResult> results = WriteFolderFiles(d, files);
        if (!std::all_of(results.begin(), results.end(),
                         [](const FolderFileResult& r) { return r.Written(); }))
          return 1;
        rlimit after{};
        ::getrlimit(RLIMIT_NOFILE, &after);
        return after.rlim_cur == 100 ? 0 : 2;
      });
  EXPECT_FALSE(end.signal);
  EXPECT_EQ(end.status, 0);
  for (const FolderFile& f : files) EXPECT_EQ(ReadBytes(f.file), f.bytes) << f.file;
}

// Without /proc the unnamed files are linked through their descriptors; a process without
// CAP_DAC_READ_SEARCH (nobody) cannot do that either and writes them under hidden names. Both:
// every file written, nothing hidden left.
TEST(FolderWriter, WithoutProcEveryFileIsWritten) {
  for (const bool asNobody : {false, true}) {
    SCOPED_TRACE(asNobody ? "as nobody" : "as the test's user");
    TempDir dir;
    const fs::path& d = dir.path();
    fs::permissions(d, fs::perms::all);
    std::vector<FolderFile> files;
    for (int i = 0; i < 40; ++i) {
      files.push_back({d / ("P" + std::to_string(i) + ".DAT"), std::to_string(i) + "\r\n", false});
    }
    const testing::ChildEnd end = testing::RunInChild(
        [asNobody] {
          if (asNobody) testing::BecomeNobody();
        },
        [&] {
          FolderWriter writer(d, NewFileWay::kUnnamedWhereTheFolderHasThem, "/nonexistent/fd");
          for (const FolderFile& f : files) writer.Add(f);
          const std::vector<FolderFileResult> results = writer.Finish();
          return std::all_of(results.begin(), results.end(),
                             [](const FolderFileResult& r) { return r.Written(); })
                     ? 0
                     : 1;
        });
    EXPECT_FALSE(end.signal);
    EXPECT_EQ(end.status, 0);
    for (const FolderFile& f : files) EXPECT_EQ(ReadBytes(f.file), f.bytes) << f.file;
    EXPECT_EQ(NamesIn(d).size(), files.size());
  }
}

// Descriptors taken by something else after the writer has planned its groups: a file that finds
// none puts its group's files in place first, and no file fails.
TEST(FolderWriter, DescriptorsGoneMeanwhileFailNoFile) {
#ifdef ZELVORA_SANITIZED_BUILD
  // UBSan's vptr check reads memory through a pipe; with no descriptor left it takes a thread's
  // own state for an object of the wrong type (seen in one of six sanitizer runs).
  GTEST_SKIP() << "the sanitizers need descriptors this test takes";
#endif
  TempDir dir;
  const fs::path& d = dir.path();
  std::vector<FolderFile> files;
  for (int i = 0; i < 300; ++i) {
    files.push_back({d / ("G" + std::to_string(i) + ".DAT"), std::to_string(i) + "\r\n", false});
  }
  const testing::ChildEnd end = testing::RunInChild(
      [] {
        const rlimit low{200, 200};
        ::setrlimit(RLIMIT_NOFILE, &low);
      },
      [&] {
        FolderWriter writer(d);
        // All but three descriptors taken: groups planned for dozens of open files get three.
        std::vector<int> taken;
        for (int fd; (fd = ::dup(0)) >= 0;) taken.push_back(fd);
        for (int i = 0; i < 3; ++i) {
          ::close(taken.back());
          taken.pop_back();
        }
        for (const FolderFile& f : files) writer.Add(f);
        const std::vector<FolderFileResult> results = writer.Finish();
        return std::all_of(results.begin(), results.end(),
                           [](const FolderFileResult& r) { return r.Written(); })
                   ? 0
                   : 1;
      });
  EXPECT_FALSE(end.signal);
  EXPECT_EQ(end.status, 0);
  for (const FolderFile& f : files) EXPECT_EQ(ReadBytes(f.file), f.bytes) << f.file;
  EXPECT_EQ(NamesIn(d).size(), files.size());
}

}  // namespace
}  // namespace zelvora
