// An exact sum of numbers as they are written in decimal, so that a column of cents sums to cents
// and 0.1 + 0.2 is 0.3: no binary rounding on the way.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace zelvora {

class DecimalSum {
 public:
  // Adds a number written in decimal: an optional "-", digits with at most one decimal mark
  // `point`, an optional exponent ("1.5e-20"). Other characters (blanks, thousands commas, the
  // "%" of a picture that overflows) are passed over.
  void Add(std::string_view text, char point = '.');
  // The sum: "-" when it is negative, the whole digits (at least "0"), in groups of three apart by
  // `group` unless it is 0, then `point` and the fraction with at least minDecimals digits and no
  // trailing zeros beyond them.
  std::string Text(char point = '.', int minDecimals = 0, char group = 0) const;

 private:
  // Limb k holds the digits of 10^(9 (k - kUnits)) to 10^(9 (k - kUnits) + 8), signed and not
  // carried, so that an addition touches only the limbs of its digits.
  static constexpr int kUnits = 42;  // down to 10^-378, below the smallest double's digits
  static constexpr int kLimbs = kUnits + 5;
  std::array<std::int64_t, kLimbs> limbs_{};
  std::uint32_t added_ = 0;
  void Carry();
};

}  // namespace zelvora
