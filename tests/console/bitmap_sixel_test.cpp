#include "console/bitmap_sixel.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "console/png_reader.h"
#include "console/test_pages.h"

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
test::RgbImage DecodeWithSixel2png(const std::string& sixel) {
  const fs::path dir = fs::temp_directory_path() / ("zelvora-sixel-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  {
    std::ofstream out(dir / "page.six", std::ios::binary);
    out << sixel;
  }
  const std::string command = "sixel2png -i '" + (dir / "page.six").string() + "' -o '" +
                              (dir / "page.png").string() + "' 2>/dev/null";
  test::RgbImage image;
  if (std::system(command.c_str()) == 0) image = test::DecodePng(ReadFile(dir / "page.png"));
  fs::remove_all(dir);
  return image;
}

bool HaveSixel2png() {
  return std::system("command -v sixel2png >/dev/null 2>&1") == 0;
}

// Counts the pixels of the decoded image that differ from the page scaled to its size.
int WrongPixels(const test::RgbImage& image, const GraphicsPage& page) {
  int wrong = 0;
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      const int sx = static_cast<int>(static_cast<long long>(x) * 640 / image.width);
      const int sy = static_cast<int>(static_cast<long long>(y) * 480 / image.height);
      const Rgb want = PcPalette()[static_cast<std::size_t>(page.Pixel(sx, sy))];
      const std::uint8_t* got = &image.rgb[(static_cast<std::size_t>(y) * image.width + x) * 3];
      // Registers are set in percent: allow the rounding of 1 %.
      if (std::abs(got[0] - want.r) > 3 || std::abs(got[1] - want.g) > 3 ||
          std::abs(got[2] - want.b) > 3) {
        if (++wrong <= 3) ADD_FAILURE() << "pixel " << x << "," << y;
      }
    }
  }
  return wrong;
}

TEST(SixelEncoding, DecodesBackToThePageAtFullSizeAndScaled) {
  if (!HaveSixel2png()) GTEST_SKIP() << "sixel2png (libsixel-bin) is not installed";
  const GraphicsPage page = test::PatternPage();
  const struct { int width, height; } sizes[] = {{640, 480}, {320, 240}, {1000, 750}, {643, 481}};
  for (const auto& size : sizes) {
    SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
    const test::RgbImage image = DecodeWithSixel2png(EncodeSixel(page, size.width, size.height));
    ASSERT_TRUE(image.ok) << image.error;
    EXPECT_EQ(image.width, size.width);
    EXPECT_EQ(image.height, size.height);
    EXPECT_EQ(WrongPixels(image, page), 0);
  }
}

TEST(SixelEncoding, IsOneControlStringOfPrintableBytes) {
  const std::string sixel = EncodeSixel(test::PatternPage(), 640, 480);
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
