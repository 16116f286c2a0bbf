// The built program's import where it is hard on it: ended by a signal half way, in a folder with
// what killed runs left, under a low limit of open files and without /proc.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "e2e/tmux_session.h"
#include "support/command.h"

namespace zelvora::testing {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

std::string Quoted(const fs::path& p) {
  return "'" + p.string() + "'";
}

// A table of count rows F0.DAT ... named by title: the shipped example's values, as table
// --csv gives them.
std::string Table(int count, const std::string& title) {
  const CommandResult one = RunCommand(Quoted(ProgramPath()) + " table --csv " +
                                       Quoted(SourceDir() / "data" / "TOMPRENA.DAT"));
  const std::size_t rowStart = one.output.find("\r\n") + 2;
  const std::string header = one.output.substr(0, rowStart);
  // The values after the example's quoted title.
  const std::size_t values = one.output.find("\",", rowStart) + 1;
  const std::string rest = one.output.substr(values);
  std::string table = header;
  for (int i = 0; i < count; ++i) table += "F" + std::to_string(i) + ".DAT," + title + rest;
  return table;
}

void Write(const fs::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary) << bytes;
}

// The names in dir that begin with a dot (the hidden files), and the others.
struct Names {
  std::vector<std::string> hidden;
  std::vector<std::string> shown;
};
Names NamesIn(const fs::path& dir) {
  Names names;
  for (const fs::directory_entry& e : fs::directory_iterator(dir)) {
    const std::string name = e.path().filename().string();
    (name[0] == '.' ? names.hidden : names.shown).push_back(name);
  }
  return names;
}

// `zelvora import TABLE --out OUT [--force]` started with every signal's default handling (a
// shell would start it in the background with SIGINT ignored), its output thrown away. With a
// kind of call to stall, the fault library holds up the first such call in the folder for a
// minute; with a descriptor limit, the program may have that many files open.
struct Start {
  bool force = false;
  const char* stall = nullptr;
  rlim_t descriptors = 0;
};
pid_t StartImport(const fs::path& table, const fs::path& out, Start how = {}) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    if (how.stall != nullptr) {
      ::setenv("ZELVORA_FAULT_DIR", out.c_str(), 1);
      ::setenv("ZELVORA_FAULT_STALL", how.stall, 1);
      ::setenv("LD_PRELOAD", ZELVORA_IO_FAULTS, 1);
      const char* asan = std::getenv("ASAN_OPTIONS");
      ::setenv("ASAN_OPTIONS",
               (std::string(asan == nullptr ? "" : asan) + ":verify_asan_link_order=0").c_str(), 1);
    }
    const rlimit noCore{0, 0};
    ::setrlimit(RLIMIT_CORE, &noCore);
    for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGUSR1}) ::signal(sig, SIG_DFL);
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    const int null = ::open("/dev/null", O_RDWR);
    ::dup2(null, 1);
    ::dup2(null, 2);
    ::close_range(3, ~0u, 0);
    if (how.descriptors > 0) {
      const rlimit few{how.descriptors, how.descriptors};
      ::setrlimit(RLIMIT_NOFILE, &few);
    }
    const std::string program = ProgramPath().string();
    if (how.force) {
      ::execl(program.c_str(), program.c_str(), "import", table.c_str(), "--out", out.c_str(),
              "--force", static_cast<char*>(nullptr));
    } else {
      ::execl(program.c_str(), program.c_str(), "import", table.c_str(), "--out", out.c_str(),
              static_cast<char*>(nullptr));
    }
    ::_exit(127);
  }
  return pid;
}

int WaitStatus(pid_t pid) {
  int status = 0;
  ::waitpid(pid, &status, 0);
  return status;
}

std::size_t HiddenFiles(const fs::path& dir) {
  std::size_t n = 0;
  for (const fs::directory_entry& e : fs::directory_iterator(dir))
    n += e.path().filename().string()[0] == '.' ? 1 : 0;
  return n;
}

