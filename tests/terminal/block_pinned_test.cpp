// The block drawings of the characteristic pages against the cells pinned in
// tests/terminal/blocks/: per page and glyph set, the glyphs row by row, then the foreground and
// the background colours as hexadecimal digits. With ZELVORA_PIN_BLOCKS=1 in the environment the
// files are written anew instead (then look at them, and at their rendering, before committing).
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "base/cp437.h"
#include "terminal/block_pages.h"
#include "terminal/internal/bitmap_blocks.h"

namespace zelvora {
namespace {

const char* kDigits = "0123456789ABCDEF";

std::string CellsText(const std::vector<BlockCell>& cells, int cols, int rows) {
  std::string out;
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < cols; ++c)
      AppendUtf8(out, cells[static_cast<std::size_t>(r * cols + c)].glyph);
    out += '\n';
  }
  for (int colours = 0; colours < 2; ++colours) {
    out += '\n';
    for (int r = 0; r < rows; ++r) {
      for (int c = 0; c < cols; ++c) {
        const BlockCell& cell = cells[static_cast<std::size_t>(r * cols + c)];
        out += kDigits[(colours == 0 ? cell.fg : cell.bg) & 15];
      }
      out += '\n';
    }
  }
  return out;
}

struct GlyphSet {
  const char* suffix;
  BlockGlyphs glyphs;
};
const GlyphSet kSets[] = {{"quadrants", BlockGlyphs::kQuadrants},
                          {"full_blocks", BlockGlyphs::kFullBlocks}};

std::string PinnedFile(const std::string& page, const char* suffix) {
  return std::string(ZELVORA_SOURCE_DIR) + "/tests/terminal/blocks/" + page + "_" + suffix + ".txt";
}

TEST(PinnedBlocks, CharacteristicPagesDrawTheirPinnedCells) {
  const bool write = std::getenv("ZELVORA_PIN_BLOCKS") != nullptr;
  for (const testing::BlockPage& p : testing::BlockPages()) {
    for (const GlyphSet& set : kSets) {
      SCOPED_TRACE(p.name + " " + set.suffix);
      const std::string drawn =
          CellsText(RenderBlocks(p.page, p.cols, p.rows, set.glyphs), p.cols, p.rows);
      const std::string file = PinnedFile(p.name, set.suffix);
      if (write) {
        std::ofstream(file, std::ios::binary) << drawn;
        continue;
      }
      std::ifstream in(file, std::ios::binary);
      ASSERT_TRUE(in) << file;
      std::stringstream pinned;
      pinned << in.rdbuf();
      // The first line that differs, with its number: rows of glyphs, then of colours.
      std::istringstream a(drawn), b(pinned.str());
      std::string lineA, lineB;
      for (int n = 1; std::getline(b, lineB); ++n) {
        ASSERT_TRUE(std::getline(a, lineA)) << file << " has more lines";
        ASSERT_EQ(lineA, lineB) << file << " line " << n;
      }
      EXPECT_FALSE(std::getline(a, lineA)) << file << " has fewer lines";
    }
  }
}

}  // namespace
}  // namespace zelvora
