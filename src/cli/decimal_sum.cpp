#include "cli/internal/decimal_sum.h"

#include <algorithm>

namespace zelvora {
namespace {

constexpr std::int64_t kBase = 1'000'000'000;
constexpr std::int64_t kPowers[9] = {1,       10,        100,        1'000,      10'000,
                                     100'000, 1'000'000, 10'000'000, 100'000'000};

bool Digit(char c) {
  return c >= '0' && c <= '9';
}

}  // namespace

void DecimalSum::Add(std::string_view text, char point) {
  bool negative = false;
  // The digits of the mantissa and where the decimal mark stands among them.
  char digits[800];
  int count = 0;
  int wholeDigits = -1;
  std::size_t i = 0;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '-') {
      negative = true;
    } else if (c == point) {
      wholeDigits = count;
    } else if (c == 'e' || c == 'E') {
      break;
    } else if (Digit(c) && count < static_cast<int>(sizeof digits)) {
      digits[count++] = c;
    }
  }
  if (wholeDigits < 0) wholeDigits = count;
  int exponent = 0;
  bool negativeExponent = false;
  for (++i; i < text.size(); ++i) {
    if (text[i] == '-') negativeExponent = true;
    if (Digit(text[i]) && exponent < 10000) exponent = exponent * 10 + (text[i] - '0');
  }
  if (negativeExponent) exponent = -exponent;
  // Digit j stands for 10^(wholeDigits + exponent - 1 - j).
  const int top = wholeDigits + exponent - 1;
  for (int j = 0; j < count; ++j) {
    const int power = top - j;
    if (digits[j] == '0') continue;
    const int shifted = power + 9 * kUnits;
    // Below the digits of any double, or above any value of a table (10^44): left out.
    if (shifted < 0 || shifted >= 9 * kLimbs) continue;
    const std::int64_t d = (digits[j] - '0') * kPowers[shifted % 9];
    limbs_[static_cast<std::size_t>(shifted / 9)] += negative ? -d : d;
  }
  // Each addition moves a limb by less than kBase: carried long before it could overflow.
  if (++added_ == 1'000'000'000u) Carry();
}

void DecimalSum::Carry() {
  for (std::size_t k = 0; k + 1 < limbs_.size(); ++k) {
    std::int64_t carry = limbs_[k] / kBase;
    if (limbs_[k] - carry * kBase < 0) --carry;
    limbs_[k] -= carry * kBase;
    limbs_[k + 1] += carry;
  }
  added_ = 0;
}

std::string DecimalSum::Text(char point, int minDecimals, char group) const {
  DecimalSum sum = *this;
  sum.Carry();
  // Every limb but the last is now 0 to kBase - 1; the last holds the sign.
  const bool negative = sum.limbs_.back() < 0;
  if (negative) {
    for (std::int64_t& limb : sum.limbs_) limb = -limb;
    sum.Carry();
  }
  // The digits from the highest limb down, 9 to a limb.
  std::string digits;
  for (std::size_t k = sum.limbs_.size(); k-- > 0;) {
    std::string limb = std::to_string(sum.limbs_[k]);
    digits += std::string(9 - std::min<std::size_t>(9, limb.size()), '0') + limb;
  }
  const std::size_t whole = digits.size() - 9 * kUnits;
  std::string wholeDigits = digits.substr(0, whole);
  std::string fraction = digits.substr(whole);
  wholeDigits.erase(0, std::min(wholeDigits.find_first_not_of('0'), wholeDigits.size() - 1));
  const std::size_t last = fraction.find_last_not_of('0');
  fraction.resize(std::max(last == std::string::npos ? 0 : last + 1,
                           static_cast<std::size_t>(std::max(minDecimals, 0))));
  std::string out;
  if (negative && (wholeDigits != "0" || fraction.find_first_not_of('0') != std::string::npos)) {
    out += '-';
  }
  for (std::size_t j = 0; j < wholeDigits.size(); ++j) {
    if (group != 0 && j > 0 && (wholeDigits.size() - j) % 3 == 0) out += group;
    out += wholeDigits[j];
  }
  if (!fraction.empty()) {
    out += point;
    out += fraction;
  }
  return out;
}

}  // namespace zelvora
