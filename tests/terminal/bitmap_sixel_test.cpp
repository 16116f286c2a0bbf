#include "terminal/internal/bitmap_sixel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "console/test_pages.h"
#include "support/png_reader.h"
#include "terminal/scaled_reference.h"

namespace zelvora {
namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Decodes a sixel image with libsixel's sixel2png; an empty image when the tool is missing.
testing::RgbImage DecodeWithSixel2png(const std::string& sixel) {
  const fs::path dir = fs::temp_directory_path() / ("zelvora-sixel-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  {
    std::ofstream out(dir / "page.six", std::ios::binary);
    out << sixel;
  }
  const std::string command = "sixel2png -i '" + (dir / "page.six").string() + "' -o '" +
                              (dir / "page.png").string() + "' 2>/dev/null";
  testing::RgbImage image;
  if (std::system(command.c_str()) == 0) image = testing::DecodePng(ReadFile(dir / "page.png"));
  fs::remove_all(dir);
  return image;
}

bool HaveSixel2png() {
  return std::system("command -v sixel2png >/dev/null 2>&1") == 0;
}

const std::uint8_t* At(const testing::RgbImage& image, int x, int y) {
  return &image.rgb[(static_cast<std::size_t>(y) * image.width + x) * 3];
}

// The largest difference in a channel.
double Distance(const std::uint8_t* got, const testing::RgbD& want) {
  double d = 0;
  for (int i = 0; i < 3; ++i) d = std::max(d, std::abs(got[i] - want[static_cast<std::size_t>(i)]));
  return d;
}

// Counts the pixels of the decoded image that differ from the page scaled to its size by more
// than `tolerance` in a channel, among the pixels whose page area holds at most one colour other
// than black.
int WrongPixels(const testing::RgbImage& image, const GraphicsPage& page, double tolerance) {
  int wrong = 0;
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      if (testing::ColoursUnder(page, x, y, image.width, image.height) > 1) continue;
      const testing::RgbD want = testing::ScaledPixel(page, x, y, image.width, image.height);
      if (Distance(At(image, x, y), want) > tolerance) {
        if (++wrong <= 3) ADD_FAILURE() << "pixel " << x << "," << y;
      }
    }
  }
  return wrong;
}

struct ImageSize {
  int width, height;
};

// Encodes the page at each size and decodes it again: each image of its size, and within
// `tolerance` of the page scaled to it. The decoded images, in the order of the sizes.
std::vector<testing::RgbImage> DecodedAtSizes(const GraphicsPage& page,
                                              const std::vector<ImageSize>& sizes,
                                              double tolerance) {
  std::vector<testing::RgbImage> images;
  for (const ImageSize& size : sizes) {
    SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
    const testing::RgbImage& image =
        images.emplace_back(DecodeWithSixel2png(EncodeSixel(page, size.width, size.height)));
    EXPECT_TRUE(image.ok) << image.error;
    if (!image.ok) continue;
    EXPECT_EQ(image.width, size.width);
    EXPECT_EQ(image.height, size.height);
    EXPECT_EQ(WrongPixels(image, page, tolerance), 0);
  }
  return images;
}

TEST(SixelEncoding, EnlargedImagesDecodeBackToThePagePixelForPixel) {
  if (!HaveSixel2png()) GTEST_SKIP() << "sixel2png (libsixel-bin) is not installed";
  const GraphicsPage page = testing::PatternPage();
  // Registers are set in percent: allow the rounding of 1 %.
  const std::vector<testing::RgbImage> images =
      DecodedAtSizes(page, {{640, 480}, {1280, 960}, {1000, 750}, {643, 481}}, 3);
  // A whole factor gives each page pixel as a square of its own colour.
  const testing::RgbImage& twice = images[1];
  ASSERT_TRUE(twice.ok);
  int wrong = 0;
  for (int y = 0; y < 960; ++y) {
    for (int x = 0; x < 1280; ++x) {
      const Rgb& c = PcPalette()[static_cast<std::size_t>(page.Pixel(x / 2, y / 2))];
      if (Distance(At(twice, x, y), {double(c.r), double(c.g), double(c.b)}) > 3) ++wrong;
    }
  }
  EXPECT_EQ(wrong, 0);
}

