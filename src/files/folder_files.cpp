#include "files/folder_files.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <ctime>
#include <exception>
#include <thread>

#include "base/fd_write.h"
#include "base/file_check_result.h"
#include "files/file_check.h"
#include "files/hidden_file_table.h"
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
// Descriptors left for everything else the program has open (at most this many, at most a
// quarter of those free); the unnamed files of a group stay open until the group is synced, and
// each group opens two more now and then (a hidden file, the folder to sync it).
constexpr std::size_t kSpareDescriptors = 64;
constexpr std::size_t kPassingDescriptors = 2;
// A group of fewer files than this is not worth one more group in flight.
constexpr std::size_t kSmallGroup = 32;
// A file that finds no free descriptor (the other groups hold them) tries again this often,
// 10 ms apart.
constexpr int kDescriptorAttempts = 500;

// How an unnamed file gets its name: through the /proc link of its descriptor, through the
// descriptor itself (AT_EMPTY_PATH, which needs CAP_DAC_READ_SEARCH), or not at all (written
// again under a hidden name).
enum LinkWay : int { kThroughProc, kThroughDescriptor, kNoLink };

// Descriptors open now, counted up to the limit (for a limit of up to 4096; above it they are
// taken to be few).
std::size_t OpenDescriptors(rlim_t limit) {
  const int last = static_cast<int>(std::min<rlim_t>(limit, 4096));
  std::size_t open = 0;
  for (int fd = 0; fd < last; ++fd) {
    if (::fcntl(fd, F_GETFD) != -1) ++open;
  }
  return open;
}

// Groups in flight and files a group for free descriptors: eight of 250 where there are enough;
// fewer and smaller groups under a low limit, one file at a time at the least.
struct Lanes {
  std::size_t groups = 1;
  std::size_t files = 1;
};
Lanes LanesFor(std::size_t free, unsigned cores) {
  const std::size_t spare = std::min(kSpareDescriptors, free / 4);
  const std::size_t usable = free - spare;
  Lanes lanes;
  lanes.groups = std::clamp<std::size_t>(usable / (kSmallGroup + kPassingDescriptors), 1,
                                         std::min<std::size_t>(kMaxGroupsInFlight, cores));
  const std::size_t perGroup = usable / lanes.groups;
  lanes.files = std::clamp<std::size_t>(
      perGroup > kPassingDescriptors ? perGroup - kPassingDescriptors : 1, 1, kGroupSize);
  return lanes;
}

bool OutOfDescriptors(const FolderFileResult& result) {
  return result.failure && result.failure->number == FailureNumber::TooManyFiles;
}

std::string FileNameOf(const fs::path& file) {
  return file.filename().string();
}

