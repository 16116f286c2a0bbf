#include "cli/internal/spreadsheet_number.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "base/message_text.h"
#include "cli/internal/decimal_sum.h"
#include "cli/internal/table_columns.h"

namespace zelvora {
namespace {

constexpr std::string_view kNoBreakSpace = "\xC2\xA0";
constexpr std::string_view kNarrowNoBreakSpace = "\xE2\x80\xAF";

// The blank at the start of text, as its length in bytes: a blank, a no-break or narrow
// no-break space; 0 when there is none.
std::size_t BlankAt(std::string_view text) {
  if (text.starts_with(' ')) return 1;
  if (text.starts_with(kNoBreakSpace)) return kNoBreakSpace.size();
  if (text.starts_with(kNarrowNoBreakSpace)) return kNarrowNoBreakSpace.size();
  return 0;
}

std::size_t BlankBefore(std::string_view text) {
  if (text.ends_with(' ')) return 1;
  if (text.ends_with(kNoBreakSpace)) return kNoBreakSpace.size();
  if (text.ends_with(kNarrowNoBreakSpace)) return kNarrowNoBreakSpace.size();
  return 0;
}

std::string_view WithoutBlanks(std::string_view text) {
  for (std::size_t n; (n = BlankAt(text)) > 0;) text.remove_prefix(n);
  for (std::size_t n; (n = BlankBefore(text)) > 0;) text.remove_suffix(n);
  return text;
}

// Currency signs and codes and the percent sign that a number format puts beside the number.
constexpr std::string_view kAffixes[] = {"\xE2\x82\xAC", "EUR",      "%",   "$",
                                         "USD",          "\xC2\xA3", "GBP", "CHF"};

bool TakePrefix(std::string_view& text) {
  for (const std::string_view affix : kAffixes) {
    if (text.starts_with(affix)) {
      text = WithoutBlanks(text.substr(affix.size()));
      return true;
    }
  }
  return false;
}

bool TakeSuffix(std::string_view& text) {
  for (const std::string_view affix : kAffixes) {
    if (text.ends_with(affix)) {
      text = WithoutBlanks(text.substr(0, text.size() - affix.size()));
      return true;
    }
  }
  return false;
}

// How the digits of a cell read with one decimal mark and its thousands marks.
struct Reading {
  enum class Kind { kNumber, kBadGroups, kNone };
  Kind kind = Kind::kNone;
  std::string plain;  // kNumber: the number; kBadGroups: its digits with the marks left out
};

bool IsThousandsMark(std::string_view text, DecimalMark mark, std::size_t& length) {
  if (mark == DecimalMark::kPoint) {
    length = 1;
    return text.starts_with(',');
  }
  if (text.starts_with('.')) {
    length = 1;
    return true;
  }
  length = BlankAt(text);
  return length > 0;
}

// The mantissa and exponent of a number without sign and affix, read with the given marks.
Reading ReadDigits(std::string_view text, DecimalMark mark) {
  const char decimal = mark == DecimalMark::kComma ? ',' : '.';
  Reading reading;
  std::string digits;
  std::string_view groupMark;       // the thousands mark used, once one is
  std::vector<std::size_t> groups;  // the digit counts of the groups before the decimal mark
  std::size_t groupDigits = 0;
  bool decimalSeen = false, anyDigit = false;
  std::size_t i = 0;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    std::size_t markLength = 0;
    if (c >= '0' && c <= '9') {
      digits += c;
      anyDigit = true;
      if (!decimalSeen) ++groupDigits;
    } else if (c == decimal && !decimalSeen) {
      digits += '.';
      decimalSeen = true;
    } else if (!decimalSeen && IsThousandsMark(text.substr(i), mark, markLength)) {
      const std::string_view used = text.substr(i, markLength);
      if (!groupMark.empty() && used != groupMark) return reading;
      groupMark = used;
      groups.push_back(groupDigits);
      groupDigits = 0;
      i += markLength - 1;
    } else if ((c == 'E' || c == 'e') && anyDigit) {
      break;
    } else {
      return reading;
    }
  }
  if (!anyDigit) return reading;
  std::string exponent;
  if (i < text.size()) {
    std::string_view rest = text.substr(i + 1);
    if (!rest.empty() && (rest[0] == '+' || rest[0] == '-')) {
      if (rest[0] == '-') exponent += '-';
      rest.remove_prefix(1);
    }
    if (rest.empty() || rest.size() > 4 ||
        !std::all_of(rest.begin(), rest.end(), [](char c) { return c >= '0' && c <= '9'; })) {
      return reading;
    }
    exponent += rest;
  }
  reading.plain = digits + (exponent.empty() ? "" : "E" + exponent);
  if (!groups.empty()) {
    groups.push_back(groupDigits);
    // 1 to 3 digits before the first mark (not a lone 0 or a leading 0), three after each.
    const bool good =
        groups[0] >= 1 && groups[0] <= 3 && digits[0] != '0' &&
        std::all_of(groups.begin() + 1, groups.end(), [](std::size_t n) { return n == 3; });
    if (!good) {
      reading.kind = Reading::Kind::kBadGroups;
      return reading;
    }
  }
  reading.kind = Reading::Kind::kNumber;
  return reading;
}

std::optional<double> ValueOfPlainText(std::string_view plain) {
  double v = 0;
  const auto [end, ec] =
      std::from_chars(plain.data(), plain.data() + plain.size(), v, std::chars_format::general);
  if (ec != std::errc() || end != plain.data() + plain.size() || !std::isfinite(v)) {
    return std::nullopt;
  }
  return v;
}

std::string QuotedCell(std::string_view text) {
  return "\"" + MessageText(text) + "\"";
}

}  // namespace

