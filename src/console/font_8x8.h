// The 8 × 8 code page 437 font of the graphics page's text cells.
//
// The glyphs come from the 8-pixel VGA console fonts of Debian's console-setup-linux package
// (FullGreek-VGA8 and Uni2-VGA8 in /usr/share/consolefonts/, public domain), converted by
// scripts/make-font-table.py into font_8x8_table.inc; see scripts/make-font-table.md.
#pragma once

#include <array>
#include <cstdint>

namespace zelvora {

// Eight rows of one glyph, from the top; bit 7 of a row is its leftmost pixel.
using Glyph8x8 = std::array<std::uint8_t, 8>;

// The glyph of code page 437 byte b.
const Glyph8x8& GlyphOf(unsigned char b);

// The eight pixels of a glyph row as bytes, leftmost first (the memory order of a little-endian
// word): 0xFF where the row's bit is set. Text cells are written and compared a row a word.
inline constexpr std::array<std::uint64_t, 256> kGlyphRowMasks = [] {
  std::array<std::uint64_t, 256> masks{};
  for (unsigned bits = 0; bits < 256; ++bits)
    for (unsigned gx = 0; gx < 8; ++gx)
      if ((bits >> (7 - gx)) & 1) masks[bits] |= std::uint64_t{0xFF} << (8 * gx);
  return masks;
}();

}  // namespace zelvora
