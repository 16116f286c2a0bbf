/*
 * Checks the base64 text and the kitty graphics escape sequences that carry a PNG to the terminal.
 * Base64 is compared with known pairs; then a noise page is encoded, its sequence is taken apart
 * chunk by chunk, and the joined payloads must decode to the same PNG bytes.
 */
#include "terminal/internal/bitmap_kitty.h"

#include <gtest/gtest.h>

#include "png/png_writer.h"
#include "support/png_reader.h"

namespace zelvora {
namespace {

// Characters outside the alphabet, the = padding among them, are skipped, and leftover bits are
// dropped: "Zg==" gives 25 and 32, so 1632 in 12 bits; shifted right by 4 that is 102, "f".
std::string FromBase64(const std::string& text) {
  std::string out;
  unsigned value = 0;
  int bits = 0;
  for (char c : text) {
    int v;
    if (c >= 'A' && c <= 'Z')
      v = c - 'A';
    else if (c >= 'a' && c <= 'z')
      v = c - 'a' + 26;
    else if (c >= '0' && c <= '9')
      v = c - '0' + 52;
    else if (c == '+')
      v = 62;
    else if (c == '/')
      v = 63;
    else
      continue;
    // Old high bits may overflow out of the unsigned value: at most 14 low bits are still needed.
    value = value << 6 | static_cast<unsigned>(v);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      out += static_cast<char>(value >> bits & 0xFF);
    }
  }
  return out;
}

TEST(KittyImage, Base64OfTheStandardExamples) {
  const std::pair<const char*, const char*> cases[] = {
      {"", ""},
      {"f", "Zg=="},
      {"fo", "Zm8="},
      {"foo", "Zm9v"},
      {"foob", "Zm9vYg=="},
      {"fooba", "Zm9vYmE="},
      {"foobar", "Zm9vYmFy"},
  };
  for (const auto& [plain, encoded] : cases) EXPECT_EQ(Base64(plain), encoded);
  // The explicit length keeps the zero byte in the string. The sextets are 63, 63, 56 and 0.
  EXPECT_EQ(Base64(std::string("\xff\xfe\x00", 3)), "//4A");
}

TEST(KittyImage, SendsThePngInChunksThatDecodeBack) {
  // Noise does not compress: the image needs many chunks.
  GraphicsPage page;
  unsigned seed = 12345;
  for (int y = 0; y < 480; ++y) {
    for (int x = 0; x < 640; ++x) {
      // Unsigned arithmetic wraps, so each run draws the same noise.
      seed = seed * 1103515245u + 12345u;
      page.SetPixel(x, y, static_cast<int>(seed >> 16) & 15);
    }
  }
  const std::string png = EncodePng(page);
  const std::string out = KittyImage(png, 60, 30);

  std::string data;
  std::size_t pos = 0;
  int chunks = 0;
  bool last = false;
  while (pos < out.size()) {
    ASSERT_FALSE(last) << "nothing may follow the last chunk";
    ASSERT_EQ(out.compare(pos, 3, "\x1b_G"), 0);
    const std::size_t end = out.find("\x1b\\", pos);
    ASSERT_NE(end, std::string::npos);
    const std::string chunk = out.substr(pos + 3, end - pos - 3);
    const std::size_t semi = chunk.find(';');
    ASSERT_NE(semi, std::string::npos);
    const std::string keys = chunk.substr(0, semi);
    const std::string payload = chunk.substr(semi + 1);
    EXPECT_LE(payload.size(), 4096u);
    // Only the first chunk has to carry the image's own keys.
    if (chunks == 0) {
      EXPECT_NE(keys.find("a=T"), std::string::npos);
      EXPECT_NE(keys.find("f=100"), std::string::npos);
      EXPECT_NE(keys.find("q=2"), std::string::npos);
      EXPECT_NE(keys.find("c=60"), std::string::npos);
      EXPECT_NE(keys.find("r=30"), std::string::npos);
    }
    last = keys.find("m=0") != std::string::npos;
    if (!last) {
      EXPECT_NE(keys.find("m=1"), std::string::npos);
    }
    data += payload;
    pos = end + 2;
    ++chunks;
  }
  EXPECT_TRUE(last);
  EXPECT_GT(chunks, 1);
  // Padding inside the stream would leave stray bits and shift the bytes after it, so this also
  // checks the joins.
  EXPECT_EQ(FromBase64(data), png);
  const testing::RgbImage image = testing::DecodePng(FromBase64(data));
  ASSERT_TRUE(image.ok);
  EXPECT_EQ(image.width, 640);
}

}  // namespace
}  // namespace zelvora