// Whether the folder makes unnamed files.
bool MakesUnnamedFiles(int dirFd) {
  const int fd = ::openat(dirFd, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
  if (fd < 0) return !(errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL);
  ::close(fd);
  return true;
}

// Whether procFds holds the links of this process's descriptors (no /proc in a chroot or a
// small container): the link of dirFd there is the folder.
bool ProcLinksDescriptors(const std::string& procFds, int dirFd) {
  struct stat viaProc {};
  struct stat direct {};
  const std::string link = procFds + "/" + std::to_string(dirFd);
  return ::stat(link.c_str(), &viaProc) == 0 && ::fstat(dirFd, &direct) == 0 &&
         viaProc.st_dev == direct.st_dev && viaProc.st_ino == direct.st_ino;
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
  std::string procFds;        // the folder of the process's descriptor links
  mutable std::atomic<int> linkWay{kThroughProc};
  std::size_t groupsInFlight = 1;
  std::unique_ptr<HiddenFileTable> hidden;  // slot: lane × files a group + index in the group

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
  std::size_t firstSlot = 0;  // of the folder's hidden file table
  std::exception_ptr thrown;  // what writing the group threw
};

// One file of a group on its way: an open unnamed file, or a hidden temporary file.
struct FolderWriter::Pending {
  std::size_t index = 0;
  int fd = -1;
  fs::path temporary;
  bool replaces = false;  // the unnamed file replaces an existing name
};

namespace {

// A hidden temporary file of f written in the slot, synced or not; empty with the failure in
// result, or when the program is ending.
fs::path WriteHidden(HiddenFileTable& hidden, std::size_t slot, const FolderFile& f, bool sync,
                     FolderFileResult& result) {
  if (!hidden.BeginMaking(slot)) {
    result.failure = FailureFromErrno(EINTR, "writing " + FileNameOf(f.file));
    return {};
  }
  try {
    fs::path temporary =
        sync ? WriteTemporaryFile(f.file, f.bytes) : WriteUnsyncedTemporaryFile(f.file, f.bytes);
    hidden.Made(slot, FileNameOf(temporary));
    return temporary;
  } catch (const PlatformFailure& failure) {
    hidden.Gone(slot);
    result.failure = failure;
  }
  return {};
}

// Renames temporary to file; without replace only where file does not exist.
void RenameInPlace(HiddenFileTable& hidden, std::size_t slot, const fs::path& temporary,
                   const FolderFile& f, FolderFileResult& result) {
  int rc = 0;
  if (f.replace) {
    rc = ::rename(temporary.c_str(), f.file.c_str());
  } else {
    rc = ::renameat2(AT_FDCWD, temporary.c_str(), AT_FDCWD, f.file.c_str(), RENAME_NOREPLACE);
    // A file system without the flag: the names were checked before writing.
    if (rc != 0 && errno == EINVAL) rc = ::rename(temporary.c_str(), f.file.c_str());
  }
  const int err = errno;
  if (rc != 0) ::unlink(temporary.c_str());
  hidden.Gone(slot);
  if (rc == 0) return;
  if (err == EEXIST) {
    result.exists = true;
  } else {
    result.failure = FailureFromErrno(err, "writing " + FileNameOf(f.file));
  }
}

// A file written again the way ReplaceFile writes it (synced hidden file, renamed, folder
// synced): one whose name appeared after it was written unnamed, with replace, or one whose
// unnamed file cannot be linked.
void WriteAgainHidden(HiddenFileTable& hidden, std::size_t slot, const FolderFile& f,
                      FolderFileResult& result) {
  const fs::path temporary = WriteHidden(hidden, slot, f, true, result);
  if (temporary.empty()) return;
  RenameInPlace(hidden, slot, temporary, f, result);
  if (!result.failure && !result.exists) SyncFolder(f.file.parent_path());
}

// Links the unnamed file of fd to name: -1 with errno on failure. A way that the process cannot
// use (no /proc, no CAP_DAC_READ_SEARCH) gives way to the next for this and every later file.
int Link(const std::string& procFds, std::atomic<int>& linkWay, int fd, int dirFd,
         const std::string& name) {
  for (;;) {
    const int way = linkWay.load();
    int rc = -1;
    if (way == kThroughProc) {
      const std::string path = procFds + "/" + std::to_string(fd);
      rc = ::linkat(AT_FDCWD, path.c_str(), dirFd, name.c_str(), AT_SYMLINK_FOLLOW);
    } else if (way == kThroughDescriptor) {
      rc = ::linkat(fd, "", dirFd, name.c_str(), AT_EMPTY_PATH);
    } else {
      errno = ENOENT;
      return -1;
    }
    if (rc == 0 || (errno != ENOENT && errno != EPERM)) return rc;
    // The folder itself still there: it is the way that failed.
    struct stat info {};
    if (::fstat(dirFd, &info) != 0 || info.st_nlink == 0) return rc;
    int expected = way;
    linkWay.compare_exchange_strong(expected, way + 1);
  }
}

}  // namespace

// An unnamed file, synced, put over an existing name: linked to a hidden name and at once renamed
// over it, so that a hidden name stands only for that moment (a kill -9 leaves one a group at
// most). Where it cannot be linked, written again the hidden way.
void FolderWriter::ReplaceWithUnnamed(const Folder& folder, std::size_t slot, int fd,
                                      const FolderFile& f, FolderFileResult& result) {
  static std::atomic<unsigned long> made{0};
  const std::string name = FileNameOf(f.file);
  for (int attempt = 0; attempt < 3; ++attempt) {
    if (!folder.hidden->BeginMaking(slot)) {
      result.failure = FailureFromErrno(EINTR, "writing " + name);
      return;
    }
    // Six letters or digits of a count of this process: no two alike.
    static constexpr char kDigits[] =
        "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    std::string suffix(6, '0');
    for (unsigned long n = made++, i = 0; i < suffix.size(); ++i, n /= 62)
      suffix[i] = kDigits[n % 62];
    const std::string hidden = TemporaryFileName(name, ::getpid(), suffix);
    if (Link(folder.procFds, folder.linkWay, fd, folder.fd.get(), hidden) != 0) {
      const int err = errno;
      folder.hidden->Gone(slot);
      if (err == EEXIST) continue;
      if (folder.linkWay.load() == kNoLink) {
        WriteAgainHidden(*folder.hidden, slot, f, result);
      } else {
        result.failure = FailureFromErrno(err, "writing " + name);
      }
      return;
    }
    folder.hidden->Made(slot, hidden);
    const int rc = ::renameat(folder.fd.get(), hidden.c_str(), folder.fd.get(), name.c_str());
    const int err = errno;
    if (rc != 0) ::unlinkat(folder.fd.get(), hidden.c_str(), 0);
    folder.hidden->Gone(slot);
    if (rc != 0) result.failure = FailureFromErrno(err, "writing " + name);
    return;
  }
  result.failure = FailureFromErrno(EEXIST, "writing " + name);
}

// Puts every pending file of the group at its name: one sync for all, then the links and renames;
// every unnamed file closed.
void FolderWriter::PutInPlace(const Folder& folder, Group& g, std::vector<Pending>& pending) {
  const int dirFd = folder.fd.get();
  // Every byte of the group on the disk before any name points at it.
  const bool synced = pending.empty() || ::syncfs(dirFd) == 0;
  const int syncError = errno;
  for (const Pending& p : pending) {
    const FolderFile& f = g.files[p.index];
    FolderFileResult& result = g.results[p.index];
    const std::size_t slot = g.firstSlot + p.index;
    const std::string name = FileNameOf(f.file);
    if (!synced) {
      result.failure = FailureFromErrno(syncError, "writing " + name);
      if (!p.temporary.empty()) ::unlink(p.temporary.c_str());
      folder.hidden->Gone(slot);
    } else if (p.fd < 0) {
      RenameInPlace(*folder.hidden, slot, p.temporary, f, result);
    } else if (p.replaces) {
      ReplaceWithUnnamed(folder, slot, p.fd, f, result);
    } else if (Link(folder.procFds, folder.linkWay, p.fd, dirFd, name) == 0) {
    } else if (errno == EEXIST) {
      if (f.replace) {
        WriteAgainHidden(*folder.hidden, slot, f, result);
      } else {
        result.exists = true;
      }
    } else if (folder.linkWay.load() == kNoLink) {
      WriteAgainHidden(*folder.hidden, slot, f, result);
    } else {
      result.failure = FailureFromErrno(errno, "writing " + name);
    }
    if (p.fd >= 0) ::close(p.fd);
  }
  pending.clear();
}

// One file of a group up to its sync: an unnamed file written and left open, or a hidden
// temporary file written; or its failure.
FolderWriter::Pending FolderWriter::WriteUnsynced(const Folder& folder, std::size_t slot,
                                                  std::size_t index, const FolderFile& f,
                                                  FolderFileResult& result) {
  Pending p{index, -1, {}, false};
  if (folder.unnamed && folder.linkWay.load() != kNoLink) {
    const std::string name = FileNameOf(f.file);
    std::optional<mode_t> mode;
    struct stat info {};
    if (f.replace && ::lstat(f.file.c_str(), &info) == 0) {
      // What ReplaceFile refuses: a directory, pipe or device (75), a read-only file (70). The
      // new file gets the mode of the regular file it replaces.
      p.replaces = true;
      if (!S_ISLNK(info.st_mode) && !S_ISREG(info.st_mode)) {
        result.failure = FailureWithNumber(FailureNumber::PathFileAccessError, "creating " + name);
        return p;
      }
      if (S_ISREG(info.st_mode)) {
        if (BASFILETEST(f.file.parent_path(), name) == FileTestResult::ReadOnly) {
          result.failure = FailureWithNumber(FailureNumber::PermissionDenied, "creating " + name);
          return p;
        }
        mode = info.st_mode & 07777;
      }
    }
    // The kernel gives the new file 0666 less the umask, as a created file gets.
    p.fd = ::openat(folder.fd.get(), ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    if (p.fd < 0) {
      result.failure = FailureFromErrno(errno, "creating " + name);
    } else if ((mode && ::fchmod(p.fd, *mode) != 0) || !WriteAllBytes(p.fd, f.bytes)) {
      result.failure = FailureFromErrno(errno, "writing " + name);
      ::close(p.fd);
      p.fd = -1;
    }
    return p;
  }
  p.temporary = WriteHidden(*folder.hidden, slot, f, false, result);
  return p;
}

// Writes one group: every file unnamed or under a hidden name, one sync, then the names. A file
// that finds no free descriptor first puts the files before it in place (closing theirs), or,
// with none before it, waits for other groups to close theirs.
void FolderWriter::WriteGroup(const Folder& folder, Group& g) {
  std::vector<Pending> pending;
  pending.reserve(g.files.size());
  for (std::size_t i = 0; i < g.files.size(); ++i) {
    Pending p;
    for (int attempt = 0;; ++attempt) {
      p = WriteUnsynced(folder, g.firstSlot + i, i, g.files[i], g.results[i]);
      if (!OutOfDescriptors(g.results[i]) || attempt == kDescriptorAttempts) break;
      g.results[i].failure.reset();
      if (pending.empty()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
      } else {
        PutInPlace(folder, g, pending);
      }
    }
    if (!g.results[i].failure) pending.push_back(std::move(p));
  }
  PutInPlace(folder, g, pending);
  g.files.clear();
  g.files.shrink_to_fit();
}

FolderWriter::FolderWriter(const fs::path& dir, NewFileWay way, const std::string& procFds) {
  // What killed runs left, by the rule of the start-up: hidden files of this program whose
  // writer has ended, unchanged for five minutes.
  RemoveStaleTemporaryFiles(dir, static_cast<long long>(std::time(nullptr)));
  auto folder = std::make_shared<Folder>(::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  folder->procFds = procFds;
  if (folder->fd.get() < 0) {
    folder->failure = FailureFromErrno(errno, "writing " + dir.string());
  } else {
    folder->unnamed =
        way == NewFileWay::kUnnamedWhereTheFolderHasThem && MakesUnnamedFiles(folder->fd.get());
    if (!ProcLinksDescriptors(procFds, folder->fd.get())) folder->linkWay = kThroughDescriptor;
  }
  const std::size_t open = OpenDescriptors(folder->descriptors);
  const std::size_t free =
      folder->descriptors > open ? static_cast<std::size_t>(folder->descriptors) - open : 1;
  const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
  Lanes lanes = LanesFor(free, cores);
  // Too few descriptors to hold a useful group of unnamed files open until its sync: hidden
  // files, each closed once written, in full groups (under `ulimit -n 8` one sync for 250 files
  // instead of one for each).
  if (folder->unnamed && lanes.files < kSmallGroup) {
    folder->unnamed = false;
    lanes.files = kGroupSize;
    lanes.groups = std::clamp<std::size_t>(
        (free - std::min(kSpareDescriptors, free / 4)) / kPassingDescriptors, 1,
        std::min<std::size_t>(kMaxGroupsInFlight, cores));
  }
  folder->groupsInFlight = lanes.groups;
  folder->hidden = std::make_unique<HiddenFileTable>(folder->fd.get(), lanes.groups * lanes.files);
  groupSize_ = lanes.files;
  folder_ = std::move(folder);
}

FolderWriter::~FolderWriter() {
  for (std::thread& t : inFlight_) t.join();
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
  const std::size_t lanes = folder_->groupsInFlight;
  while (inFlight_.size() >= lanes) JoinFirst();
  // Groups end in the order they started, so the lane of the group started lanes before this
  // one is free.
  group->firstSlot = (launched_++ % lanes) * groupSize_;
  // The signal handlers run on this thread, which makes no hidden files.
  const EndingSignalsBlocked blocked;
  // A thread of its own, not std::async: libstdc++'s async state starts its thread from its
  // constructor, which the sanitizers' vptr check reports now and then as a call on an object
  // of the wrong type.
  inFlight_.emplace_back([folder = folder_, g = group.get()] {
    try {
      WriteGroup(*folder, *g);
    } catch (...) {
      g->thrown = std::current_exception();
    }
  });
  groups_.push_back(std::move(group));
}

// Waits for the oldest group in flight; what its thread threw is thrown here.
void FolderWriter::JoinFirst() {
  inFlight_.front().join();
  inFlight_.pop_front();
  const Group& g = *groups_[groups_.size() - inFlight_.size() - 1];
  if (g.thrown) std::rethrow_exception(g.thrown);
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
  while (!inFlight_.empty()) JoinFirst();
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
