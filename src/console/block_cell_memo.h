// The cells of one block drawing by what their quadrants hold. A graph repeats few kinds of cells:
// the background, a hatching at its pattern's period, the steps of a straight line. A cell is
// drawn from its quadrants' values and counts alone (except a cell all of a black fill, which looks
// at the pixels around it), so a cell seen before is looked up instead of drawn again.
#pragma once

#include <array>
#include <cstdint>

#include "console/bitmap_blocks.h"
#include "console/block_quadrants.h"

namespace zelvora {

class CellMemo {
 public:
  // What a cell's quadrants hold, 32 bits each.
  using Key = std::array<std::uint32_t, 4>;

  // Forgets every cell: a new drawing.
  void Clear();

  // The key of a quadrant of up to two values with up to 511 pixels each, whose patterned
  // pixels count or not; 0 for one that cannot be kept.
  static std::uint32_t QuadrantKey(const QuadrantValues& v, bool patternShows) {
    if (v.many || v.na > 511 || v.nb > 511) return 0;
    return 1u << 31 | static_cast<std::uint32_t>(patternShows) << 30 |
           static_cast<std::uint32_t>(v.a) << 24 | static_cast<std::uint32_t>(v.b) << 18 |
           static_cast<std::uint32_t>(v.na) << 9 | static_cast<std::uint32_t>(v.nb);
  }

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
    const std::uint64_t h = ((std::uint64_t{key[0]} << 32 | key[1]) * 0x9E3779B97F4A7C15u) ^
                            ((std::uint64_t{key[2]} << 32 | key[3]) * 0xC2B2AE3D27D4EB4Fu);
    return static_cast<std::size_t>((h * 0x9E3779B97F4A7C15u) >> (64 - kSlotBits));
  }

  std::array<Entry, std::size_t{1} << kSlotBits> entries_{};
  unsigned stamp_ = 1;
};

}  // namespace zelvora
