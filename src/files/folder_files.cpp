#include "files/folder_files.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <thread>

#include "base/fd_write.h"
#include "files/internal/file_descriptor.h"
#include "files/replace_files.h"

namespace zelvora {
namespace {

namespace fs = std::filesystem;

// Files of a group at most, and groups written side by side: while some groups wait for their
// sync, others create or name their files. Measured on 10 000 files, 250 × 8 wrote them in 0.43 s,
// 500 × 6 in 0.47 s, 1000 × 4 in 0.50–0.54 s.
constexpr std::size_t kGroupSize = 250;
constexpr unsigned kMaxGroupsInFlight = 8;
// Descriptors left for everything else the program has open; the unnamed files of a group stay
// open until the group is synced.
constexpr rlim_t kSpareDescriptors = 64;

// One file of a group on its way: an open unnamed file, or a hidden temporary file.
struct Pending {
  std::size_t index = 0;
  int fd = -1;
  fs::path temporary;
};

std::string FileNameOf(const fs::path& file) {
  return file.filename().string();
}

// Whether the name is taken by anything, a dangling link included.
bool NameTaken(const fs::path& file) {
  struct stat info {};
  return ::lstat(file.c_str(), &info) == 0;
}

// Renames temporary to file; without replace only where file does not exist.
void RenameInPlace(const fs::path& temporary, const FolderFile& f, FolderFileResult& result) {
  int rc = 0;
  if (f.replace) {
    rc = ::rename(temporary.c_str(), f.file.c_str());
  } else {
    rc = ::renameat2(AT_FDCWD, temporary.c_str(), AT_FDCWD, f.file.c_str(), RENAME_NOREPLACE);
    // A file system without the flag: the names were checked before writing.
    if (rc != 0 && errno == EINVAL) rc = ::rename(temporary.c_str(), f.file.c_str());
  }
  if (rc == 0) return;
  const int err = errno;
  ::unlink(temporary.c_str());
  if (err == EEXIST) {
    result.exists = true;
  } else {
    result.failure = FailureFromErrno(err, "writing " + FileNameOf(f.file));
  }
}

// A file whose name appeared after it was written unnamed, with replace: written again the way
// ReplaceFile writes it.
void ReplaceLate(const FolderFile& f, FolderFileResult& result) {
  try {
    ReplaceWithTemporary(WriteTemporaryFile(f.file, f.bytes), f.file);
  } catch (const PlatformFailure& failure) {
    result.failure = failure;
  }
}

void LinkInPlace(int dirFd, const Pending& p, const FolderFile& f, FolderFileResult& result) {
  char path[32];
  std::snprintf(path, sizeof path, "/proc/self/fd/%d", p.fd);
  const std::string name = FileNameOf(f.file);
  if (::linkat(AT_FDCWD, path, dirFd, name.c_str(), AT_SYMLINK_FOLLOW) == 0) return;
  if (errno != EEXIST) {
    result.failure = FailureFromErrno(errno, "writing " + name);
  } else if (f.replace) {
    ReplaceLate(f, result);
  } else {
    result.exists = true;
  }
}

// Whether the folder makes unnamed files.
bool MakesUnnamedFiles(int dirFd) {
  const int fd = ::openat(dirFd, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
  if (fd < 0) return !(errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL);
  ::close(fd);
  return true;
}

// One file of a group up to its sync: an unnamed file written and left open, or a hidden
// temporary file written; or its failure.
Pending WriteUnsynced(int dirFd, bool unnamed, std::size_t index, const FolderFile& f,
                      FolderFileResult& result) {
  Pending p{index, -1, {}};
  if (unnamed && !(f.replace && NameTaken(f.file))) {
    // The kernel gives the new file 0666 less the umask, as a created file gets.
    p.fd = ::openat(dirFd, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    if (p.fd < 0) {
      result.failure = FailureFromErrno(errno, "creating " + FileNameOf(f.file));
    } else if (!WriteAllBytes(p.fd, f.bytes)) {
      result.failure = FailureFromErrno(errno, "writing " + FileNameOf(f.file));
      ::close(p.fd);
      p.fd = -1;
    }
    return p;
  }
  try {
    p.temporary = WriteUnsyncedTemporaryFile(f.file, f.bytes);
  } catch (const PlatformFailure& failure) {
    result.failure = failure;
  }
  return p;
}

}  // namespace

// What every group shares: the open folder (or why it could not be opened) and the way. The
// open descriptor limit is raised to the hard limit while the folder is written, so that several
// groups of open unnamed files fit; the old limit is back afterwards.
struct FolderWriter::Folder {
  FileDescriptor fd;
  std::optional<PlatformFailure> failure;
  bool unnamed = false;
  rlim_t descriptors = 1024;  // the limit while writing

  explicit Folder(int openedFd) : fd(openedFd) {
    if (::getrlimit(RLIMIT_NOFILE, &oldLimit_) != 0) return;
    descriptors = oldLimit_.rlim_cur;
    rlimit raised = oldLimit_;
    raised.rlim_cur = oldLimit_.rlim_max;
    if (raised.rlim_cur > oldLimit_.rlim_cur && ::setrlimit(RLIMIT_NOFILE, &raised) == 0) {
      raisedLimit_ = true;
      descriptors = raised.rlim_cur;
    }
  }
  ~Folder() {
    if (raisedLimit_) ::setrlimit(RLIMIT_NOFILE, &oldLimit_);
  }
  Folder(const Folder&) = delete;
  Folder& operator=(const Folder&) = delete;

 private:
  rlimit oldLimit_{};
  bool raisedLimit_ = false;
};

struct FolderWriter::Group {
  std::vector<FolderFile> files;
  std::vector<FolderFileResult> results;
};

// Writes one group: every file unnamed or under a hidden name, one sync, then the names.
void FolderWriter::WriteGroup(const Folder& folder, Group& g) {
  const int dirFd = folder.fd.get();
  std::vector<Pending> pending;
  pending.reserve(g.files.size());
  for (std::size_t i = 0; i < g.files.size(); ++i) {
    Pending p = WriteUnsynced(dirFd, folder.unnamed, i, g.files[i], g.results[i]);
    if (!g.results[i].failure) pending.push_back(std::move(p));
  }
  // Every byte of the group on the disk before any name points at it.
  const bool synced = pending.empty() || ::syncfs(dirFd) == 0;
  const int syncError = errno;
  for (const Pending& p : pending) {
    const FolderFile& f = g.files[p.index];
    FolderFileResult& result = g.results[p.index];
    if (!synced) {
      result.failure = FailureFromErrno(syncError, "writing " + FileNameOf(f.file));
      if (!p.temporary.empty()) ::unlink(p.temporary.c_str());
    } else if (p.fd >= 0) {
      LinkInPlace(dirFd, p, f, result);
    } else {
      RenameInPlace(p.temporary, f, result);
    }
    if (p.fd >= 0) ::close(p.fd);
  }
  g.files.clear();
  g.files.shrink_to_fit();
}

FolderWriter::FolderWriter(const fs::path& dir, NewFileWay way) {
  auto folder = std::make_shared<Folder>(::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (folder->fd.get() < 0) {
    folder->failure = FailureFromErrno(errno, "writing " + dir.string());
  } else {
    folder->unnamed =
        way == NewFileWay::kUnnamedWhereTheFolderHasThem && MakesUnnamedFiles(folder->fd.get());
  }
  const rlim_t perGroup = folder->descriptors > kSpareDescriptors
                              ? (folder->descriptors - kSpareDescriptors) / kMaxGroupsInFlight
                              : 1;
  groupSize_ = std::clamp<std::size_t>(static_cast<std::size_t>(perGroup), 1, kGroupSize);
  folder_ = std::move(folder);
}

FolderWriter::~FolderWriter() {
  for (std::future<void>& f : inFlight_) f.wait();
}

void FolderWriter::Add(FolderFile file) {
  filling_.push_back(std::move(file));
  if (filling_.size() >= groupSize_) Launch();
}

void FolderWriter::Launch() {
  if (filling_.empty()) return;
  auto group = std::make_unique<Group>();
  group->files = std::move(filling_);
  filling_.clear();
  group->results.resize(group->files.size());
  if (folder_->failure) {
    for (FolderFileResult& r : group->results) r.failure = folder_->failure;
    groups_.push_back(std::move(group));
    return;
  }
  const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
  while (inFlight_.size() >= std::min(kMaxGroupsInFlight, cores)) {
    inFlight_.front().get();
    inFlight_.pop_front();
  }
  inFlight_.push_back(std::async(std::launch::async,
                                 [folder = folder_, g = group.get()] { WriteGroup(*folder, *g); }));
  groups_.push_back(std::move(group));
}

std::vector<FolderFileResult> FolderWriter::TakeDone() {
  std::vector<FolderFileResult> results;
  for (std::size_t done = groups_.size() - inFlight_.size(); done > 0; --done) {
    results.insert(results.end(), groups_.front()->results.begin(), groups_.front()->results.end());
    groups_.pop_front();
  }
  return results;
}

std::vector<FolderFileResult> FolderWriter::Finish() {
  Launch();
  for (; !inFlight_.empty(); inFlight_.pop_front()) inFlight_.front().get();
  std::vector<FolderFileResult> results = TakeDone();
  // The new names durable; a folder that cannot be synced changes nothing about them.
  if (!folder_->failure) ::fsync(folder_->fd.get());
  return results;
}

std::vector<FolderFileResult> WriteFolderFiles(const fs::path& dir,
                                               const std::vector<FolderFile>& files,
                                               NewFileWay way) {
  FolderWriter writer(dir, way);
  for (const FolderFile& f : files) writer.Add(f);
  return writer.Finish();
}

}  // namespace zelvora
