#include "console/page_fill.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <utility>
#include <vector>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace zelvora {
namespace {

// A row is handled 64 pixels at a time, one bit a pixel.
using Bits = std::uint64_t;
constexpr int kWidth = GraphicsPage::kWidth;
constexpr int kHeight = GraphicsPage::kHeight;
constexpr int kWords = kWidth / 64;
static_assert(kWidth % 64 == 0, "rows are whole words of bits");

// Bit i set for the pixels i of the 64 from p that are not of the colour.
Bits NotOfColour(const std::uint8_t* p, std::uint8_t colour) {
#ifdef __SSE2__
  const __m128i c = _mm_set1_epi8(static_cast<char>(colour));
  const auto same16 = [&](int k) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * k));
    return static_cast<Bits>(static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, c))));
  };
  return ~(same16(0) | same16(1) << 16 | same16(2) << 32 | same16(3) << 48);
#else
  Bits bits = 0;
  for (int i = 0; i < 64; ++i) bits |= static_cast<Bits>(p[i] != colour) << i;
  return bits;
#endif
}

// Bits first to last of a word (0 <= first <= last <= 63).
Bits BitRange(int first, int last) {
  return (~Bits{0} >> (63 - last)) & (~Bits{0} << first);
}

// The bits of word w that columns left to right cover, for a word within them.
Bits SpanBits(int w, int left, int right) {
  return BitRange(w == left / 64 ? left % 64 : 0, w == right / 64 ? right % 64 : 63);
}

// The pixels still open to the fill, a bit each: not of the border colour and not yet painted.
// A row's bits are worked out from the page when the fill first looks at it, which is before the
// fill paints anything in it, so reachability is decided on the page as it was. The storage is
// this thread's, kept between fills: only the rows' ready flags are reset when a fill ends.
class OpenPixels {
 public:
  explicit OpenPixels(const std::uint8_t* pixels, std::uint8_t border)
      : pixels_(pixels), border_(border) {}
  ~OpenPixels() {
    if (top_ <= bottom_) std::fill(ready_.begin() + top_, ready_.begin() + bottom_ + 1, false);
  }
  OpenPixels(const OpenPixels&) = delete;
  OpenPixels& operator=(const OpenPixels&) = delete;

  // Row y's bits, worked out now if the fill has not looked at the row before.
  Bits* Row(int y) {
    Bits* row = bits_.data() + static_cast<std::size_t>(y) * kWords;
    if (!ready_[static_cast<std::size_t>(y)]) {
      const std::uint8_t* pixels = pixels_ + static_cast<std::size_t>(y) * kWidth;
      for (int w = 0; w < kWords; ++w) row[w] = NotOfColour(pixels + 64 * w, border_);
      ready_[static_cast<std::size_t>(y)] = true;
      top_ = std::min(top_, y);
      bottom_ = std::max(bottom_, y);
    }
    return row;
  }

 private:
  static thread_local std::array<Bits, kHeight * kWords> bits_;
  static thread_local std::array<bool, kHeight> ready_;
  const std::uint8_t* pixels_;
  const std::uint8_t border_;
  int top_ = kHeight, bottom_ = -1;
};

thread_local std::array<Bits, kHeight * kWords> OpenPixels::bits_;
thread_local std::array<bool, kHeight> OpenPixels::ready_;

// A scanline fill with an explicit stack of seeds: each seed's row is filled as far as it is
// open to either side, and the start of every open run above and below becomes a seed. Painted
// pixels are closed and never looked at again: a tile colour equal to the border colour neither
// stops nor loops the fill.
class AreaFill {
 public:
  AreaFill(const FillTarget& page, const FillTile& tile, std::uint8_t border)
      : page_(page), open_(page.pixels, border) {
    // Each tile row repeated across the page, so that any span is one copy from it.
    for (std::size_t r = 0; r < 8; ++r) {
      for (std::size_t x = 0; x < 8; ++x) rows_[r][x] = tile[r][x] & 15;
      for (std::size_t x = 8; x < kWidth; x += 8) std::memcpy(&rows_[r][x], &rows_[r][0], 8);
    }
  }

  void Run(int x, int y) {
    std::vector<std::pair<int, int>> seeds;
    seeds.emplace_back(x, y);
    while (!seeds.empty()) {
      const auto [sx, sy] = seeds.back();
      seeds.pop_back();
      Bits* row = open_.Row(sy);
      if (((row[sx / 64] >> (sx % 64)) & 1) == 0) continue;
      const int left = LeftEnd(row, sx), right = RightEnd(row, sx);
      Paint(row, left, right, sy);
      if (sy > 0) AddRunStarts(open_.Row(sy - 1), left, right, sy - 1, seeds);
      if (sy < kHeight - 1) AddRunStarts(open_.Row(sy + 1), left, right, sy + 1, seeds);
    }
  }

 private:
  // The leftmost pixel of the open run through x.
  static int LeftEnd(const Bits* row, int x) {
    int w = x / 64;
    Bits closed = ~row[w] & BitRange(0, x % 64);
    while (closed == 0) {
      if (w == 0) return 0;
      closed = ~row[--w];
    }
    return 64 * w + (63 - std::countl_zero(closed)) + 1;
  }

  // The rightmost pixel of the open run through x.
  static int RightEnd(const Bits* row, int x) {
    int w = x / 64;
    Bits closed = ~row[w] & BitRange(x % 64, 63);
    while (closed == 0) {
      if (w == kWords - 1) return kWidth - 1;
      closed = ~row[++w];
    }
    return 64 * w + std::countr_zero(closed) - 1;
  }

  // Paints columns left to right of row y and closes them.
  void Paint(Bits* row, int left, int right, int y) {
    for (int w = left / 64; w <= right / 64; ++w) row[w] &= ~SpanBits(w, left, right);
    const std::size_t start = static_cast<std::size_t>(y) * kWidth + static_cast<std::size_t>(left);
    const auto length = static_cast<std::size_t>(right - left + 1);
    std::memcpy(page_.pixels + start, rows_[static_cast<std::size_t>(y % 8)].data() + left, length);
    std::memset(page_.kinds + start, static_cast<int>(PixelKind::kFill), length);
    const unsigned chunks = ((2u << (right / 64)) - 1) & ~((1u << (left / 64)) - 1);
    page_.dirtyChunks[y] = static_cast<std::uint16_t>(page_.dirtyChunks[y] | chunks);
  }

  // The first pixel of every open run of row y within columns left to right.
  static void AddRunStarts(const Bits* row, int left, int right, int y,
                           std::vector<std::pair<int, int>>& seeds) {
    Bits before = 0;  // whether the pixel left of the word is open and in the span
    for (int w = left / 64; w <= right / 64; ++w) {
      const Bits open = row[w] & SpanBits(w, left, right);
      Bits starts = open & ~((open << 1) | before);
      before = open >> 63;
      for (; starts != 0; starts &= starts - 1) {
        seeds.emplace_back(64 * w + std::countr_zero(starts), y);
      }
    }
  }

  const FillTarget& page_;
  OpenPixels open_;
  std::array<std::array<std::uint8_t, kWidth>, 8> rows_;
};

}  // namespace

void FillArea(const FillTarget& page, int x, int y, const FillTile& tile, std::uint8_t border) {
  AreaFill(page, tile, border).Run(x, y);
}

}  // namespace zelvora
