#include "console/block_quadrants.h"

#include <algorithm>
#include <bit>
#include <cstring>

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

// Writes v into the w bytes at p, eight at a time: up to seven bytes after them change too.
void Spread(std::uint8_t* p, int w, std::uint8_t v) {
  const std::uint64_t all = 0x0101010101010101u * v;
  for (int k = 0; k < w; k += 8) std::memcpy(p + k, &all, sizeof all);
}

// The bytes of a word read at p of which only the first w count (the others 0).
std::uint64_t Word(const std::uint8_t* p, int w) {
  std::uint64_t word;
  std::memcpy(&word, p, sizeof word);
  return w >= 8 ? word : word & ~(~std::uint64_t{0} << (8 * w));
}

// Whether the w values at p all equal v, eight at a time.
bool AllEqual(const std::uint8_t* p, int w, std::uint8_t v) {
  const std::uint64_t all = 0x0101010101010101u * v;
  for (int k = 0; k < w; k += 8) {
    const int n = std::min(w - k, 8);
    if (Word(p + k, n) != Word(reinterpret_cast<const std::uint8_t*>(&all), n)) return false;
  }
  return true;
}

// The sum of the w counts at p, eight at a time: pairs of bytes added into 16-bit lanes, which
// a multiplication adds up in its top lane.
int Sum(const std::uint8_t* p, int w) {
  constexpr std::uint64_t kEven = 0x00FF00FF00FF00FFu;
  int n = 0;
  for (int k = 0; k < w; k += 8) {
    const std::uint64_t word = Word(p + k, std::min(w - k, 8));
    const std::uint64_t pairs = (word & kEven) + (word >> 8 & kEven);
    n += static_cast<int>((pairs * 0x0001000100010001u) >> 48);
  }
  return n;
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

int RunEnd(const OneValues& one, int x, std::uint8_t v) {
  // Eight columns at a time; the columns after the page end every run.
  const std::uint64_t all = 0x0101010101010101u * v;
  for (;; x += 8) {
    std::uint64_t word;
    std::memcpy(&word, one.data() + x, sizeof word);
    if (const std::uint64_t d = word ^ all) return x + std::countr_zero(d) / 8;
  }
}

QuadrantRowSampler::QuadrantRowSampler() {
  for (OneValues* columns : {&lo_, &hi_, &a_, &b_, &na_, &nb_}) columns->fill(0);
  one_.fill(kMixed);
}

void QuadrantRowSampler::Start(const std::uint8_t* rows, int n) {
  // The counts of a column are kept in bytes: a quadrant row has at most half the page's rows.
  static_assert(GraphicsPage::kHeight / 2 <= 255);
  rows_ = rows;
  n_ = n;
  toCount_ = 0;
  for (int x = 0; x < kWidth; x += 16) {
    Bytes lo = Load(rows + x), hi = lo;
    for (int y = 1; y < n; ++y) {
      const Bytes v = Load(rows + static_cast<std::size_t>(y) * kWidth + x);
      lo = v < lo ? v : lo;
      hi = v > hi ? v : hi;
    }
    Store(lo_.data() + x, lo);
    Store(hi_.data() + x, hi);
    Store(one_.data() + x, lo | reinterpret_cast<Bytes>(lo != hi));
  }
}

void QuadrantRowSampler::Quadrant(int x0, int x1, QuadrantValues& q) {
  // Written field by field into the caller's quadrant: a small struct returned by value is put
  // together in memory byte by byte and read back as a word, which stalls.
  const int w = x1 - x0;
  const std::uint8_t v = one_[static_cast<std::size_t>(x0)];
  q.many = false;
  if (v != kMixed && AllEqual(one_.data() + x0, w, v)) {
    q.a = q.b = v;
    q.na = w * n_;
    q.nb = 0;
    return;
  }
  q.a = *std::min_element(lo_.data() + x0, lo_.data() + x1);
  q.b = *std::max_element(hi_.data() + x0, hi_.data() + x1);
  q.na = q.nb = 0;
  // Quadrants share pixel columns only when each is one column wide, and then share the whole
  // column and with it the candidates.
  Spread(a_.data() + x0, w, q.a);
  Spread(b_.data() + x0, w, q.b);
  toCount_ |= (std::uint64_t{2} << (x1 - 1) / 16) - (std::uint64_t{1} << x0 / 16);
}

void QuadrantRowSampler::Count() {
  for (; toCount_ != 0; toCount_ &= toCount_ - 1) {
    const int x = 16 * std::countr_zero(toCount_);
    const Bytes a = Load(a_.data() + x), b = Load(b_.data() + x);
    Bytes na{}, nb{};
    for (int y = 0; y < n_; ++y) {
      const Bytes v = Load(rows_ + static_cast<std::size_t>(y) * kWidth + x);
      na -= reinterpret_cast<Bytes>(v == a);
      nb -= reinterpret_cast<Bytes>(v == b);
    }
    Store(na_.data() + x, na);
    Store(nb_.data() + x, nb);
  }
}

void QuadrantRowSampler::Finish(int x0, int x1, QuadrantValues& q) const {
  if (q.a == q.b) return;
  q.na = Sum(na_.data() + x0, x1 - x0);
  q.nb = Sum(nb_.data() + x0, x1 - x0);
  q.many = q.na + q.nb != (x1 - x0) * n_;
}

void OneValueOfBoth(const OneValues& top, const OneValues& bottom, OneValues& out) {
  for (int x = 0; x < kWidth; x += 16) {
    const Bytes t = Load(top.data() + x);
    Store(out.data() + x, t | reinterpret_cast<Bytes>(t != Load(bottom.data() + x)));
  }
  std::fill(out.begin() + kWidth, out.end(), kMixed);
}

bool SameColumns(const std::uint8_t* rows, int n, int x0, int x1, int from) {
  for (int y = 0; y < n; ++y) {
    const std::uint8_t* row = rows + static_cast<std::size_t>(y) * kWidth;
    for (int k = 0; k < x1 - x0; k += 8) {
      const int w = std::min(x1 - x0 - k, 8);
      if (Word(row + x0 + k, w) != Word(row + from + k, w)) return false;
    }
  }
  return true;
}

std::uint64_t CountValues(const std::uint8_t* rows, int n, int x0, int x1,
                          std::array<int, 64>& counts) {
  std::uint64_t present = 0;
  for (int y = 0; y < n; ++y) {
    const std::uint8_t* row = rows + static_cast<std::size_t>(y) * kWidth;
    for (int x = x0; x < x1; ++x) {
      const unsigned v = row[x] & 63u;
      // A count is set when its value first shows: the others are never read.
      if (present >> v & 1) {
        ++counts[v];
      } else {
        counts[v] = 1;
        present |= std::uint64_t{1} << v;
      }
    }
  }
  return present;
}

}  // namespace zelvora