TEST(SixelEncoding, ReducedImagesShowTheMeanColourOfTheAreaTheyCover) {
  if (!HaveSixel2png()) GTEST_SKIP() << "sixel2png (libsixel-bin) is not installed";
  // Sixteen steps between black and a colour, and 1 % for the registers.
  DecodedAtSizes(testing::ScaleTextPage(), {{480, 360}, {320, 240}, {600, 450}, {211, 158}},
                 255.0 / 32 + 3);
}

// The characters a scale text can hold.
constexpr std::string_view kScaleCharacters = "0123456789.-* ";

// The squared distance between the decoded image and the page with the character at grid (row,
// col) replaced by ch, over the image pixels that the character's cell touches.
double CellDistance(const testing::RgbImage& image, const GraphicsPage& page, int row, int col,
                    char ch) {
  GraphicsPage candidate = page;
  candidate.Text(row, col, std::string(1, ch), 14);
  const int x0 = 8 * (col - 1) * image.width / 640;
  const int x1 = (8 * col * image.width + 639) / 640;
  const int y0 = 8 * (row - 1) * image.height / 480;
  const int y1 = (8 * row * image.height + 479) / 480;
  double sum = 0;
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      const testing::RgbD want = testing::ScaledPixel(candidate, x, y, image.width, image.height);
      const std::uint8_t* got = At(image, x, y);
      for (int i = 0; i < 3; ++i) {
        const double d = got[i] - want[static_cast<std::size_t>(i)];
        sum += d * d;
      }
    }
  }
  return sum;
}

TEST(SixelEncoding, NoScaleTextGlyphTurnsIntoAnotherInASmallOrALargeWindow) {
  if (!HaveSixel2png()) GTEST_SKIP() << "sixel2png (libsixel-bin) is not installed";
  const GraphicsPage page = testing::ScaleTextPage();
  // xterm's default window gives a 480 × 360 image; a large one 1000 × 750.
  const struct { int width, height; } sizes[] = {{480, 360}, {1000, 750}};
  for (const auto& size : sizes) {
    SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
    const testing::RgbImage image = DecodeWithSixel2png(EncodeSixel(page, size.width, size.height));
    ASSERT_TRUE(image.ok) << image.error;
    int glyphs = 0;
    for (const PageText& text : page.Texts()) {
      for (std::size_t k = 0; k < text.cp437.size(); ++k) {
        const int col = text.col + static_cast<int>(k);
        const char own = text.cp437[k];
        const double ownDistance = CellDistance(image, page, text.row, col, own);
        for (char other : kScaleCharacters) {
          if (other == own) continue;
          EXPECT_LT(ownDistance, CellDistance(image, page, text.row, col, other))
              << "row " << text.row << " col " << col << ": '" << own << "' reads as '" << other
              << "'";
        }
        ++glyphs;
      }
    }
    EXPECT_GT(glyphs, 100);
  }
}

TEST(SixelEncoding, IsOneControlStringOfPrintableBytes) {
  const std::string sixel = EncodeSixel(testing::PatternPage(), 640, 480);
  ASSERT_GT(sixel.size(), 20u);
  EXPECT_EQ(sixel.substr(0, 16), "\x1bP0;1;0q\"1;1;640");
  EXPECT_EQ(sixel.substr(sixel.size() - 2), "\x1b\\");
  // Nothing in between can end the string early or act as a control: no ESC, C0, DEL or 8-bit
  // bytes.
  for (std::size_t i = 2; i + 2 < sixel.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(sixel[i]);
    ASSERT_TRUE(c >= 0x20 && c < 0x7F) << "byte " << int(c) << " at " << i;
  }
  // The 16 PC colours as registers, in percent.
  EXPECT_NE(sixel.find("#1;2;0;0;67"), std::string::npos);
  EXPECT_NE(sixel.find("#6;2;67;33;0"), std::string::npos);
  EXPECT_NE(sixel.find("#15;2;100;100;100"), std::string::npos);
}

TEST(SixelEncoding, UniformPageCompressesToRuns) {
  GraphicsPage page;
  page.Clear(1);
  const std::string sixel = EncodeSixel(page, 640, 480);
  // 80 bands of one run each.
  EXPECT_LT(sixel.size(), 1500u);
  EXPECT_NE(sixel.find("#1!640~"), std::string::npos);
}

}  // namespace
}  // namespace zelvora
