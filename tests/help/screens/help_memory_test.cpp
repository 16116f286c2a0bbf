// The help viewer reads its file as it shows it: a huge help file (100 MB of line ends, or 10 MB
// of text paged through to its end) costs no more memory than a small one, and the first page
// shows at once. Each run happens in a child process whose peak memory (VmHWM) is reset first.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>

#include "console/virtual_console.h"
#include "form/screen_layout.h"
#include "help/screens/show_help.h"
#include "support/main_form_scene.h"
#include "support/process_fixture.h"
#include "support/temp_dir.h"

namespace zelvora {
namespace {

namespace fs = std::filesystem;

constexpr long kMemoryLimitKb = 8 * 1024;
constexpr double kFirstPageLimitMs = 50;
constexpr int kMemoryExceeded = 1;
constexpr int kTooSlow = 2;
constexpr int kWrongPage = 3;
constexpr int kNoPeakReset = 4;

// A field of /proc/self/status in kB.
long StatusKb(const char* field) {
  std::ifstream status("/proc/self/status");
  std::string line;
  const std::string prefix = std::string(field) + ":";
  while (std::getline(status, line)) {
    if (line.rfind(prefix, 0) == 0) return std::stol(line.substr(prefix.size()));
  }
  return -1;
}

// Writes size bytes made of unit repeated.
void WriteRepeated(const fs::path& file, const std::string& unit, std::size_t size) {
  std::string block;
  while (block.size() < (1u << 20)) block += unit;
  std::ofstream out(file, std::ios::binary);
  for (std::size_t done = 0; done < size; done += block.size()) {
    out.write(block.data(), static_cast<std::streamsize>(std::min(block.size(), size - done)));
  }
}

struct HelpMemoryRun {
  int f1Presses = 0;
  std::string expectedRow4;  // row 4 of the page the run ends on, columns 4 to 77
};

// In a child: resets the peak, shows the help with the keys of the run and then one Esc, and
// checks the growth of the peak and the time to the first page wait.
testing::ChildEnd RunHelpInChild(const fs::path& dir, const HelpMemoryRun& run) {
  return testing::RunInChild([] {},
                             [&] {
                               {
                                 std::ofstream clear("/proc/self/clear_refs");
                                 clear << "5";
                                 if (!clear.flush()) return kNoPeakReset;
                               }
                               const long before = StatusKb("VmRSS");
                               VirtualConsole con;
                               App app(con, dir);
                               testing::ShowMainForm(app);
                               // The first page: the run stops at its key wait.
                               const auto start = std::chrono::steady_clock::now();
                               try {
                                 ShowHelp(app);
                               } catch (const ScriptExhausted&) {
                               }
                               const double ms = std::chrono::duration<double, std::milli>(
                                                     std::chrono::steady_clock::now() - start)
                                                     .count();
                               if (ms > kFirstPageLimitMs) {
                                 std::fprintf(stderr, "first page after %.1f ms\n", ms);
                                 return kTooSlow;
                               }
                               // Again from the start, paging on, ending on the page whose row 4 is
                               // checked.
                               for (int i = 0; i < run.f1Presses; ++i) con.Keys({kF1});
                               try {
                                 ShowHelp(app);
                               } catch (const ScriptExhausted&) {
                               }
                               if (con.Screen().RowBytes(4, 4, 77) != run.expectedRow4)
                                 return kWrongPage;
                               con.Keys({kEsc});
                               ShowHelp(app);
                               const long grown = StatusKb("VmHWM") - before;
                               if (grown > kMemoryLimitKb) {
                                 std::fprintf(stderr, "peak grew by %ld kB\n", grown);
                                 return kMemoryExceeded;
                               }
                               return testing::kNoFailure;
                             });
}

TEST(HelpMemory, HundredMegabytesOfLineEnds) {
  testing::TempDir dir;
  WriteRepeated(dir.path() / "TOMPRENA.HLP", "\r", 100u << 20);
  // 4000 pages of empty lines on, the area is still blank.
  const testing::ChildEnd end = RunHelpInChild(dir.path(), {4000, std::string(74, ' ')});
  if (end.status == kNoPeakReset) GTEST_SKIP() << "the kernel cannot reset the peak memory";
  EXPECT_EQ(end.status, testing::kNoFailure);
}

TEST(HelpMemory, TenMegabytesOfTextPagedToTheEnd) {
  testing::TempDir dir;
  // Lines of 80 characters: 10 MB are 131072 lines, 6553 full pages and 12 lines on the last.
  std::string line(78, 'x');
  line.replace(0, 6, "Zeile ");
  WriteRepeated(dir.path() / "TOMPRENA.HLP", line + "\r\n", 10u << 20);
  const testing::ChildEnd end = RunHelpInChild(dir.path(), {6553, line.substr(0, 74)});
  if (end.status == kNoPeakReset) GTEST_SKIP() << "the kernel cannot reset the peak memory";
  EXPECT_EQ(end.status, testing::kNoFailure);
}

}  // namespace
}  // namespace zelvora
