// The cells of one block drawing by what their quadrants hold. A graph repeats few kinds of cells:
// the background, a hatching at its pattern's period, the steps of a straight line. A cell is
// drawn from its quadrants' values and counts alone (except a cell all of a black fill, which looks
// at the pixels around it), so a cell seen before is looked up instead of drawn again.
#pragma once

#include <array>
#include <cstdint>

#include "console/bitmap_blocks.h"
#include "console/block_pixels.h"
#include "console/block_quadrants.h"

namespace zelvora {

class CellMemo {
 public:
  // The quadrant codes of a cell's top two quadrants (left in the low half), then of its bottom
  // two.
  using Key = std::array<std::uint64_t, 2>;

  // The bit of a quadrant code that says its patterned pixels count.
  static constexpr std::uint32_t kPatternShows = 1u << 30;

  // The code of a quadrant of up to two values with up to 511 pixels each; 0 for one that
  // cannot be kept.
  static std::uint32_t QuadrantCode(const QuadrantValues& v) {
    if (v.many || v.na > 511 || v.nb > 511) return 0;
    return 1u << 31 | static_cast<std::uint32_t>(v.a) << 24 |
           static_cast<std::uint32_t>(v.b) << 18 | static_cast<std::uint32_t>(v.na) << 9 |
           static_cast<std::uint32_t>(v.nb);
  }

  // Whether a cell of these codes can be kept: every quadrant has a code, and not all of them
  // are of a black fill alone.
  static bool Keepable(const Key& key) {
    constexpr std::uint64_t kCoded = std::uint64_t{1} << 63 | 1u << 31;
    constexpr std::uint64_t kValues = std::uint64_t{0xFFF} << 50 | std::uint64_t{0xFFF} << 18;
    constexpr std::uint64_t kBlackFill =
        (std::uint64_t{kFillBit} << 56 | std::uint64_t{kFillBit} << 50) |
        (std::uint64_t{kFillBit} << 24 | std::uint64_t{kFillBit} << 18);
    return (key[0] & kCoded) == kCoded && (key[1] & kCoded) == kCoded &&
           ((key[0] & kValues) != kBlackFill || (key[1] & kValues) != kBlackFill);
  }

  // Forgets every cell: a new drawing.
  void Clear();

  // The cell drawn for key, if it was kept.
  const BlockCell* Find(const Key& key) const {
    const Entry& e = entries_[Slot(key)];
    return e.stamp == stamp_ && e.key == key ? &e.cell : nullptr;
  }
  void Keep(const Key& key, const BlockCell& cell) { entries_[Slot(key)] = {key, stamp_, cell}; }

 private:
  static constexpr int kSlotBits = 9;
  struct Entry {
    Key key{};
    unsigned stamp = 0;
    BlockCell cell;
  };
  static std::size_t Slot(const Key& key) {
    const std::uint64_t h = key[0] * 0x9E3779B97F4A7C15u ^ key[1] * 0xC2B2AE3D27D4EB4Fu;
    return static_cast<std::size_t>((h * 0x9E3779B97F4A7C15u) >> (64 - kSlotBits));
  }

  std::array<Entry, std::size_t{1} << kSlotBits> entries_{};
  unsigned stamp_ = 1;
};

}  // namespace zelvora
