/*
 * Turns page pixels into one-byte values that join colour and kind, either for a single pixel or
 * for a band of whole rows. The two ways have to agree, so a rule changed in one must change in
 * the other. Both need the text mask built beforehand from the text grid, and give 0 under its
 * characters.
 */
#include "console/block_pixels.h"

#include <bit>
#include <cstring>

namespace zelvora {
namespace {

static_assert(static_cast<int>(PixelKind::kFill) == 1 &&
              static_cast<int>(PixelKind::kPatterned) == 2);
// Lets the sixteen-byte steps end exactly at the end of a band, with no remainder to handle.
static_assert(GraphicsPage::kWidth % 16 == 0);

std::uint8_t Value(std::uint8_t pixel, PixelKind kind) {
  std::uint8_t v = pixel & 15;
  if (kind == PixelKind::kFill) v |= kFillBit;
  // Patterned black stays 0, like plain black, while a black fill becomes 16 and can be told
  // apart.
  if (v != 0 && kind == PixelKind::kPatterned) v |= kPatternBit;
  return v;
}

}  // namespace

TextCells CellsOfTexts(const TextGrid& texts) {
  TextCells cells;
  for (int r = 0; r < kGridRows; ++r)
    for (int c = 0; c < kGridCols; ++c)
      if (texts[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)].ch >= 0)
        cells.rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(c >> 6)] |=
            std::uint64_t{1} << (c & 63);
  return cells;
}

std::uint8_t VisiblePixel(const GraphicsPage& page, const TextCells& texts, int x, int y) {
  if (texts.Has(y / 8, x / 8)) return 0;
  const std::size_t i = static_cast<std::size_t>(y) * GraphicsPage::kWidth + x;
  return Value(page.Pixels()[i], page.Kinds()[i]);
}

void VisibleRows(const GraphicsPage& page, const TextCells& texts, int y0, int y1,
                 std::uint8_t* out) {
  using Bytes = std::uint8_t __attribute__((vector_size(16)));
  const std::size_t from = static_cast<std::size_t>(y0) * GraphicsPage::kWidth;
  const std::size_t n = static_cast<std::size_t>(y1 - y0) * GraphicsPage::kWidth;
  const std::uint8_t* pixels = page.Pixels().data() + from;
  const auto* kinds = reinterpret_cast<const std::uint8_t*>(page.Kinds().data()) + from;
  // Sixteen pixels at a time.
  for (std::size_t i = 0; i < n; i += 16) {
    Bytes v, k;
    std::memcpy(&v, pixels + i, 16);
    std::memcpy(&k, kinds + i, 16);
    // The kind times 16 is the fill bit for a fill and the pattern bit for a patterned line,
    // which a black pixel does not get.
    v &= 15;
    const Bytes black = reinterpret_cast<Bytes>(v == 0);
    v |= (k << 4) & ~(black & kPatternBit);
    std::memcpy(out + i, &v, 16);
  }
  // Runs after the copy, which would otherwise overwrite the zeros. The band may start or end
  // inside a text row, since each pixel row looks up its own.
  for (int y = y0; y < y1; ++y) {
    const auto& cells = texts.rows[static_cast<std::size_t>(y / 8)];
    std::uint8_t* row = out + static_cast<std::size_t>(y - y0) * GraphicsPage::kWidth;
    for (std::size_t w = 0; w < cells.size(); ++w)
      for (std::uint64_t rest = cells[w]; rest != 0; rest &= rest - 1)
        std::memset(row + 8 * (64 * w + static_cast<std::size_t>(std::countr_zero(rest))), 0, 8);
  }
}

}  // namespace zelvora
