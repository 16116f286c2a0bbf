// Every file-writing call of four paths failed in turn, as SQLite tests its I/O: the fault
// library (tests/faults) preloaded into the built program fails the N-th open, write, sync,
// rename or link inside the working folder with EIO or ENOSPC, for every N the path has. After
// each: the failure is named, each name holds the old file or the complete new one, no hidden
// file is left, and the program goes on (the same step without a fault succeeds). The paths: F5's
// save, the emergency copy on SIGTERM, the three report files (F8's, through `zelvora report`)
// and a 1000-row import.
#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>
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

void Write(const fs::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary) << bytes;
}

// A folder on a memory file system where there is one: the syncs of thousands of runs cost
// nothing there.
fs::path FaultFolder(const std::string& name) {
  std::error_code ec;
  if (fs::is_directory("/dev/shm", ec) && ::access("/dev/shm", W_OK) == 0) {
    const fs::path dir =
        fs::path("/dev/shm") / ("zelvora-faults-" + name + "-" + std::to_string(::getpid()));
    fs::remove_all(dir, ec);
    fs::create_directories(dir);
    return dir;
  }
  return MakeWorkingFolder("faults-" + name);
}

// What the fault library counted in a run: the calls, and the one that failed ("KIND PATH").
struct Counted {
  long calls = 0;
  std::string failed;
};
Counted ReadCount(const fs::path& file) {
  const std::string text = ReadAll(file);
  Counted c;
  c.calls = text.empty() ? 0 : std::atol(text.substr(0, 16).c_str());
  if (text.size() > 16) c.failed = text.substr(16, text.find('\n', 16) - 16);
  return c;
}

// The environment that preloads the fault library for calls inside dir: the at-th fails with
// error (0: none), the count goes to countFile. The sanitizer runtime is told that it need not
// come first.
std::string FaultEnvironment(const fs::path& dir, long at, const char* error,
                             const fs::path& countFile) {
  return "ZELVORA_FAULT_DIR=" + Quoted(dir) + " ZELVORA_FAULT_AT=" + std::to_string(at) +
         " ZELVORA_FAULT_ERRNO=" + error + " ZELVORA_FAULT_COUNT=" + Quoted(countFile) +
         " LD_PRELOAD=" + Quoted(ZELVORA_IO_FAULTS) +
         " ASAN_OPTIONS=\"$ASAN_OPTIONS:verify_asan_link_order=0\" ";
}

std::vector<std::string> HiddenNames(const fs::path& dir) {
  std::vector<std::string> hidden;
  for (const fs::directory_entry& e : fs::directory_iterator(dir)) {
    const std::string name = e.path().filename().string();
    if (name[0] == '.') hidden.push_back(name);
  }
  return hidden;
}

// The failure number the program gives each error.
std::string FailureNumber(const char* error) {
  return std::string(error) == "EIO" ? "Fehler-Nr. 57" : "Fehler-Nr. 61";
}

constexpr const char* kErrors[] = {"EIO", "ENOSPC"};

// ---- F5 and the emergency copy: the program in tmux -----------------------------------------

// The program in dir with the fault library, a price typed; the count of calls before the step.
struct ProgramRun {
  fs::path dir;
  fs::path count;
  std::unique_ptr<TmuxSession> tmux;
};
ProgramRun StartWithPrice(const fs::path& dir, long at, const char* error) {
  ProgramRun run{dir, dir.parent_path() / (dir.filename().string() + ".count"), nullptr};
  run.tmux = std::make_unique<TmuxSession>(
      FaultEnvironment(dir, at, error, run.count) + Quoted(ProgramPath()), dir);
  EXPECT_TRUE(run.tmux->WaitFor("F10 = Ende")) << run.tmux->Screen();
  run.tmux->Type("31");
  run.tmux->Keys({"Enter"});
  EXPECT_TRUE(run.tmux->WaitFor("Ladenpreis.............     31.00")) << run.tmux->Screen();
  return run;
}

void FreshFolder(const fs::path& dir) {
  fs::remove_all(dir);
  fs::create_directories(dir);
  fs::copy_file(SourceDir() / "data" / "TOMPRENA.DAT", dir / "TOMPRENA.DAT");
}

