// GraphicsPage: the 640 × 480 graphics screen as plain data, one PC colour (0-15) a pixel, with the
// drawing primitives the graphs use: patterned lines, rectangle outlines, a tiled flood fill
// bounded by one colour, and text in 8 × 8 cells on the 80 × 60 grid.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zelvora {

// A fill pattern: 8 rows of 8 pixel colours, repeated over the page by pixel column mod 8 and
// pixel row mod 8.
using FillTile = std::array<std::array<std::uint8_t, 8>, 8>;

// What last set a pixel. A drawing that cannot show every pixel (the block characters) uses it to
// let lines win over fills and to keep patterned lines patterned.
enum class PixelKind : std::uint8_t { kPlain, kFill, kPatterned };

// One call of Text as it was made: grid row and column (from 1), the code page 437 bytes and the
// colour. A terminal that draws the page with characters writes these as text.
struct PageText {
  int row = 1;
  int col = 1;
  std::string cp437;
  int colour = 0;
  friend bool operator==(const PageText&, const PageText&) = default;
};

class GraphicsPage {
 public:
  static constexpr int kWidth = 640;
  static constexpr int kHeight = 480;

  GraphicsPage();

  void Clear(int colour = 0);
  // The colour of a pixel; 0 outside the page.
  int Pixel(long long x, long long y) const;
  // Sets a pixel; pixels outside the page are ignored.
  void SetPixel(long long x, long long y, int colour);

  // A line from (x1, y1) to (x2, y2), both end points drawn. Bit 15 of the pattern (most
  // significant first) decides the first pixel, and so on repeating; 0xFFFF is solid, 0xAAAA
  // dotted. End points far off the page are clipped without drawing the invisible part.
  void Line(long long x1, long long y1, long long x2, long long y2, int colour,
            std::uint16_t pattern = 0xFFFF);
  // The outline of the rectangle with corners (x1, y1) and (x2, y2).
  void Rect(long long x1, long long y1, long long x2, long long y2, int colour);
  // Paints every pixel reachable from the seed through horizontally or vertically adjacent pixels
  // that are not borderColour, with the colour the tile gives for that pixel. A seed outside the
  // page or of the border colour fills nothing. Iterative: never deep recursion.
  void FloodFill(long long x, long long y, const FillTile& tile, int borderColour);
  // Text in 8 × 8 cells of the 80 × 60 grid: row and column from 1, glyphs of code page 437 in the
  // given colour, the other pixels of each cell black.
  void Text(int row, int col, std::string_view cp437, int colour);

  const std::vector<std::uint8_t>& Pixels() const { return pixels_; }
  // PixelKind of every pixel, row by row like Pixels().
  const std::vector<PixelKind>& Kinds() const { return kinds_; }
  // The texts written since the last Clear, oldest first. A later drawing may cover a text: the
  // pixels decide what is still there.
  const std::vector<PageText>& Texts() const { return texts_; }
  // Counts changes; a terminal presents an unchanged page only once.
  unsigned long Generation() const { return generation_; }

 private:
  void Put(long long x, long long y, int colour, PixelKind kind) {
    const std::size_t i = static_cast<std::size_t>(y) * kWidth + static_cast<std::size_t>(x);
    pixels_[i] = static_cast<std::uint8_t>(colour & 15);
    kinds_[i] = kind;
  }

  std::vector<std::uint8_t> pixels_;
  std::vector<PixelKind> kinds_;
  std::vector<PageText> texts_;
  unsigned long generation_ = 0;
};

// The 16 PC colours as red, green, blue (0-255).
struct Rgb {
  std::uint8_t r, g, b;
};
const std::array<Rgb, 16>& PcPalette();

}  // namespace zelvora
