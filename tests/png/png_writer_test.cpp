/*
 * Encodes pages with EncodePng and decodes the bytes again with the test reader, so the checks
 * rest on pixels and header fields, not on the compressed bytes. One page mixes all sixteen
 * colours, the other is left as constructed.
 */
#include "png/png_writer.h"

#include <gtest/gtest.h>

#include "support/png_reader.h"

namespace zelvora {
namespace {

// A page with every colour in stripes and single pixels at the corners, so that nibble order,
// palette and row order all show.
GraphicsPage StripedPage() {
  GraphicsPage page;
  for (int y = 0; y < GraphicsPage::kHeight; ++y)
    for (int x = 0; x < GraphicsPage::kWidth; ++x) page.SetPixel(x, y, (x / 7 + y / 5) % 16);
  // Set after the loop, which would overwrite them. Two neighbours share a byte, left pixel in the
  // high nibble: 15 and 1 give 0xF1, swapped nibbles 0x1F.
  page.SetPixel(0, 0, 15);
  page.SetPixel(1, 0, 1);
  page.SetPixel(639, 479, 12);
  page.SetPixel(638, 479, 0);
  return page;
}

TEST(PngWriter, DecodesBackToThePageInThePcColours) {
  const GraphicsPage page = StripedPage();
  const std::string png = EncodePng(page);
  ASSERT_GE(png.size(), 8u);
  EXPECT_EQ(png.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));

  const testing::RgbImage image = testing::DecodePng(png);
  ASSERT_TRUE(image.ok) << image.error;
  EXPECT_EQ(image.width, 640);
  EXPECT_EQ(image.height, 480);
  EXPECT_TRUE(image.palette);
  EXPECT_EQ(image.paletteSize, 16);
  EXPECT_EQ(image.bitDepth, 4);

  int wrong = 0;
  for (int y = 0; y < 480; ++y) {
    for (int x = 0; x < 640; ++x) {
      const Rgb want = PcPalette()[static_cast<std::size_t>(page.Pixel(x, y))];
      // Three bytes a pixel, rows without padding: x 1, y 2 starts at (2 * 640 + 1) * 3 = 3843.
      const std::uint8_t* got = &image.rgb[(static_cast<std::size_t>(y) * 640 + x) * 3];
      if (got[0] != want.r || got[1] != want.g || got[2] != want.b) {
        // Only the first four mismatches are listed, but counting goes on for the total below.
        if (++wrong < 5) ADD_FAILURE() << "pixel " << x << "," << y;
      }
    }
  }
  EXPECT_EQ(wrong, 0);
}

TEST(PngWriter, BlankPageIsBlackEverywhere) {
  const testing::RgbImage image = testing::DecodePng(EncodePng(GraphicsPage()));
  ASSERT_TRUE(image.ok) << image.error;
  // ASSERT stops at the first non-zero byte instead of reporting up to 921600 of them.
  for (std::uint8_t v : image.rgb) ASSERT_EQ(v, 0);
}

}  // namespace
}  // namespace zelvora
