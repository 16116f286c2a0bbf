// The program in real terminals under a private Xvfb, driven by scripts/bitmap-terminal.sh: the
// graph in the bitmap terminals (xterm -ti vt340 and mlterm with sixel, kitty with its graphics
// protocol), each in a small and a large window, whose screenshot must show the scale texts with
// every glyph as itself; and the form's colours in every terminal, whose white and yellow text
// must stand out from the blue. Skipped where the X programs are not installed. The script waits
// for what each step shows, not for fixed times, and each run has an X server of its own, so the
// runs go side by side: the two windows of a bitmap terminal at once, and the tests in parallel.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <future>
#include <iterator>
#include <list>
#include <string>

#include "e2e/tmux_session.h"
#include "support/png_reader.h"
#include "terminal/scaled_reference.h"

namespace zelvora::testing {
namespace {

namespace fs = std::filesystem;

bool Installed(const std::string& program) {
  return std::system(("command -v " + program + " >/dev/null 2>&1").c_str()) == 0;
}

// A display number that no X server uses, held by a lock file of ours until the test ends.
class FreeDisplay {
 public:
  FreeDisplay() {
    const char* base = std::getenv("DISPLAY_NUM");
    const int first = base ? std::atoi(base) : 140;
    for (int n = first; n < first + 60; ++n) {
      if (fs::exists("/tmp/.X" + std::to_string(n) + "-lock") ||
          fs::exists("/tmp/.X11-unix/X" + std::to_string(n)))
        continue;
      const std::string lock = "/tmp/zelvora-display-" + std::to_string(n);
      const int fd = ::open(lock.c_str(), O_CREAT | O_EXCL | O_WRONLY, 0600);
      if (fd < 0) continue;
      ::close(fd);
      number_ = n;
      lock_ = lock;
      return;
    }
  }
  ~FreeDisplay() {
    if (!lock_.empty()) ::unlink(lock_.c_str());
  }
  int Number() const { return number_; }