// F5, Enter on the offered name; the save's message shown (or the form back).
void SaveWithFFive(TmuxSession& tmux) {
  tmux.Keys({"F5"});
  ASSERT_TRUE(tmux.WaitFor("ESC=Abbruch, Dateiname OHNE '.DAT':   TOMPRENA")) << tmux.Screen();
  tmux.Keys({"Enter"});
  ASSERT_TRUE(WaitUntil([&] {
    const std::string s = tmux.Screen();
    return s.find("nicht gesichert!") != std::string::npos ||
           s.find("F5  = Sichern") != std::string::npos;
  })) << tmux.Screen();
  tmux.Settle(150ms);
}

TEST(IoFaultsE2e, EveryCallOfFFivesSave) {
  const fs::path root = FaultFolder("f5");
  const fs::path dir = root / "w";
  const std::string oldBytes = ReadAll(SourceDir() / "data" / "TOMPRENA.DAT");
  // A run without a fault: the new file, and the calls before and after the save.
  FreshFolder(dir);
  long before = 0;
  long after = 0;
  std::string newBytes;
  {
    ProgramRun run = StartWithPrice(dir, 0, "EIO");
    before = ReadCount(run.count).calls;
    SaveWithFFive(*run.tmux);
    after = ReadCount(run.count).calls;
    newBytes = ReadAll(dir / "TOMPRENA.DAT");
  }
  ASSERT_NE(newBytes, oldBytes);
  ASSERT_GT(after, before);
  std::cout << "F5's save: " << after - before << " fault points\n";
  for (const char* error : kErrors) {
    for (long at = before + 1; at <= after; ++at) {
      SCOPED_TRACE(std::string(error) + " at call " + std::to_string(at));
      FreshFolder(dir);
      ProgramRun run = StartWithPrice(dir, at, error);
      SaveWithFFive(*run.tmux);
      const std::string screen = run.tmux->Screen();
      const std::string failed = ReadCount(run.count).failed;
      const std::string bytes = ReadAll(dir / "TOMPRENA.DAT");
      if (screen.find("nicht gesichert!") != std::string::npos) {
        // The failure under the prompt that names the file; the old file kept.
        EXPECT_NE(screen.find(FailureNumber(error) + " - nicht gesichert!"), std::string::npos)
            << screen;
        EXPECT_NE(screen.find("Dateiname OHNE '.DAT':   TOMPRENA"), std::string::npos) << screen;
        EXPECT_EQ(bytes, oldBytes) << failed;
        run.tmux->Keys({"Enter"});
        ASSERT_TRUE(run.tmux->WaitFor("F5  = Sichern")) << run.tmux->Screen();
      } else {
        // Only a failure after the rename (the folder's sync) may pass unnamed.
        EXPECT_EQ(bytes, newBytes) << failed;
      }
      EXPECT_EQ(HiddenNames(dir), std::vector<std::string>{}) << failed;
      // Still usable: the same save again, now without a fault, and a normal end.
      SaveWithFFive(*run.tmux);
      EXPECT_EQ(ReadAll(dir / "TOMPRENA.DAT"), newBytes) << failed;
      run.tmux->Keys({"F10"});
      ASSERT_TRUE(run.tmux->WaitFor("Dateiname OHNE '.DAT':   TOMPRENA")) << run.tmux->Screen();
      run.tmux->Keys({"Escape"});
      EXPECT_EQ(run.tmux->WaitForExit(), 0) << run.tmux->Screen();
    }
  }
  fs::remove_all(root);
}

