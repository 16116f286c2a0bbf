// Runs a piece of a test in a child process: as the unprivileged user "nobody" (for permission
// failures, since these tests may run as root), with a file size limit (for a full disk), or to
// be killed half way. The child reports back through its exit status.
#pragma once

#include <grp.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <optional>

#include "base/program_end.h"

namespace zelvora::testing {

constexpr int kNoFailure = 0;
constexpr int kCannotDropPrivileges = 200;
constexpr int kOtherException = 201;
constexpr uid_t kNobody = 65534;

// How a child ended: its exit status, or the signal that killed it.
struct ChildEnd {
  std::optional<int> status;
  std::optional<int> signal;
};

// Runs body in a child; the child exits with body's result, with the failure number of a
// PlatformFailure that body throws, or with kOtherException.
inline ChildEnd RunInChild(const std::function<void()>& prepare, const std::function<int()>& body) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    prepare();
    int result = kOtherException;
    try {
      result = body();
    } catch (const PlatformFailure& failure) {
      result = failure.number;
    } catch (...) {
    }
    ::_exit(result);
  }
  int wstatus = 0;
  if (pid < 0 || ::waitpid(pid, &wstatus, 0) != pid) return {};
  if (WIFEXITED(wstatus)) return {WEXITSTATUS(wstatus), std::nullopt};
  if (WIFSIGNALED(wstatus)) return {std::nullopt, WTERMSIG(wstatus)};
  return {};
}

// Drops to the user nobody in the child, when the test runs as root.
inline void BecomeNobody() {
  if (::geteuid() != 0) return;
  if (::setgroups(0, nullptr) != 0 || ::setresgid(kNobody, kNobody, kNobody) != 0 ||
      ::setresuid(kNobody, kNobody, kNobody) != 0) {
    ::_exit(kCannotDropPrivileges);
  }
}

// Limits the size of files the child may write; writing beyond it fails like a full disk.
inline std::function<void()> FileSizeLimit(rlim_t bytes) {
  return [bytes] {
    ::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{bytes, bytes};
    ::setrlimit(RLIMIT_FSIZE, &limit);
  };
}

}  // namespace zelvora::testing