// Ctrl-C, kill, a hang-up, SIGQUIT and SIGUSR1 while import --force replaces 1000 files, held up
// where hidden files stand in the folder: with descriptors enough, at the rename of an unnamed
// file linked to its hidden name; under `ulimit -n 8`, where every file goes through a hidden
// name, at the sync of the first group of 250. The program ends by the signal, no hidden file is
// left, and each name holds the old file or the complete new one.
TEST(ImportInterruptE2e, AnEndingSignalRemovesTheHiddenFilesFirst) {
  const fs::path dir = MakeWorkingFolder("import-signal");
  const int rows = 1000;
  Write(dir / "old.csv", Table(rows, "Alt"));
  Write(dir / "new.csv", Table(rows, "Neu"));
  const fs::path out = dir / "out";
  ASSERT_EQ(WaitStatus(StartImport(dir / "old.csv", out)), 0);
  const std::string oldBytes = ReadAll(out / "F0.DAT");
  ASSERT_NE(oldBytes.find("Alt"), std::string::npos);
  struct Case {
    const char* name;
    Start how;
    std::size_t hidden;  // hidden files standing while it is held up
  };
  for (const Case& c : {Case{"unnamed files", {true, "renameat", 0}, 1},
                        Case{"hidden files", {true, "syncfs", 8}, 250}}) {
    for (const int sig : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGUSR1}) {
      SCOPED_TRACE(std::string(c.name) + ", signal " + std::to_string(sig));
      const pid_t pid = StartImport(dir / "new.csv", out, c.how);
      ASSERT_TRUE(WaitUntil([&] { return HiddenFiles(out) >= c.hidden; }, 20000ms));
      ASSERT_EQ(::kill(pid, sig), 0);
      const int status = WaitStatus(pid);
      ASSERT_TRUE(WIFSIGNALED(status)) << status;
      EXPECT_EQ(WTERMSIG(status), sig);
      const Names names = NamesIn(out);
      EXPECT_EQ(names.hidden.size(), 0u) << names.hidden.front();
      ASSERT_EQ(names.shown.size(), static_cast<std::size_t>(rows));
      std::size_t renewed = 0;
      for (const std::string& name : names.shown) {
        const std::string bytes = ReadAll(out / name);
        // Old or new, both complete: the same bytes but for the title.
        const bool isNew = bytes.find("Neu") != std::string::npos;
        ASSERT_EQ(bytes.size(), oldBytes.size()) << name;
        renewed += isNew ? 1 : 0;
      }
      EXPECT_LT(renewed, static_cast<std::size_t>(rows)) << "the held-up file was renamed";
      // Back to the old files for the next signal.
      ASSERT_EQ(WaitStatus(StartImport(dir / "old.csv", out, {true})), 0);
    }
  }
  fs::remove_all(dir);
}

void ChangedAgo(const fs::path& file, std::chrono::seconds ago) {
  const std::time_t when = std::time(nullptr) - ago.count();
  const timeval times[2] = {{when, 0}, {when, 0}};
  ASSERT_EQ(::utimes(file.c_str(), times), 0) << file;
}

// What a kill -9 leaves: the next import removes the hidden files of this program whose writer
// has ended and that have not changed for five minutes, and nothing else.
TEST(ImportInterruptE2e, TheNextImportRemovesWhatAKilledOneLeft) {
  const fs::path dir = MakeWorkingFolder("import-leftovers");
  const fs::path out = dir / "out";
  fs::create_directories(out);
  const pid_t gone = ::fork();
  if (gone == 0) ::_exit(0);
  WaitStatus(gone);
  const std::string goneWriter = ".~zelvora-" + std::to_string(gone) + "-";
  const std::string liveWriter = ".~zelvora-" + std::to_string(::getpid()) + "-";
  struct Leftover {
    std::string name;
    std::chrono::seconds age;
    bool removed;
  };
  const std::vector<Leftover> leftovers = {
      {".A.DAT" + goneWriter + "aB3xYz", 3600s, true},
      {".B.DAT" + goneWriter + "Qw12er", 301s + 60s, true},
      {".C.DAT" + goneWriter + "Qw12er", 120s, false},         // may be another machine's run
      {".D.DAT" + liveWriter + "Qw12er", 3600s, false},        // its writer still runs
      {".ZELVORA.SAV" + goneWriter + "Qw12er", 3600s, false},  // for the start to offer
      {".notes.odt" + goneWriter + "Qw12er", 3600s, false},    // not of a kind this program writes
      {".hidden-notes", 3600s, false},
  };
  for (const Leftover& l : leftovers) {
    Write(out / l.name, "x");
    ChangedAgo(out / l.name, l.age);
  }
  Write(dir / "t.csv", Table(3, "Neu"));
  ASSERT_EQ(WaitStatus(StartImport(dir / "t.csv", out)), 0);
  for (const Leftover& l : leftovers) EXPECT_NE(fs::exists(out / l.name), l.removed) << l.name;
  EXPECT_TRUE(fs::exists(out / "F2.DAT"));
  fs::remove_all(dir);
}