// The emergency copy written on SIGTERM: the copy complete or not there, and the next start goes
// on, offering the copy where there is one. (No message: the program is ending.)
TEST(IoFaultsE2e, EveryCallOfTheEmergencyCopy) {
  const fs::path root = FaultFolder("copy");
  const fs::path dir = root / "w";
  FreshFolder(dir);
  long before = 0;
  long after = 0;
  std::string copy;
  {
    ProgramRun run = StartWithPrice(dir, 0, "EIO");
    before = ReadCount(run.count).calls;
    ASSERT_EQ(::kill(run.tmux->ProgramPid(), SIGTERM), 0);
    EXPECT_EQ(run.tmux->WaitForExit(), 128 + SIGTERM);
    after = ReadCount(run.count).calls;
    copy = ReadAll(dir / "ZELVORA.SAV");
  }
  ASSERT_FALSE(copy.empty());
  ASSERT_GT(after, before);
  std::cout << "The emergency copy: " << after - before << " fault points\n";
  for (const char* error : kErrors) {
    for (long at = before + 1; at <= after; ++at) {
      SCOPED_TRACE(std::string(error) + " at call " + std::to_string(at));
      FreshFolder(dir);
      std::string failed;
      {
        ProgramRun run = StartWithPrice(dir, at, error);
        ASSERT_EQ(::kill(run.tmux->ProgramPid(), SIGTERM), 0);
        EXPECT_EQ(run.tmux->WaitForExit(), 128 + SIGTERM);
        failed = ReadCount(run.count).failed;
      }
      const bool named = fs::exists(dir / "ZELVORA.SAV");
      if (named) {
        EXPECT_EQ(ReadAll(dir / "ZELVORA.SAV"), copy) << failed;
      }
      // A copy that could not be renamed stays under its hidden name rather than be lost: then
      // it is complete, and the next start offers it.
      const std::vector<std::string> hidden = HiddenNames(dir);
      ASSERT_LE(hidden.size(), named ? 0u : 1u) << failed;
      if (!hidden.empty()) {
        EXPECT_EQ(hidden[0].rfind(".ZELVORA.SAV.~zelvora-", 0), 0u) << hidden[0];
        EXPECT_EQ(ReadAll(dir / hidden[0]), copy) << failed;
      }
      TmuxSession next(Quoted(ProgramPath()), dir);
      if (named || !hidden.empty()) {
        ASSERT_TRUE(next.WaitFor("wiederherstellen (J/N)?")) << failed << "\n" << next.Screen();
      } else {
        ASSERT_TRUE(next.WaitFor("F10 = Ende")) << failed << "\n" << next.Screen();
      }
    }
  }
  fs::remove_all(root);
}

// ---- the command line: report and import --------------------------------------------------

struct CommandRun {
  int status = -1;
  std::string err;
  Counted counted;
};
CommandRun RunWithFault(const fs::path& dir, long at, const char* error,
                        const std::string& command) {
  const fs::path count = dir.parent_path() / (dir.filename().string() + ".count");
  const fs::path err = dir.parent_path() / (dir.filename().string() + ".err");
  const CommandResult r =
      RunCommand("cd " + Quoted(dir) + " && " + FaultEnvironment(dir, at, error, count) + command +
                 " 2>" + Quoted(err));
  return {r.status, ReadAll(err), ReadCount(count)};
}

// Whether bytes are a complete report like reference, the one a run without a fault wrote. The
// texts carry the time they were made in fields of fixed width: the same length, start and end.
// The print's compressed pages vary in length with the time: a PDF from its header to its end
// mark.
bool SameReport(const std::string& bytes, const std::string& reference) {
  constexpr std::size_t kEnds = 32;
  const auto ends = [&](const std::string& tail) {
    return bytes.size() >= tail.size() &&
           bytes.compare(bytes.size() - tail.size(), tail.size(), tail) == 0;
  };
  if (reference.rfind("%PDF-", 0) == 0) return bytes.rfind("%PDF-", 0) == 0 && ends("%%EOF\n");
  return bytes.size() == reference.size() && bytes.size() > kEnds &&
         bytes.compare(0, kEnds, reference, 0, kEnds) == 0 &&
         ends(reference.substr(reference.size() - kEnds));
}

