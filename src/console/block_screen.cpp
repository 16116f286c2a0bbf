/*
 * Builds a whole screen as one string of terminal output, between the wrap-off and wrap-on
 * sequences. Each cell picks a ready-made style by its two colours, and style sequences go out
 * only where the style changes, so a run of like cells costs just its glyphs.
 */
#include "console/block_screen.h"

#include <algorithm>

#include "base/cp437.h"

namespace zelvora {

std::string Utf8(char32_t c) {
  std::string out;
  AppendUtf8(out, c);
  return out;
}

std::string BlockScreenBytes(const std::vector<BlockCell>& cells, int cols, int rows,
                             const BlockSequences& sequences) {
  std::string out;
  out.reserve(static_cast<std::size_t>(cols) * static_cast<std::size_t>(rows) * 4 + 4096);
  out += sequences.wrapOff;
  const BlockStyle* shown = nullptr;
  bool bold = false;
  char32_t lastGlyph = 0;
  std::string glyphBytes;
  const int drawnRows = std::min(rows, static_cast<int>(sequences.rowStarts.size()));
  for (int r = 0; r < drawnRows; ++r) {
    out += sequences.rowStarts[static_cast<std::size_t>(r)];
    for (int c = 0; c < cols; ++c) {
      const BlockCell& cell = cells[static_cast<std::size_t>(r * cols + c)];
      // Foreground selects a group of 16 entries, background the place in it: 14 on 1 is entry 14
      // * 16 + 1 = 225.
      const BlockStyle& style =
          sequences.styles[static_cast<std::size_t>((cell.fg & 15) * 16 + (cell.bg & 15))];
      if (shown == nullptr ||
          (&style != shown && (style.colours != shown->colours || style.bold != shown->bold))) {
        // Bold is ended only by the reset, which has to come before the colours appended below.
        if (bold && !style.bold) {
          out += sequences.reset;
          bold = false;
        }
        if (style.bold && !bold) {
          out += sequences.bold;
          bold = true;
        }
        out += style.colours;
        shown = &style;
      }
      const char32_t glyph = style.blank ? U' ' : cell.glyph;
      if (glyph != lastGlyph) {
        glyphBytes = Utf8(glyph);
        lastGlyph = glyph;
      }
      out += glyphBytes;
    }
  }
  out += sequences.reset;
  out += sequences.wrapOn;
  return out;
}

}  // namespace zelvora
