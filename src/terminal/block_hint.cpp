#include "terminal/internal/block_hint.h"

namespace zelvora {
namespace {

constexpr int kHintColour = 7;

bool BlankBlack(const BlockCell& cell) {
  return cell.glyph == U' ' && cell.bg == 0;
}

// Writes the hint at the right end of row r when all of its cells are blank black there.
bool WriteOnRow(std::vector<BlockCell>& cells, int cols, int r) {
  const int length = static_cast<int>(kBlockFontHint.size());
  if (length > cols) return false;
  const std::size_t start = static_cast<std::size_t>(r) * static_cast<std::size_t>(cols) +
                            static_cast<std::size_t>(cols - length);
  for (int k = 0; k < length; ++k) {
    if (!BlankBlack(cells[start + static_cast<std::size_t>(k)])) return false;
  }
  for (int k = 0; k < length; ++k) {
    cells[start + static_cast<std::size_t>(k)] = {kBlockFontHint[static_cast<std::size_t>(k)],
                                                  kHintColour, 0};
  }
  return true;
}

}  // namespace

void AddBlockFontHint(std::vector<BlockCell>& cells, int cols, int rows) {
  if (cols < 1 || rows < 1 || cells.size() < static_cast<std::size_t>(cols) * rows) return;
  if (!WriteOnRow(cells, cols, 0)) WriteOnRow(cells, cols, rows - 1);
}

}  // namespace zelvora
