#include "terminal/internal/bitmap_scale.h"

#include <gtest/gtest.h>

#include <string>

#include "console/test_pages.h"
#include "png/png_writer.h"
#include "support/png_reader.h"
#include "terminal/internal/bitmap_kitty.h"
#include "terminal/scaled_reference.h"

namespace zelvora {
namespace {

TEST(ScalePage, EnlargingCopiesPixelsAndAWholeFactorGivesSquares) {
  const GraphicsPage page = testing::PatternPage();
  const IndexedImage same = ScalePage(page, 640, 480);
  EXPECT_EQ(same.palette.size(), 16u);
  EXPECT_EQ(same.pixels, page.Pixels());
  const IndexedImage three = ScalePage(page, 1920, 1440);
  for (int y = 0; y < 1440; y += 7)
    for (int x = 0; x < 1920; ++x)
      ASSERT_EQ(three.pixels[static_cast<std::size_t>(y) * 1920 + x], page.Pixel(x / 3, y / 3));
  // Not a whole factor: every page column still shows, in order. Neighbouring columns differ
  // in colour, so the image row without its repeats is the page row.
  GraphicsPage columns;
  for (int x = 0; x < 640; ++x) columns.Line(x, 0, x, 479, x % 15 + 1);
  for (int width : {1000, 641, 1279}) {
    const IndexedImage wide = ScalePage(columns, width, 480);
    std::vector<int> shown;
    for (int x = 0; x < width; ++x) {
      const int c = wide.pixels[static_cast<std::size_t>(x)];
      if (shown.empty() || shown.back() != c) shown.push_back(c);
    }
    std::vector<int> want;
    for (int x = 0; x < 640; ++x) want.push_back(x % 15 + 1);
    EXPECT_EQ(shown, want) << width;
  }
}

TEST(ScalePage, ReducingMixesTheCoveredColoursIntoAtMost256Entries) {
  GraphicsPage page;
  // Columns alternately white and black: halved, every image pixel is half white.
  for (int x = 0; x < 640; x += 2) page.Line(x, 0, x, 479, 15);
  const IndexedImage half = ScalePage(page, 320, 240);
  ASSERT_LE(half.palette.size(), 256u);
  for (std::uint8_t p : half.pixels) ASSERT_EQ(p, MixEntry(15, kMixSteps / 2));
  const Rgb& grey = half.palette[static_cast<std::size_t>(MixEntry(15, kMixSteps / 2))];
  EXPECT_EQ(grey.r, 128);
  // A solid area keeps its own colour, exactly.
  GraphicsPage blue;
  blue.Clear(9);
  for (std::uint8_t p : ScalePage(blue, 480, 360).pixels) ASSERT_EQ(p, 9);
  // Every entry is where the header says.
  const IndexedImage any = ScalePage(testing::PatternPage(), 480, 360);
  for (int c = 1; c < 16; ++c) {
    const Rgb& full = PcPalette()[static_cast<std::size_t>(c)];
    const Rgb& quarter = any.palette[static_cast<std::size_t>(MixEntry(c, 4))];
    EXPECT_NEAR(quarter.r, full.r / 4.0, 1) << c;
    EXPECT_NEAR(quarter.b, full.b / 4.0, 1) << c;
  }
}

TEST(ScalePage, TheKittyImageIsTheScaledPageAtItsOwnSize) {
  const GraphicsPage page = testing::ScaleTextPage();
  const std::string png = EncodePng(ScalePage(page, 480, 360));
  const testing::RgbImage image = testing::DecodePng(png);
  ASSERT_TRUE(image.ok) << image.error;
  EXPECT_EQ(image.width, 480);
  EXPECT_EQ(image.height, 360);
  EXPECT_TRUE(image.palette);
  EXPECT_EQ(image.bitDepth, 8);
  int wrong = 0;
  for (int y = 0; y < 360; ++y) {
    for (int x = 0; x < 480; ++x) {
      if (testing::ColoursUnder(page, x, y, 480, 360) > 1) continue;
      const testing::RgbD want = testing::ScaledPixel(page, x, y, 480, 360);
      const std::uint8_t* got = &image.rgb[(static_cast<std::size_t>(y) * 480 + x) * 3];
      for (int i = 0; i < 3; ++i)
        if (std::abs(got[i] - want[static_cast<std::size_t>(i)]) > 255.0 / 32) ++wrong;
    }
  }
  EXPECT_EQ(wrong, 0);
  // An enlarged image keeps the 16 colours in 4 bits a pixel, an odd width included.
  const IndexedImage big = ScalePage(testing::PatternPage(), 643, 481);
  const testing::RgbImage bigImage = testing::DecodePng(EncodePng(big));
  ASSERT_TRUE(bigImage.ok) << bigImage.error;
  EXPECT_EQ(bigImage.bitDepth, 4);
  int wrongBig = 0;
  for (std::size_t i = 0; i < big.pixels.size(); ++i) {
    const Rgb& c = PcPalette()[big.pixels[i]];
    if (bigImage.rgb[3 * i] != c.r || bigImage.rgb[3 * i + 1] != c.g ||
        bigImage.rgb[3 * i + 2] != c.b)
      ++wrongBig;
  }
  EXPECT_EQ(wrongBig, 0);

  // Shown at its own size: no cell count for the terminal to stretch it to.
  const std::string sequence = KittyImage(png, 0, 0);
  const std::string keys = sequence.substr(0, sequence.find(';'));
  EXPECT_EQ(keys.find("c="), std::string::npos) << keys;
  EXPECT_EQ(keys.find("r="), std::string::npos) << keys;
  EXPECT_NE(keys.find("a=T,f=100"), std::string::npos) << keys;
}

}  // namespace
}  // namespace zelvora
