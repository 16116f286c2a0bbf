#include "cli/internal/typed_values.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>

#include "base/message_text.h"
#include "model/calculation.h"
#include "model/number_text.h"

namespace zelvora {
namespace {

constexpr std::size_t kFieldWidth = 9;
constexpr int kMaxRangeDecimals = 6;
// The places of a range's number, before and after the point: below 10^18 as a whole number of
// its smallest step, so that two bounds' difference and the count of steps fit 64 bits too.
constexpr std::size_t kMaxRangePlaces = 18;

std::string_view Trimmed(std::string_view text) {
  const std::size_t start = text.find_first_not_of(' ');
  if (start == std::string_view::npos) return {};
  return text.substr(start, text.find_last_not_of(' ') - start + 1);
}

// A plain decimal number as written: an optional sign, digits with at most one separator ("."
// or ","), blanks around it. whole has no leading zeros and fraction no trailing zeros, so that
// their sizes are the places the number needs.
struct PlainDecimal {
  std::string_view given;  // the text without the blanks around it
  bool negative = false;
  std::string_view whole;
  std::string_view fraction;
};

std::optional<PlainDecimal> ReadPlainDecimal(std::string_view text) {
  PlainDecimal d;
  d.given = Trimmed(text);
  std::string_view rest = d.given;
  if (!rest.empty() && (rest[0] == '-' || rest[0] == '+')) {
    d.negative = rest[0] == '-';
    rest.remove_prefix(1);
  }
  const std::size_t point = rest.find_first_of(".,");
  d.whole = rest.substr(0, point);
  d.fraction = point == std::string_view::npos ? std::string_view() : rest.substr(point + 1);
  const auto digitsOnly = [](std::string_view t) {
    return std::all_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; });
  };
  if (!digitsOnly(d.whole) || !digitsOnly(d.fraction) || d.whole.size() + d.fraction.size() == 0) {
    return std::nullopt;
  }
  d.whole.remove_prefix(std::min(d.whole.find_first_not_of('0'), d.whole.size()));
  d.fraction = d.fraction.substr(0, d.fraction.find_last_not_of('0') + 1);
  return d;
}

// The number as a whole number of 10^-decimals ("12.5" with 2 decimals is 1250). The caller
// makes sure that whole and decimals together have at most kMaxRangePlaces places, so that the
// result stays below 10^18.
std::int64_t Scaled(const PlainDecimal& d, int decimals) {
  std::int64_t n = 0;
  for (const char c : d.whole) n = n * 10 + (c - '0');
  for (int i = 0; i < decimals; ++i) {
    const std::size_t at = static_cast<std::size_t>(i);
    n = n * 10 + (at < d.fraction.size() ? d.fraction[at] - '0' : 0);
  }
  return d.negative ? -n : n;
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
  const std::string quoted = "\"" + MessageText(text) + "\"";
  const std::size_t dots = text.find("..");
  const std::size_t slash = text.find('/', dots == std::string_view::npos ? 0 : dots);
  if (dots == std::string_view::npos || slash == std::string_view::npos) {
    range.failure = quoted + " ist kein Bereich VON..BIS/SCHRITT";
    return range;
  }
  const std::optional<PlainDecimal> numbers[] = {
      ReadPlainDecimal(text.substr(0, dots)),
      ReadPlainDecimal(text.substr(dots + 2, slash - dots - 2)),
      ReadPlainDecimal(text.substr(slash + 1))};
  if (numbers[0]) {
    range.firstGiven = std::string(numbers[0]->given);
    range.first = ParseNumber(numbers[0]->given);
  }
  std::size_t decimals = 0;
  for (const auto& number : numbers) {
    if (number) decimals = std::max(decimals, number->fraction.size());
  }
  if (!numbers[0] || !numbers[1] || !numbers[2] ||
      decimals > static_cast<std::size_t>(kMaxRangeDecimals)) {
    range.failure = quoted + " ist kein Bereich VON..BIS/SCHRITT (Zahlen mit höchstens " +
                    std::to_string(kMaxRangeDecimals) + " Nachkommastellen)";
    return range;
  }
  for (const auto& number : numbers) {
    if (number->whole.size() + decimals > kMaxRangePlaces) {
      range.failure =
          quoted + ": " + MessageText(number->given) + " hat zu viele Stellen (höchstens " +
          std::to_string(kMaxRangePlaces - decimals) + " vor dem Komma" +
          (decimals > 0 ? " bei " + std::to_string(decimals) + " Nachkommastellen" : "") + ")";
      return range;
    }
  }
  const int places = static_cast<int>(decimals);
  const std::int64_t a = Scaled(*numbers[0], places);
  const std::int64_t b = Scaled(*numbers[1], places);
  const std::int64_t s = Scaled(*numbers[2], places);
  if (s <= 0 || b < a) {
    range.failure = quoted + ": BIS muss mindestens VON sein und SCHRITT größer als 0";
    return range;
  }
  // |a|, |b| < 10^18: b - a < 2 * 10^18 fits, and so does the count.
  const std::int64_t count = (b - a) / s + 1;
  range.count = count;
  if (count > static_cast<std::int64_t>(maxCount)) {
    range.failure = quoted + " hat " + std::to_string(count) + " Werte, höchstens " +
                    std::to_string(maxCount) + " sind möglich";
    return range;
  }
  for (std::int64_t k = 0; k < count; ++k) range.values.push_back(ValueOfScaled(a + k * s, places));
  return range;
}

}  // namespace zelvora
