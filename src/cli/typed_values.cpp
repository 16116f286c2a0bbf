/*
 * Reads typed numbers and ranges and says in German why a value is refused. Single numbers go
 * through ParseNumber and can then be held against the entry rules, where an empty refusal means
 * the value is accepted. A range is counted in whole multiples of its smallest decimal place, so
 * that no rounding error builds up over the steps, and each result is turned back into decimal
 * text before it becomes a double.
 */
#include "cli/internal/typed_values.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>

#include "model/calculation.h"
#include "model/number_text.h"

namespace zelvora {
namespace {

constexpr std::size_t kFieldWidth = 9;
constexpr int kMaxRangeDecimals = 6;

std::string_view Trimmed(std::string_view text) {
  const std::size_t start = text.find_first_not_of(' ');
  if (start == std::string_view::npos) return {};
  return text.substr(start, text.find_last_not_of(' ') - start + 1);
}

// A decimal text as a whole number of 10^-decimals: "12.5" with 2 decimals is 1250.
std::optional<std::int64_t> Scaled(std::string_view text, int decimals) {
  text = Trimmed(text);
  bool negative = false;
  if (!text.empty() && (text[0] == '-' || text[0] == '+')) {
    negative = text[0] == '-';
    text.remove_prefix(1);
  }
  std::int64_t whole = 0;
  int fraction = -1;
  bool digits = false;
  for (const char c : text) {
    if ((c == '.' || c == ',') && fraction < 0) {
      fraction = 0;
    } else if (c >= '0' && c <= '9') {
      // Once the wanted decimals are used up only zeros may follow: with 1 decimal "2.50" gives
      // 25, while "2.55" is refused rather than rounded.
      if (fraction >= decimals) {
        if (c != '0') return std::nullopt;
        continue;
      }
      if (whole > 1'000'000'000'000) return std::nullopt;
      whole = whole * 10 + (c - '0');
      digits = true;
      if (fraction >= 0) ++fraction;
    } else {
      return std::nullopt;
    }
  }
  if (!digits) return std::nullopt;
  // Fills up the decimals the text did not have: "7" with 2 decimals becomes 700.
  for (int i = fraction < 0 ? 0 : fraction; i < decimals; ++i) whole *= 10;
  return negative ? -whole : whole;
}

// Zeros at the end do not count: "2.50" has 1 decimal, "2.00" has none.
int DecimalsOf(std::string_view text) {
  const std::size_t point = text.find_first_of(".,");
  if (point == std::string_view::npos) return 0;
  const std::string_view rest = Trimmed(text.substr(point + 1));
  const std::size_t last = rest.find_last_not_of('0');
  return last == std::string_view::npos ? 0 : static_cast<int>(last + 1);
}

// The decimal text of n × 10^-decimals, read as the form reads a typed text.
double ValueOfScaled(std::int64_t n, int decimals) {
  std::string digits = std::to_string(n < 0 ? -n : n);
  if (decimals > 0) {
    if (digits.size() <= static_cast<std::size_t>(decimals)) {
      // Leaves at least one digit before the point: 5 with 2 decimals becomes "005", then "0.05".
      digits.insert(0, static_cast<std::size_t>(decimals) + 1 - digits.size(), '0');
    }
    digits.insert(digits.size() - static_cast<std::size_t>(decimals), ".");
  }
  return NumberValue((n < 0 ? "-" : "") + digits);
}

}  // namespace

std::optional<double> ParseNumber(std::string_view text) {
  text = Trimmed(text);
  // std::from_chars takes no leading plus sign, so it is removed here.
  if (!text.empty() && text[0] == '+') text.remove_prefix(1);
  if (text.empty() || text[0] == '+') return std::nullopt;
  std::string plain(text);
  // Either mark may separate the decimals, but not both in one text: "1,5" is 1.5, "1.234,5" is
  // refused. A second comma stays in place and stops from_chars before the end.
  if (const std::size_t comma = plain.find(','); comma != std::string::npos) {
    if (plain.find('.') != std::string::npos) return std::nullopt;
    plain[comma] = '.';
  }
  double v = 0;
  const auto [end, ec] =
      std::from_chars(plain.data(), plain.data() + plain.size(), v, std::chars_format::general);
  // The whole text must be used up, which refuses "12x"; the isfinite test refuses "inf" and
  // "nan", which from_chars reads as numbers.
  if (ec != std::errc() || end != plain.data() + plain.size() || !std::isfinite(v)) {
    return std::nullopt;
  }
  return v;
}

std::string EntryRuleRefusal(double v) {
  if (v < 0) return "kleiner als 0";
  // The limit itself lies in ClampEntryValue: a value it would change is too large.
  if (ClampEntryValue(v) != v) return "eine Million oder mehr";
  return "";
}

std::string TypedValueRefusal(double v) {
  std::string refusal = EntryRuleRefusal(v);
  // The first character of the number's text is not counted against the field width. The length is
  // looked at only when the entry rule has no objection, so its message comes first.
  if (refusal.empty() && NumberText(v).substr(1).size() > kFieldWidth) {
    refusal = "länger als die " + std::to_string(kFieldWidth) + " Stellen des Feldes";
  }
  return refusal;
}

ValueRange ParseValueRange(std::string_view text, std::size_t maxCount) {
  ValueRange range;
  const std::size_t dots = text.find("..");
  // The search starts at the dots, so a slash before them does not count as the one that
  // introduces the step.
  const std::size_t slash = text.find('/', dots == std::string_view::npos ? 0 : dots);
  if (dots == std::string_view::npos || slash == std::string_view::npos) {
    range.failure = "\"" + std::string(text) + "\" ist kein Bereich VON..BIS/SCHRITT";
    return range;
  }
  const std::string_view from = text.substr(0, dots);
  const std::string_view to = text.substr(dots + 2, slash - dots - 2);
  const std::string_view step = text.substr(slash + 1);
  // All three parts share the finest scale among them: "1..2/0.25" is counted in hundredths as
  // 100, 200 and 25.
  const int decimals = std::max({DecimalsOf(from), DecimalsOf(to), DecimalsOf(step)});
  const auto a = Scaled(from, std::min(decimals, kMaxRangeDecimals));
  const auto b = Scaled(to, std::min(decimals, kMaxRangeDecimals));
  const auto s = Scaled(step, std::min(decimals, kMaxRangeDecimals));
  if (decimals > kMaxRangeDecimals || !a || !b || !s) {
    range.failure = "\"" + std::string(text) + "\" ist kein Bereich VON..BIS/SCHRITT (Zahlen mit " +
                    "höchstens " + std::to_string(kMaxRangeDecimals) + " Nachkommastellen)";
    return range;
  }
  // Must come before the division below, which needs a step other than 0.
  if (*s <= 0 || *b < *a) {
    range.failure =
        "\"" + std::string(text) + "\": BIS muss mindestens VON sein und SCHRITT " + "größer als 0";
    return range;
  }
  // The end belongs to the range only when a step lands on it: "1..2/0.3" gives (20 - 10) / 3 + 1
  // = 4 values, the last 1.9.
  const std::int64_t count = (*b - *a) / *s + 1;
  // Set before the limit is checked, so a range with too many values still reports its count,
  // though its values stay empty.
  range.count = count;
  if (count > static_cast<std::int64_t>(maxCount)) {
    range.failure = "\"" + std::string(text) + "\" hat " + std::to_string(count) +
                    " Werte, höchstens " + std::to_string(maxCount) + " sind möglich";
    return range;
  }
  for (std::int64_t k = 0; k < count; ++k)
    range.values.push_back(ValueOfScaled(*a + k * *s, decimals));
  return range;
}

}  // namespace zelvora
