/*
 * Scales a full case count by a percentage read once per process.
 */
#include "support/random_cases.h"

#include <algorithm>
#include <cstdlib>

namespace zelvora::testing {

namespace {

constexpr long kDefaultPercent = 10;

long Percent() {
  const char* text = std::getenv("ZELVORA_RANDOM_CASES");
  if (text == nullptr || *text == '\0') return kDefaultPercent;
  // Text without a leading number parses as 0 and so becomes 1 percent.
  return std::clamp(std::strtol(text, nullptr, 10), 1L, 100L);
}

}  // namespace

int RandomCases(int full) {
  static const long percent = Percent();
  return static_cast<int>(std::max(1L, full * percent / 100));
}

}  // namespace zelvora::testing