TEST(IoFaultsE2e, EveryCallOfTheThreeReportFiles) {
  const fs::path root = FaultFolder("report");
  const fs::path dir = root / "w";
  const std::string report = Quoted(ProgramPath()) + " report " +
                             Quoted(SourceDir() / "data" / "TOMPRENA.DAT") + " --out .";
  const std::vector<std::string> names = {"TOMPRENA.DRK", "TOMPRENA.TXT", "TOMPRENA.PDF"};
  const auto fresh = [&] {
    fs::remove_all(dir);
    fs::create_directories(dir);
    for (const std::string& n : names) Write(dir / n, "old " + n + "\r\n");
  };
  fresh();
  const CommandRun clean = RunWithFault(dir, 0, "EIO", report);
  ASSERT_EQ(clean.status, 0) << clean.err;
  std::vector<std::string> newBytes;
  for (const std::string& n : names) newBytes.push_back(ReadAll(dir / n));
  std::cout << "The report files: " << clean.counted.calls << " fault points\n";
  for (const char* error : kErrors) {
    for (long at = 1; at <= clean.counted.calls; ++at) {
      SCOPED_TRACE(std::string(error) + " at call " + std::to_string(at));
      fresh();
      const CommandRun run = RunWithFault(dir, at, error, report);
      const std::string& failed = run.counted.failed;
      bool allNew = true;
      for (std::size_t i = 0; i < names.size(); ++i) {
        const std::string bytes = ReadAll(dir / names[i]);
        const bool isNew = SameReport(bytes, newBytes[i]);
        const std::string oldBytes = "old " + names[i] + "\r\n";
        // A print that cannot be made does not stay beside the new report: the old one is kept
        // apart as TOMPRALT.PDF.
        const bool keptApart = names[i] == "TOMPRENA.PDF" && !fs::exists(dir / names[i]) &&
                               ReadAll(dir / "TOMPRALT.PDF") == oldBytes;
        EXPECT_TRUE(isNew || bytes == oldBytes || keptApart)
            << names[i] << " has " << bytes.size() << " bytes; " << failed;
        allNew = allNew && isNew;
      }
      if (!allNew) {
        EXPECT_NE(run.status, 0) << failed;
        // The message names a file of the three and the failure.
        bool named = false;
        for (const std::string& n : names) named = named || run.err.find(n) != std::string::npos;
        EXPECT_TRUE(named) << run.err << failed;
        EXPECT_NE(run.err.find(FailureNumber(error)), std::string::npos) << run.err << failed;
      }
      EXPECT_EQ(HiddenNames(dir), std::vector<std::string>{}) << failed;
      const CommandRun again = RunWithFault(dir, 0, error, report);
      EXPECT_EQ(again.status, 0) << again.err;
      for (std::size_t i = 0; i < names.size(); ++i)
        EXPECT_TRUE(SameReport(ReadAll(dir / names[i]), newBytes[i])) << names[i] << " " << failed;
    }
  }
  fs::remove_all(root);
}

// The import of 1000 rows with --force into a folder holding 500 of the names: half the files
// replaced through hidden files, half new through unnamed ones. Split into shards by N, run side
// by side; EIO for odd N, ENOSPC for even ones.
constexpr int kImportShards = 12;
constexpr int kImportRows = 1000;
// Under the sanitizers every tenth N of each shard: each kind of failure still comes, and the
// sanitizers' slower runs stay within the tests' time.
#ifdef ZELVORA_SANITIZED_BUILD
constexpr int kImportSample = 10;
#else
constexpr int kImportSample = 1;
#endif

// ZELVORA_FAULT_SAMPLE=K tries every K-th N only (./test.sh sets 4 on fewer than 8 cores, where
// the 3 500 runs of an import would take most of its time); unset, every N.
int ImportSample() {
  const char* given = std::getenv("ZELVORA_FAULT_SAMPLE");
  const int k = given != nullptr ? std::atoi(given) : 1;
  return kImportSample * std::max(k, 1);
}

class ImportFaults : public ::testing::TestWithParam<int> {};

