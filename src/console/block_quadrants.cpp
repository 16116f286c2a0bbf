#include "console/block_quadrants.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "console/graphics_page.h"

namespace zelvora {
namespace {

constexpr int kWidth = GraphicsPage::kWidth;
static_assert(kWidth % 16 == 0);

using Bytes = std::uint8_t __attribute__((vector_size(16)));

Bytes Load(const std::uint8_t* p) {
  Bytes v;
  std::memcpy(&v, p, sizeof v);
  return v;
}
void Store(std::uint8_t* p, Bytes v) {
  std::memcpy(p, &v, sizeof v);
}

// No pixel value: a column of more than one value.
constexpr std::uint8_t kMixed = 0xFF;

// Per pixel column: the smallest and the largest value over the rows, the one value of the column
// (or kMixed), the values each quadrant is tested against, and how many pixels of the column
// have them. Kept between calls; room after the page width for word-wide reads and writes.
struct Columns {
  Columns() { one.fill(kMixed); }
  std::array<std::uint8_t, kWidth + 16> lo, hi, one, a, b, na, nb;
};

// The smallest and largest value of every pixel column over the n rows, 16 columns at a time.
void ColumnRanges(const std::uint8_t* rows, int n, Columns& c) {
  for (int x = 0; x < kWidth; x += 16) {
    Bytes lo = Load(rows + x), hi = lo;
    for (int y = 1; y < n; ++y) {
      const Bytes v = Load(rows + static_cast<std::size_t>(y) * kWidth + x);
      lo = v < lo ? v : lo;
      hi = v > hi ? v : hi;
    }
    Store(c.lo.data() + x, lo);
    Store(c.hi.data() + x, hi);
    Store(c.one.data() + x, lo | reinterpret_cast<Bytes>(lo != hi));
  }
}

// The end of the run of columns from x that hold the one value v, eight columns at a time (the
// columns after the page are kMixed).
int RunEnd(const std::uint8_t* one, int x, std::uint8_t v) {
  const std::uint64_t all = 0x0101010101010101u * v;
  for (;; x += 8) {
    std::uint64_t word;
    std::memcpy(&word, one + x, sizeof word);
    if (const std::uint64_t d = word ^ all) return x + std::countr_zero(d) / 8;
  }
}

// Writes v into the w bytes at p, eight at a time: up to seven bytes after them change too.
void Spread(std::uint8_t* p, int w, std::uint8_t v) {
  const std::uint64_t all = 0x0101010101010101u * v;
  for (int k = 0; k < w; k += 8) std::memcpy(p + k, &all, sizeof all);
}

// How many of the n rows (at most 255) have the column's value a and b, for the columns
// [x0, x1) rounded out to 16.
void ColumnCounts(const std::uint8_t* rows, int n, int x0, int x1, Columns& c) {
  for (int x = x0 / 16 * 16; x < x1; x += 16) {
    const Bytes a = Load(c.a.data() + x), b = Load(c.b.data() + x);
    Bytes na{}, nb{};
    for (int y = 0; y < n; ++y) {
      const Bytes v = Load(rows + static_cast<std::size_t>(y) * kWidth + x);
      na -= reinterpret_cast<Bytes>(v == a);
      nb -= reinterpret_cast<Bytes>(v == b);
    }
    Store(c.na.data() + x, na);
    Store(c.nb.data() + x, nb);
  }
}

int Sum(const std::uint8_t* counts, int w) {
  int n = 0;
  for (int k = 0; k < w; ++k) n += counts[k];
  return n;
}

// Counts a and b in the columns [x0, x1) of the n rows, pixel by pixel.
void CountTwo(const std::uint8_t* rows, int n, int x0, int x1, QuadrantValues& q) {
  for (int y = 0; y < n; ++y) {
    const std::uint8_t* row = rows + static_cast<std::size_t>(y) * kWidth;
    for (int x = x0; x < x1; ++x) {
      q.na += row[x] == q.a;
      q.nb += row[x] == q.b;
    }
  }
}

}  // namespace

void SplitIntoSpans(int parts, int length, std::vector<PixelSpan>& out) {
  out.resize(static_cast<std::size_t>(parts));
  for (int i = 0; i < parts; ++i) {
    PixelSpan& s = out[static_cast<std::size_t>(i)];
    s.start = static_cast<int>(static_cast<long long>(i) * length / parts);
    s.end = static_cast<int>(static_cast<long long>(i + 1) * length / parts);
    s.start = std::min(s.start, length - 1);
    s.end = std::max(s.end, s.start + 1);
  }
}

void SampleQuadrantRow(const std::uint8_t* rows, int n, const std::vector<PixelSpan>& columns,
                       std::vector<QuadrantValues>& out) {
  thread_local Columns c;
  out.resize(columns.size());
  ColumnRanges(rows, n, c);
  // Of two or more values, the smallest and the largest are the two candidates; where every
  // pixel is one of them they are all there is. The candidates go into every pixel column of
  // the quadrant for counting, which needs spans that do not share columns, and the counts in
  // bytes, at most 255 rows.
  const bool columnwise = columns.size() <= static_cast<std::size_t>(kWidth) && n <= 255;
  int from = kWidth, to = 0;
  // The columns [.., runEnd) hold runValue alone: a quadrant inside is of that one value.
  int runEnd = 0;
  std::uint8_t runValue = 0;
  for (std::size_t i = 0; i < columns.size(); ++i) {
    const auto [x0, x1] = columns[i];
    const int w = x1 - x0;
    QuadrantValues& q = out[i];
    if (x1 > runEnd && c.one[static_cast<std::size_t>(x0)] != kMixed) {
      runValue = c.one[static_cast<std::size_t>(x0)];
      runEnd = RunEnd(c.one.data(), x0, runValue);
    }
    if (x1 <= runEnd) {
      q = {runValue, runValue, false, w * n, 0};
      continue;
    }
    q = {*std::min_element(c.lo.data() + x0, c.lo.data() + x1),
         *std::max_element(c.hi.data() + x0, c.hi.data() + x1), false, 0, 0};
    if (columnwise) {
      Spread(c.a.data() + x0, w, q.a);
      Spread(c.b.data() + x0, w, q.b);
      from = std::min(from, x0);
      to = std::max(to, x1);
    } else {
      CountTwo(rows, n, x0, x1, q);
    }
  }
  if (columnwise && from < to) ColumnCounts(rows, n, from, to, c);
  for (std::size_t i = 0; i < columns.size(); ++i) {
    QuadrantValues& q = out[i];
    if (q.a == q.b) continue;  // one value
    const auto [x0, x1] = columns[i];
    if (columnwise) {
      q.na = Sum(c.na.data() + x0, x1 - x0);
      q.nb = Sum(c.nb.data() + x0, x1 - x0);
    }
    q.many = q.na + q.nb != (x1 - x0) * n;
  }
}

void CountValues(const std::uint8_t* rows, int n, int x0, int x1, std::array<int, 64>& counts) {
  counts.fill(0);
  for (int y = 0; y < n; ++y) {
    const std::uint8_t* row = rows + static_cast<std::size_t>(y) * kWidth;
    for (int x = x0; x < x1; ++x) ++counts[row[x] & 63];
  }
}

}  // namespace zelvora