 private:
  int number_ = -1;
  std::string lock_;
};

// One run of scripts/bitmap-terminal.sh on a free display, its output in out/log.
struct ScriptRun {
  std::string command;
  int status = -1;  // -1: no free display
};

ScriptRun RunScript(const std::string& terminal, const std::string& size, const fs::path& out,
                    const std::string& what) {
  ScriptRun run;
  // An X server that left no lock file may hold the display: the next one is tried, this one
  // kept from the other runs meanwhile.
  std::list<FreeDisplay> displays;
  for (int attempt = 0; attempt < 3; ++attempt) {
    const int number = displays.emplace_back().Number();
    if (number < 0) return run;
    run.command = "DISPLAY_NUM=" + std::to_string(number) + " '" +
                  (SourceDir() / "scripts" / "bitmap-terminal.sh").string() + "' " + terminal +
                  " " + size + " '" + out.string() + "' '" + ProgramPath().string() + "' '" +
                  (SourceDir() / "data").string() + "' " + what + " >'" + (out / "log").string() +
                  "' 2>&1";
    run.status = std::system(run.command.c_str());
    if (!WIFEXITED(run.status) || WEXITSTATUS(run.status) != 3) break;
  }
  return run;
}

std::string ReadLog(const fs::path& out) {
  std::ifstream in(out / "log");
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

testing::RgbImage ReadPng(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return testing::DecodePng(
      std::string{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()});
}

// The texts the graph of the shipped example with Ladenpreis 30 (F7, L, G) writes, on the light
// blue box: the reference for the screenshots.
GraphicsPage ExpectedTexts() {
  GraphicsPage page;
  page.Rect(0, 0, 639, 479, 9);
  testing::WritePriceScaleTexts(page);
  return page;
}

// Where the page image stands in the screenshot: the left and right edges of the light blue box
// (page columns 0 and 639), and the top of its sides (page row 8, below the title row).
struct Placement {
  int left = -1, right = -1, sideTop = -1;
};

bool LightBlue(const std::uint8_t* p) {
  return p[2] >= 120 && p[2] >= p[0] + 80 && p[2] >= p[1] + 80;
}

Placement FindPage(const testing::RgbImage& shot) {
  Placement at;
  std::vector<int> count(static_cast<std::size_t>(shot.width), 0);
  for (int y = 0; y < shot.height; ++y)
    for (int x = 0; x < shot.width; ++x)
      if (LightBlue(&shot.rgb[(static_cast<std::size_t>(y) * shot.width + x) * 3]))
        ++count[static_cast<std::size_t>(x)];
  for (int x = 0; x < shot.width; ++x) {
    if (count[static_cast<std::size_t>(x)] < 100) continue;
    if (at.left < 0) at.left = x;
    at.right = x;
  }
  if (at.left < 0) return at;
  for (int y = 0; y < shot.height && at.sideTop < 0; ++y)
    if (LightBlue(&shot.rgb[(static_cast<std::size_t>(y) * shot.width + at.left) * 3]))
      at.sideTop = y;
  return at;
}

// The squared distance between the screenshot, with the image of width × height at (ox, oy),
// and the page with the character at grid (row, col) replaced by ch, over the cell's pixels.
double CellDistance(const testing::RgbImage& shot, int ox, int oy, int width, int height,
                    const GraphicsPage& page, int row, int col, char ch) {
  GraphicsPage candidate = page;
  candidate.Text(row, col, std::string(1, ch), 14);
  double sum = 0;
  for (int y = 8 * (row - 1) * height / 480; y < (8 * row * height + 479) / 480; ++y) {
    for (int x = 8 * (col - 1) * width / 640; x < (8 * col * width + 639) / 640; ++x) {
      const testing::RgbD want = testing::ScaledPixel(candidate, x, y, width, height);
      const int sx = ox + x, sy = oy + y;
      if (sx < 0 || sy < 0 || sx >= shot.width || sy >= shot.height) return 1e18;
      const std::uint8_t* got = &shot.rgb[(static_cast<std::size_t>(sy) * shot.width + sx) * 3];
      for (int i = 0; i < 3; ++i) {
        const double d = got[i] - want[static_cast<std::size_t>(i)];
        sum += d * d;
      }
    }
  }
  return sum;
}

// Whether the programs the script needs are there; the reason to skip when not.
std::string MissingProgram(std::initializer_list<const char*> programs) {
  for (const char* program : programs) {
    if (!Installed(program)) return std::string(program) + " is not installed";
  }
  return "";
}

// The graph's screenshot of a finished run, checked.
void ExpectReadableGraph(const std::string& terminal, const std::string& size, const fs::path& out,
                         const ScriptRun& run) {
  SCOPED_TRACE(terminal + " " + size);
  ASSERT_GE(run.status, 0) << "no free display number";
  ASSERT_EQ(run.status, 0) << run.command << "\n" << ReadLog(out);
  const testing::RgbImage shot = ReadPng(out / (terminal + "-" + size + "-graph.png"));
  ASSERT_TRUE(shot.ok) << shot.error;
  const Placement at = FindPage(shot);
  ASSERT_GE(at.left, 0) << "no light blue box in the screenshot";
  const int width = at.right - at.left + 1;
  const int height = width * 3 / 4;
  // A small window gives an image below 640 pixels, a large one above.
  if (size == "small") {
    EXPECT_LT(width, 640);
  } else {
    EXPECT_GT(width, 640);
  }
  EXPECT_LE(at.right, shot.width - 1);

  // The image's top is where its sides start, less the title row; a pixel either way for the
  // rounding of the row.
  const GraphicsPage page = ExpectedTexts();
  int bestTop = 0;
  double best = -1;
  for (int dy = -2; dy <= 2; ++dy) {
    const int oy = at.sideTop - 8 * height / 480 + dy;
    double sum = 0;
    for (const PageText& text : page.Texts())
      for (std::size_t k = 0; k < text.cp437.size(); ++k)
        sum += CellDistance(shot, at.left, oy, width, height, page, text.row,
                            text.col + static_cast<int>(k), text.cp437[k]);
    if (best < 0 || sum < best) {
      best = sum;
      bestTop = oy;
    }
  }
  int glyphs = 0;
  for (const PageText& text : page.Texts()) {
    for (std::size_t k = 0; k < text.cp437.size(); ++k) {
      const int col = text.col + static_cast<int>(k);
      const char own = text.cp437[k];
      const double ownDistance =
          CellDistance(shot, at.left, bestTop, width, height, page, text.row, col, own);
      for (char other : std::string_view("0123456789.-* ")) {
        if (other == own) continue;
        EXPECT_LT(ownDistance,
                  CellDistance(shot, at.left, bestTop, width, height, page, text.row, col, other))
            << "row " << text.row << " col " << col << ": '" << own << "' reads as '" << other
            << "'";
      }
      ++glyphs;
    }
  }
  EXPECT_GT(glyphs, 90);
}

// The graph in a small and a large window of the terminal, the two runs at once.
void ExpectReadableGraphs(const std::string& terminal) {
#ifdef ZELVORA_SANITIZED_BUILD
  GTEST_SKIP() << "real terminals run in the release build; here they would only add time";
#endif
  const std::string missing =
      MissingProgram({"Xvfb", "xdotool", "xwininfo", "xdpyinfo", "import", "python3"});
  if (!missing.empty()) GTEST_SKIP() << missing;
  if (!Installed(terminal)) GTEST_SKIP() << terminal << " is not installed";
  const fs::path small = MakeWorkingFolder("shots-" + terminal + "-small");
  const fs::path large = MakeWorkingFolder("shots-" + terminal + "-large");
  auto smallRun = std::async(std::launch::async, RunScript, terminal, "small", small, "graph");
  auto largeRun = std::async(std::launch::async, RunScript, terminal, "large", large, "graph");
  ExpectReadableGraph(terminal, "small", small, smallRun.get());
  ExpectReadableGraph(terminal, "large", large, largeRun.get());
  if (!::testing::Test::HasFailure()) {
    fs::remove_all(small);
    fs::remove_all(large);
  }
}

// The ratio N of "name N:1 (...)" in the script's output, 0 when it is missing.
double ContrastIn(const std::string& output, const std::string& name) {
  const std::size_t at = output.find(name + " ");
  return at == std::string::npos ? 0 : std::atof(output.c_str() + at + name.size() + 1);
}

class TerminalColoursE2e : public ::testing::TestWithParam<const char*> {};

// White on blue (the form) and yellow on blue (the help text) at 7:1 at least, measured from the
// screenshot's pixels: the terminal's own palette must not wash them out.
TEST_P(TerminalColoursE2e, TheFormsTextStandsOutFromItsBlue) {
  const std::string terminal = GetParam();
#ifdef ZELVORA_SANITIZED_BUILD
  GTEST_SKIP() << "real terminals run in the release build; here they would only add time";
#endif
  const std::string missing =
      MissingProgram({"Xvfb", "xdotool", "xwininfo", "xdpyinfo", "import", "python3"});
  if (!missing.empty()) GTEST_SKIP() << missing;
  if (!Installed(terminal)) GTEST_SKIP() << terminal << " is not installed";
  // tmux and GNU screen run inside xterm.
  if (!Installed("xterm")) GTEST_SKIP() << "xterm is not installed";
  const fs::path out = MakeWorkingFolder("colours-" + terminal);
  const ScriptRun run = RunScript(terminal, "large", out, "colours");
  const std::string log = ReadLog(out);
  ASSERT_GE(run.status, 0) << "no free display number";
  ASSERT_EQ(run.status, 0) << run.command << "\n" << log;
  EXPECT_GE(ContrastIn(log, "white-on-blue"), 7.0) << log;
  EXPECT_GE(ContrastIn(log, "yellow-on-blue"), 7.0) << log;
  if (!::testing::Test::HasFailure()) fs::remove_all(out);
}

INSTANTIATE_TEST_SUITE_P(EveryTerminal, TerminalColoursE2e,
                         ::testing::Values("xterm", "mlterm", "kitty", "konsole", "gnome-terminal",
                                           "xfce4-terminal", "lxterminal", "urxvt", "st", "zutty",
                                           "pterm", "alacritty", "tmux", "screen"),
                         [](const ::testing::TestParamInfo<const char*>& param) {
                           std::string name = param.param;
                           std::replace(name.begin(), name.end(), '-', '_');
                           return name;
                         });

class TerminalHatchingE2e : public ::testing::TestWithParam<const char*> {};

// The block graph's loss and profit areas are hatched with marks of at least 3:1 against black,
// measured from the screenshot: VTE and alacritty drew the shade ░ as a flat blend (1.3:1).
TEST_P(TerminalHatchingE2e, TheHatchedAreasShowTheirMarks) {
  const std::string terminal = GetParam();
#ifdef ZELVORA_SANITIZED_BUILD
  GTEST_SKIP() << "real terminals run in the release build; here they would only add time";
#endif
  const std::string missing =
      MissingProgram({"Xvfb", "xdotool", "xwininfo", "xdpyinfo", "import", "python3"});
  if (!missing.empty()) GTEST_SKIP() << missing;
  if (!Installed(terminal)) GTEST_SKIP() << terminal << " is not installed";
  const fs::path out = MakeWorkingFolder("hatching-" + terminal);
  const ScriptRun run = RunScript(terminal, "large", out, "graph");
  const std::string log = ReadLog(out);
  ASSERT_GE(run.status, 0) << "no free display number";
  ASSERT_EQ(run.status, 0) << run.command << "\n" << log;
  EXPECT_GE(ContrastIn(log, "loss"), 3.0) << log;
  EXPECT_GE(ContrastIn(log, "profit"), 3.0) << log;
  if (!::testing::Test::HasFailure()) fs::remove_all(out);
}

INSTANTIATE_TEST_SUITE_P(BlockTerminals, TerminalHatchingE2e,
                         ::testing::Values("gnome-terminal", "xfce4-terminal", "lxterminal",
                                           "alacritty", "urxvt", "st", "zutty", "pterm"),
                         [](const ::testing::TestParamInfo<const char*>& param) {
                           std::string name = param.param;
                           std::replace(name.begin(), name.end(), '-', '_');
                           return name;
                         });

TEST(BitmapTerminalsE2e, XtermSixelSmallAndLarge) {
  ExpectReadableGraphs("xterm");
}

TEST(BitmapTerminalsE2e, MltermSixelSmallAndLarge) {
  ExpectReadableGraphs("mlterm");
}

TEST(BitmapTerminalsE2e, KittyGraphicsSmallAndLarge) {
  ExpectReadableGraphs("kitty");
}

}  // namespace
}  // namespace zelvora::testing