TEST_P(ImportFaults, EveryCallOfAThousandRowImport) {
  const fs::path root = FaultFolder("import" + std::to_string(GetParam()));
  const fs::path dir = root / "out";
  const CommandResult one = RunCommand(Quoted(ProgramPath()) + " table --csv " +
                                       Quoted(SourceDir() / "data" / "TOMPRENA.DAT"));
  const std::size_t rowStart = one.output.find("\r\n") + 2;
  const std::size_t values = one.output.find("\",", rowStart) + 1;
  std::string table = one.output.substr(0, rowStart);
  for (int i = 0; i < kImportRows; ++i)
    table += "F" + std::to_string(i) + ".DAT,Neu" + one.output.substr(values);
  Write(root / "t.csv", table);
  const auto name = [](int i) { return "F" + std::to_string(i) + ".DAT"; };
  const std::string oldBytes = "alt\r\n";
  // The folder as before the import: the first half of the names old, the others not there.
  // Only what a run changed is put back (a new folder each time would cost more than the run).
  const auto fresh = [&] {
    fs::create_directories(dir);
    for (int i = 0; i < kImportRows; ++i) {
      const fs::path file = dir / name(i);
      if (i >= kImportRows / 2) {
        fs::remove(file);
      } else if (std::error_code ec; fs::file_size(file, ec) != oldBytes.size() || ec) {
        Write(file, oldBytes);
      }
    }
  };
  const std::string import = Quoted(ProgramPath()) + " import " + Quoted(root / "t.csv") +
                             " --out " + Quoted(dir) + " --force";
  fresh();
  const CommandRun clean = RunWithFault(dir, 0, "EIO", import);
  ASSERT_EQ(clean.status, 0) << clean.err.substr(0, 400);
  const std::string newBytes = ReadAll(dir / name(0));
  ASSERT_NE(newBytes.find("Neu"), std::string::npos);
  if (GetParam() == 0) std::cout << "The import: " << clean.counted.calls << " fault points\n";
  int tried = 0;
  const int sample = ImportSample();
  for (long at = 1 + GetParam(); at <= clean.counted.calls; at += kImportShards * sample) {
    const char* error = kErrors[at % 2 == 0 ? 1 : 0];
    SCOPED_TRACE(std::string(error) + " at call " + std::to_string(at));
    fresh();
    const CommandRun run = RunWithFault(dir, at, error, import);
    const std::string& failed = run.counted.failed;
    ASSERT_TRUE(run.status == 0 || run.status == 1) << run.status << " " << failed;
    // A folder that cannot be read is named once, for the whole table.
    const bool folderNamed = run.err.find(dir.string() + " kann nicht gelesen werden (" +
                                          FailureNumber(error)) != std::string::npos;
    int notNew = 0;
    for (int i = 0; i < kImportRows; ++i) {
      const fs::path file = dir / name(i);
      const bool exists = fs::exists(file);
      const std::string bytes = exists ? ReadAll(file) : "";
      if (exists && bytes == newBytes) continue;
      ++notNew;
      // The old file or none, and the row named with the failure.
      if (i < kImportRows / 2) {
        ASSERT_EQ(bytes, oldBytes) << name(i) << " " << failed;
      } else {
        ASSERT_FALSE(exists) << name(i) << " " << failed;
      }
      if (folderNamed) continue;
      ASSERT_NE(run.err.find("Spalte Datei: " + name(i) + " kann nicht geschrieben werden (" +
                             FailureNumber(error)),
                std::string::npos)
          << name(i) << " " << failed << "\n"
          << run.err.substr(0, 400);
    }
    EXPECT_EQ(run.status, notNew == 0 ? 0 : 1) << failed << "\n" << run.err.substr(0, 400);
    ASSERT_EQ(HiddenNames(dir), std::vector<std::string>{}) << failed;
    // Still usable: the same import without a fault writes every row. Every 16th N of a shard
    // (a run starts from the folder alone, and the folder was checked above; the import's
    // runs are most of this test's time).
    if (++tried % 16 == 1) {
      const CommandResult again = RunCommand(import + " 2>&1");
      ASSERT_EQ(again.status, 0) << again.output.substr(0, 400);
      for (int i = 0; i < kImportRows; ++i) ASSERT_EQ(ReadAll(dir / name(i)), newBytes) << name(i);
    }
  }
  fs::remove_all(root);
}

INSTANTIATE_TEST_SUITE_P(Shards, ImportFaults, ::testing::Range(0, kImportShards));

}  // namespace
}  // namespace zelvora::testing
