#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>

#include "model/number_text.h"

namespace zelvora {
namespace {

bool IsSkipped(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// Stops at the first character that is no digit of the base, so "&H1G" gives 1 and a lone "&"
// gives 0. Summing in a double avoids integer wrap-around; a sum that grows to infinity gives 0.
double WholeNumberInBase(const std::string& text, std::size_t pos, int base) {
  double value = 0;
  for (; pos < text.size(); ++pos) {
    const char c = static_cast<char>(std::toupper(static_cast<unsigned char>(text[pos])));
    int digit;
    if (IsDigit(c)) {
      digit = c - '0';
    } else if (base == 16 && c >= 'A' && c <= 'F') {
      digit = c - 'A' + 10;
    } else {
      break;
    }
    if (digit >= base) break;
    value = value * base + digit;
  }
  return std::isfinite(value) ? value : 0;
}

// The usual line of a file, read at once: blanks, an optional sign, digits with at most one
// point, blanks. Both this and the long way round yield the correctly rounded double.
std::optional<double> PlainDecimal(std::string_view raw) {
  const std::size_t first = raw.find_first_not_of(' ');
  if (first == std::string_view::npos) return std::nullopt;
  std::string_view text = raw.substr(first, raw.find_last_not_of(' ') + 1 - first);
  if (text.size() > 40) return std::nullopt;
  if (text[0] == '+') text.remove_prefix(1);
  bool digit = false;
  bool point = false;
  for (std::size_t i = text.empty() || text[0] != '-' ? 0 : 1; i < text.size(); ++i) {
    if (IsDigit(text[i])) {
      digit = true;
    } else if (text[i] == '.' && !point) {
      point = true;
    } else {
      return std::nullopt;
    }
  }
  if (!digit) return std::nullopt;
  // A whole number of up to 15 digits is its digits exactly (the most frequent line: " 0 ").
  // Kept for table --csv, which reads 67 lines a file: without it 10 000 files took 0.07 s
  // instead of 0.06 s on 2 cores, below its budget of half a plain reader's speed
  // (docs/PERFORMANCE.md); the NumberValue table pins its results.
  if (!point && text.size() <= 15) {
    const bool negative = text[0] == '-';
    double whole = 0;
    for (std::size_t i = negative ? 1 : 0; i < text.size(); ++i)
      whole = whole * 10 + (text[i] - '0');
    return negative ? -whole : whole;
  }
  double value = 0;
  const auto read = std::from_chars(text.data(), text.data() + text.size(), value);
  if (read.ec != std::errc() || read.ptr != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace

double NumberValue(std::string_view raw) {
  if (const std::optional<double> plain = PlainDecimal(raw)) return *plain;
  std::string text;
  for (char c : raw) {
    if (!IsSkipped(c)) text += c;
  }
  if (!text.empty() && text[0] == '&') {
    if (text.size() > 1 && (text[1] == 'H' || text[1] == 'h'))
      return WholeNumberInBase(text, 2, 16);
    if (text.size() > 1 && (text[1] == 'O' || text[1] == 'o')) return WholeNumberInBase(text, 2, 8);
    // A bare "&" means octal: "&17" gives 1 × 8 + 7 = 15.
    return WholeNumberInBase(text, 1, 8);
  }

  // Collect sign, mantissa and exponent into a plain form that strtod reads.
  std::size_t pos = 0;
  std::string number;
  if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) number += text[pos++];
  bool anyDigit = false;
  bool point = false;
  for (; pos < text.size(); ++pos) {
    const char c = text[pos];
    if (IsDigit(c)) {
      anyDigit = true;
      number += c;
    } else if (c == '.' && !point) {
      point = true;
      number += c;
    } else {
      break;
    }
  }
  if (!anyDigit) return 0;
  if (pos < text.size() &&
      (text[pos] == 'E' || text[pos] == 'e' || text[pos] == 'D' || text[pos] == 'd')) {
    // Kept apart until a digit is seen, so "5E" and "5D+" still read as 5. The letter becomes "e"
    // because strtod does not take "D" as an exponent mark.
    std::string exponent = "e";
    std::size_t q = pos + 1;
    if (q < text.size() && (text[q] == '+' || text[q] == '-')) exponent += text[q++];
    bool expDigits = false;
    bool leadingZeros = true;
    for (; q < text.size() && IsDigit(text[q]); ++q) {
      expDigits = true;
      // Leading zeros must not use up the limited places below: "1E0000000005" becomes "1e5".
      if (leadingZeros && text[q] == '0') continue;
      leadingZeros = false;
      // Beyond six digits every double is 0 or out of range anyway.
      if (exponent.size() < 8) exponent += text[q];
    }
    // For "1E00" only a bare "e" is added; strtod stops before it and gives 1.
    if (expDigits) number += exponent;
  }
  errno = 0;
  const double value = std::strtod(number.c_str(), nullptr);
  // strtod returns infinity on overflow, which becomes 0 here.
  if (!std::isfinite(value)) return 0;
  return value;
}

}  // namespace zelvora