std::string NumberInForm(double v, DecimalMark mark) {
  return ShortestNumber(v, mark == DecimalMark::kComma ? ',' : '.');
}

SpreadsheetNumber ReadSpreadsheetNumber(std::string_view cell, DecimalMark mark) {
  SpreadsheetNumber number;
  std::string_view text = WithoutBlanks(cell);
  if (text.empty()) {
    number.empty = true;
    number.plain = "0";
    return number;
  }
  const auto noNumber = [&] {
    number.failure = QuotedCell(cell) + " ist keine Zahl";
    return number;
  };
  bool negative = false, signed_ = false;
  const auto takeSign = [&] {
    if (signed_ || text.empty() || (text[0] != '-' && text[0] != '+')) return;
    negative = text[0] == '-';
    signed_ = true;
    text.remove_prefix(1);
  };
  takeSign();
  if (!TakePrefix(text)) {
    TakeSuffix(text);
  } else {
    takeSign();
  }
  if (text.empty() || BlankAt(text) > 0) return noNumber();
  const DecimalMark other = mark == DecimalMark::kComma ? DecimalMark::kPoint : DecimalMark::kComma;
  const Reading reading = ReadDigits(text, mark);
  if (reading.kind == Reading::Kind::kNumber) {
    const std::optional<double> v = ValueOfPlainText(reading.plain);
    if (!v) return noNumber();
    number.value = negative ? -*v : *v;
    number.plain = (negative ? "-" : "") + reading.plain;
    return number;
  }
  const Reading otherReading = ReadDigits(text, other);
  const std::optional<double> otherValue = otherReading.kind == Reading::Kind::kNumber
                                               ? ValueOfPlainText(otherReading.plain)
                                               : std::nullopt;
  if (!otherValue) return noNumber();
  const double sign = negative ? -1 : 1;
  const std::string tableMark = mark == DecimalMark::kComma ? "Dezimalkomma" : "Dezimalpunkt";
  const std::string otherMark = mark == DecimalMark::kComma ? "Dezimalpunkt" : "Dezimalkomma";
  if (reading.kind == Reading::Kind::kBadGroups) {
    // The one mark in the cell is the table's thousands mark, but not between groups of three.
    const std::optional<double> joined = ValueOfPlainText(reading.plain);
    const std::string markName = mark == DecimalMark::kComma ? "Punkt" : "Komma";
    number.failure = QuotedCell(cell) + " kann " + NumberInForm(sign * *otherValue, mark) + " (" +
                     markName + " als Dezimalzeichen) oder " +
                     (joined ? NumberInForm(sign * *joined, mark) : reading.plain) + " (" +
                     markName + " als Tausendertrennzeichen) heißen";
    return number;
  }
  number.failure = QuotedCell(cell) + " ist mit " + otherMark + " geschrieben (" +
                   NumberInForm(sign * *otherValue, mark) + "), die Tabelle mit " + tableMark;
  return number;
}

std::optional<double> SumOfPlainNumbers(const std::vector<std::string>& plainNumbers) {
  // DecimalSum holds digits up to 10^44: far beyond any entry limit, and a number beyond it is
  // no amount to add.
  DecimalSum sum;
  for (const std::string& plain : plainNumbers) {
    const std::optional<double> v = ValueOfPlainText(plain);
    if (!v || std::fabs(*v) >= 1e40) return std::nullopt;
    sum.Add(plain);
  }
  return ValueOfPlainText(sum.Text());
}

}  // namespace zelvora
