// The graph in real bitmap terminals (xterm -ti vt340 and mlterm with sixel, kitty with its
// graphics protocol), each in a small and a large window under a private Xvfb, driven by
// scripts/bitmap-terminal.sh: the screenshot of the graph must show the scale texts with every
// glyph as itself. Skipped where the X programs are not installed.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "e2e/tmux_session.h"
#include "support/png_reader.h"
#include "terminal/scaled_reference.h"

namespace zelvora::e2e {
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

test::RgbImage ReadPng(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return test::DecodePng(
      std::string{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()});
}

// The texts the graph of the shipped example with Ladenpreis 30 (F7, L, G) writes, on the light
// blue box: the reference for the screenshots.
GraphicsPage ExpectedTexts() {
  GraphicsPage page;
  page.Rect(0, 0, 639, 479, 9);
  const char* const y[] = {"34430.74", "31782.22", "29133.70", "26485.18", "23836.66",
                           "21188.14", "18539.63", "15891.11", "13242.59", "10594.07",
                           "7945.55",  "5297.03",  "2648.51"};
  for (int k = 0; k < 13; ++k) {
    const std::string t = y[k];
    page.Text(3 + 4 * k, 13 - static_cast<int>(t.size()), t, 14);
  }
  const char* const x[] = {"2.79", "5.58", "8.37", "11.16", "13.95", "16.74", "19.53", "22.32"};
  for (int k = 1; k <= 8; ++k) {
    const std::string t = x[k - 1];
    page.Text(57, 8 * k + 15 - static_cast<int>(t.size()), t, 14);
  }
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

Placement FindPage(const test::RgbImage& shot) {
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
double CellDistance(const test::RgbImage& shot, int ox, int oy, int width, int height,
                    const GraphicsPage& page, int row, int col, char ch) {
  GraphicsPage candidate = page;
  candidate.Text(row, col, std::string(1, ch), 14);
  double sum = 0;
  for (int y = 8 * (row - 1) * height / 480; y < (8 * row * height + 479) / 480; ++y) {
    for (int x = 8 * (col - 1) * width / 640; x < (8 * col * width + 639) / 640; ++x) {
      const test::RgbD want = test::ScaledPixel(candidate, x, y, width, height);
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

void ExpectReadableGraph(const std::string& terminal, const std::string& size) {
  SCOPED_TRACE(terminal + " " + size);
#ifdef ZELVORA_SANITIZED_BUILD
  GTEST_SKIP() << "the script's fixed waits are too short for the sanitized program";
#endif
  for (const char* program : {"Xvfb", "xdotool", "xwininfo", "xdpyinfo", "import"}) {
    if (!Installed(program)) GTEST_SKIP() << program << " is not installed";
  }
  if (!Installed(terminal)) GTEST_SKIP() << terminal << " is not installed";
  const FreeDisplay display;
  ASSERT_GE(display.Number(), 0) << "no free display number";
  const fs::path out = MakeWorkingFolder("shots-" + terminal + "-" + size);
  const std::string command = "DISPLAY_NUM=" + std::to_string(display.Number()) + " '" +
                              (SourceDir() / "scripts" / "bitmap-terminal.sh").string() + "' " +
                              terminal + " " + size + " '" + out.string() + "' '" +
                              ProgramPath().string() + "' '" + (SourceDir() / "data").string() +
                              "' >'" + (out / "log").string() + "' 2>&1";
  // The script types with fixed pauses; on a busy machine a key can come before the program
  // reads keys, and the graph never shows. Such a run is tried once more.
  test::RgbImage shot;
  Placement at;
  for (int attempt = 0; attempt < 2 && at.left < 0; ++attempt) {
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    shot = ReadPng(out / (terminal + "-" + size + "-graph.png"));
    ASSERT_TRUE(shot.ok) << shot.error;
    at = FindPage(shot);
  }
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
  if (!::testing::Test::HasFailure()) fs::remove_all(out);
}

TEST(BitmapTerminalsE2e, XtermSixelSmallAndLarge) {
  ExpectReadableGraph("xterm", "small");
  ExpectReadableGraph("xterm", "large");
}

TEST(BitmapTerminalsE2e, MltermSixelSmallAndLarge) {
  ExpectReadableGraph("mlterm", "small");
  ExpectReadableGraph("mlterm", "large");
}

TEST(BitmapTerminalsE2e, KittyGraphicsSmallAndLarge) {
  ExpectReadableGraph("kitty", "small");
  ExpectReadableGraph("kitty", "large");
}

}  // namespace
}  // namespace zelvora::e2e