// Every row written under `ulimit -n 8` (bash's: dash needs descriptors above 8 to redirect), new
// files and replaced ones: fewer files at a time, never a failed row.
TEST(ImportInterruptE2e, EightOpenFilesAtMostWriteEveryRow) {
  const fs::path dir = MakeWorkingFolder("import-ulimit");
  Write(dir / "t.csv", Table(1000, "Neu"));
  const fs::path out = dir / "out";
  for (const char* force : {"", " --force"}) {
    SCOPED_TRACE(force);
    const CommandResult run =
        RunCommand("bash -c \"ulimit -n 8 && exec " + Quoted(ProgramPath()) + " import " +
                   Quoted(dir / "t.csv") + " --out " + Quoted(out) + force + " 2>&1\"");
    EXPECT_EQ(run.status, 0) << run.output.substr(0, 400);
    EXPECT_EQ(run.output.substr(0, 400), "");
    const Names names = NamesIn(out);
    EXPECT_EQ(names.shown.size(), 1000u);
    EXPECT_EQ(names.hidden.size(), 0u);
  }
  EXPECT_NE(ReadAll(out / "F999.DAT").find("Neu"), std::string::npos);
  fs::remove_all(dir);
}

// Without /proc (an empty file system mounted over it in a mount namespace of its own, as in a
// chroot or a small container): as root the unnamed files are linked through their descriptors;
// without CAP_DAC_READ_SEARCH they are written under hidden names instead. Skipped where mount
// namespaces are not allowed, and in the sanitizer build.
TEST(ImportInterruptE2e, WithoutProcEveryRowIsWritten) {
#ifdef ZELVORA_SANITIZED_BUILD
  GTEST_SKIP() << "the sanitizers' runtime needs /proc (its leak check ends with a fatal error)";
#endif
  if (RunCommand("unshare -m sh -c 'mount -t tmpfs none /proc' 2>/dev/null").status != 0)
    GTEST_SKIP() << "no mount namespace here";
  const fs::path dir = MakeWorkingFolder("import-noproc");
  Write(dir / "t.csv", Table(600, "Neu"));
  struct Case {
    const char* name;
    const char* prefix;
  };
  for (const Case& c : {Case{"root", ""}, Case{"without the capability",
                                               "setpriv --bounding-set=-dac_read_search "}}) {
    SCOPED_TRACE(c.name);
    const fs::path out = dir / c.name;
    const std::string import = std::string(c.prefix) + Quoted(ProgramPath()) + " import " +
                               Quoted(dir / "t.csv") + " --out " + Quoted(out);
    const CommandResult run =
        RunCommand("unshare -m sh -c \"mount -t tmpfs none /proc && test ! -e /proc/self && " +
                   import + "\" 2>&1");
    EXPECT_EQ(run.status, 0) << run.output.substr(0, 400);
    EXPECT_EQ(run.output.substr(0, 400), "");
    const Names names = NamesIn(out);
    EXPECT_EQ(names.shown.size(), 600u);
    EXPECT_EQ(names.hidden.size(), 0u);
    EXPECT_NE(ReadAll(out / "F599.DAT").find("Neu"), std::string::npos);
  }
  fs::remove_all(dir);
}

}  // namespace
}  // namespace zelvora::testing
