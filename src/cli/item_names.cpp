/*
 * Resolves a typed name to an index in two stages. The lookups first try the numbered form, and
 * only when that gives -1 do they pass the text to MatchName, which compares folded names against
 * a list. InputNamed and ResultNamed count from 0 within their own group, while ColumnNamed counts
 * across the whole table row, so their indices are not interchangeable.
 */
#include "cli/internal/item_names.h"

#include "base/cp437.h"
#include "base/message_text.h"
#include "cli/internal/table_columns.h"
#include "cli/internal/table_details.h"
#include "files/calc_file_names.h"
#include "model/calculation.h"

namespace zelvora {
namespace {

// The form of a name that is compared: code page 437 in upper case, without dots and blanks.
std::string Folded(std::string_view utf8) {
  std::string out;
  for (const char c : UpperCase437(Cp437(utf8))) {
    if (c != '.' && c != ' ') out += c;
  }
  return out;
}

// "I7" or "r10": the number when it is one of 0..count-1, else -1.
int NumberedItem(std::string_view name, char letter, int count) {
  // At most two digits get through, so n stays below 100 and cannot overflow. Setting bit 0x20 on
  // both sides makes the letter's case irrelevant.
  if (name.size() < 2 || name.size() > 3 || (name[0] | 0x20) != (letter | 0x20)) return -1;
  int n = 0;
  for (const char c : name.substr(1)) {
    if (c < '0' || c > '9') return -1;
    n = n * 10 + (c - '0');
  }
  return n < count ? n : -1;
}

std::vector<std::string> Slice(int from, int count) {
  const std::vector<std::string>& all = TableColumnNames();
  return {all.begin() + from, all.begin() + from + count};
}

}  // namespace

NameMatch MatchName(std::string_view name, const std::vector<std::string>& names,
                    std::string_view what) {
  const std::string wanted = Folded(name);
  std::vector<int> starts;
  // A name that folds to nothing, such as "." or blanks, would be a beginning of every entry;
  // skipping the loop reports it as not existing.
  for (std::size_t i = 0; i < names.size() && !wanted.empty(); ++i) {
    const std::string folded = Folded(names[i]);
    // A full match wins even if longer names begin the same way: "Wert 1" is found although "Wert
    // 10" also starts with WERT1.
    if (folded == wanted) return {static_cast<int>(i), ""};
    if (folded.starts_with(wanted)) starts.push_back(static_cast<int>(i));
  }
  if (starts.size() == 1) return {starts[0], ""};
  std::string failure(what);
  failure += " \"" + MessageText(name) + "\" ";
  if (starts.empty()) return {-1, failure + "gibt es nicht"};
  failure += "ist nicht eindeutig:";
  for (std::size_t i = 0; i < starts.size(); ++i) {
    failure += (i == 0 ? " " : ", ") + names[static_cast<std::size_t>(starts[i])];
  }
  return {-1, failure};
}

const std::vector<std::string>& InputColumnNames() {
  // The offset 2 skips the file and title columns.
  static const std::vector<std::string> names = Slice(2, kInputCount);
  return names;
}

const std::vector<std::string>& ResultColumnNames() {
  static const std::vector<std::string> names = Slice(2 + kInputCount, kResultCount);
  return names;
}

NameMatch InputNamed(std::string_view name) {
  if (const int n = NumberedItem(name, 'I', kInputCount); n >= 0) return {n, ""};
  return MatchName(name, InputColumnNames(), "Eingabe");
}

NameMatch ResultNamed(std::string_view name) {
  if (const int n = NumberedItem(name, 'R', kResultCount); n >= 0) return {n, ""};
  return MatchName(name, ResultColumnNames(), "Ergebnis");
}

NameMatch ColumnNamed(std::string_view name) {
  if (const int n = NumberedItem(name, 'I', kInputCount); n >= 0) return {2 + n, ""};
  // Results follow the file, the title and the 26 inputs, so "R10" gives 2 + 26 + 10 = 38.
  if (const int n = NumberedItem(name, 'R', kResultCount); n >= 0) return {2 + kInputCount + n, ""};
  return MatchName(name, ColumnNamesWithDetails(), "Spalte");
}

}  // namespace zelvora
