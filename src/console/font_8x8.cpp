/*
 * Looks up glyphs in a constant table with one entry per byte value.
 */
#include "console/font_8x8.h"

namespace zelvora {
namespace {

const std::array<Glyph8x8, 256> kGlyphs = {{
#include "console/font_8x8_table.inc"
}};

}  // namespace

const Glyph8x8& GlyphOf(unsigned char b) {
  return kGlyphs[b];
}

}  // namespace zelvora
