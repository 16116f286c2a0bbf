/*
 * Matches the cells of a table's header row to the known columns and words, in German, what does
 * not fit. Both sides are folded first; an exact match in the map decides which column a cell is,
 * and the edit distance only serves to suggest a name. The map gives an index into
 * ColumnNamesWithDetails, which KnownColumnAt turns into a kind and a number, so that list's order
 * and the arithmetic there must change together.
 */
#include "cli/internal/table_header.h"

#include <algorithm>
#include <unordered_map>

#include "base/cp437.h"
#include "base/message_text.h"
#include "cli/internal/table_columns.h"
#include "cli/internal/table_details.h"
#include "files/calc_file_names.h"

namespace zelvora {
namespace {

// The form of a name that is compared: code page 437 in upper case, without dots and blanks
// (a no-break space is a blank too).
std::string FoldedHeaderName(std::string_view utf8) {
  std::string out;
  for (const char c : UpperCase437(Cp437(utf8))) {
    if (c != '.' && c != ' ' && c != '\xFF') out += c;
  }
  return out;
}

// Relies on the order file, title, inputs, results, then label and value of each detail in turn.
// The first index past the fixed columns has d = 0 and is label 1, the next is value 1, and d = 2
// is label 2.
ImportColumn KnownColumnAt(std::size_t i) {
  const int c = static_cast<int>(i);
  if (c == 0) return {ImportColumn::Kind::kFile, 0};
  if (c == 1) return {ImportColumn::Kind::kTitle, 0};
  if (c < 2 + kInputCount) return {ImportColumn::Kind::kInput, c - 2};
  if (c < kTableColumnCount) return {ImportColumn::Kind::kResult, c - 2 - kInputCount};
  const int d = c - kTableColumnCount;
  return {d % 2 == 0 ? ImportColumn::Kind::kDetailLabel : ImportColumn::Kind::kDetailValue,
          d / 2 + 1};
}

// Every known name folded, with its place in ColumnNamesWithDetails.
const std::unordered_map<std::string, std::size_t>& FoldedNames() {
  static const std::unordered_map<std::string, std::size_t> names = [] {
    std::unordered_map<std::string, std::size_t> made;
    const std::vector<std::string>& all = ColumnNamesWithDetails();
    // emplace keeps the first entry, so of two names that fold alike the earlier column is found.
    for (std::size_t i = 0; i < all.size(); ++i) made.emplace(FoldedHeaderName(all[i]), i);
    return made;
  }();
  return names;
}

// Levenshtein distance with a single row: before pass i, row[j] is the distance from the first i -
// 1 bytes of a to the first j of b. diagonal saves the old row[j - 1] before it is lost. TITL and
// TITEL are 1 apart.
std::size_t EditDistance(std::string_view a, std::string_view b) {
  std::vector<std::size_t> row(b.size() + 1);
  for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    std::size_t diagonal = row[0];
    row[0] = i;
    for (std::size_t j = 1; j <= b.size(); ++j) {
      const std::size_t above = row[j];
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
      diagonal = above;
    }
  }
  return row[b.size()];
}

// How far a header cell is from a known name (folded both), or none when too far to have been
// meant for it: a few edits, or the known name with something added before or after.
std::optional<std::size_t> Closeness(const std::string& cell, const std::string& known) {
  // An empty text is contained in every name, so the find below would accept it as close to all of
  // them.
  if (cell.empty()) return std::nullopt;
  const std::size_t edits = EditDistance(cell, known);
  // A quarter of the known name's length, but at least 2: a name of 16 characters allows 4 edits,
  // one of 5 allows 2.
  if (edits <= std::max<std::size_t>(2, known.size() / 4)) return edits;
  if (cell.find(known) != std::string::npos || known.find(cell) != std::string::npos) return edits;
  return std::nullopt;
}

std::string QuotedHeaderCell(std::string_view text) {
  return "\"" + MessageText(text) + "\"";
}

}  // namespace

ImportColumn ColumnOfHeaderName(std::string_view name) {
  const auto& names = FoldedNames();
  const auto found = names.find(FoldedHeaderName(name));
  return found == names.end() ? ImportColumn{} : KnownColumnAt(found->second);
}

// Of equally close names the earlier column wins; the result is empty when none is close enough.
std::string NearestColumnName(std::string_view name) {
  const std::string folded = FoldedHeaderName(name);
  const std::vector<std::string>& all = ColumnNamesWithDetails();
  std::optional<std::size_t> best;
  std::size_t bestAt = 0;
  for (std::size_t i = 0; i < all.size(); ++i) {
    const std::optional<std::size_t> close = Closeness(folded, FoldedHeaderName(all[i]));
    if (close && (!best || *close < *best)) {
      best = close;
      bestAt = i;
    }
  }
  return best ? all[bestAt] : "";
}

TableHeader ReadTableHeader(const std::vector<std::string>& cells) {
  TableHeader header;
  const std::vector<std::string>& names = ColumnNamesWithDetails();
  std::vector<int> placeOf(names.size(), -1);  // the header cell of each known column
  std::vector<std::size_t> unknown;
  for (std::size_t c = 0; c < cells.size(); ++c) {
    const auto found = FoldedNames().find(FoldedHeaderName(cells[c]));
    if (found == FoldedNames().end()) {
      // An unknown cell still gets a default entry, so that columns stays in step with cells.
      header.columns.emplace_back();
      unknown.push_back(c);
      continue;
    }
    const std::size_t known = found->second;
    if (placeOf[known] >= 0) {
      // The first cell keeps the column. The repeated one does not go into unknown, so it is
      // neither suggested for a missing column nor noted again.
      header.failures.push_back("Spalte " + std::to_string(c + 1) + " " +
                                QuotedHeaderCell(cells[c]) + " nennt die Spalte " + names[known] +
                                " ein zweites Mal (zuerst " + "Spalte " +
                                std::to_string(placeOf[known] + 1) + ")");
      header.columns.emplace_back();
      continue;
    }
    placeOf[known] = static_cast<int>(c);
    header.columns.push_back(KnownColumnAt(known));
  }
  header.details = false;
  for (std::size_t i = kTableColumnCount; i < names.size(); ++i) {
    header.details = header.details || placeOf[i] >= 0;
  }
  // The unknown cell that was most likely meant for each missing column.
  std::vector<bool> explained(cells.size(), false);
  for (std::size_t i = 0; i < names.size(); ++i) {
    // A missing result column is no failure. One detail column found above makes all of them
    // required.
    const bool required = i < 2 + kInputCount || (header.details && i >= kTableColumnCount);
    if (!required || placeOf[i] >= 0) continue;
    std::string failure = "die Kopfzeile hat keine Spalte " + names[i];
    std::optional<std::size_t> best;
    std::size_t bestCell = 0;
    for (const std::size_t c : unknown) {
      const std::optional<std::size_t> close =
          Closeness(FoldedHeaderName(cells[c]), FoldedHeaderName(names[i]));
      // Strictly less, so the leftmost of equally close cells is named. The cell stays in unknown
      // and can be suggested for several missing columns.
      if (close && (!best || *close < *best)) {
        best = close;
        bestCell = c;
      }
    }
    if (best) {
      failure += " (ist Spalte " + std::to_string(bestCell + 1) + " " +
                 QuotedHeaderCell(cells[bestCell]) + " gemeint?)";
      explained[bestCell] = true;
    }
    header.failures.push_back(failure);
  }
  for (const std::size_t c : unknown) {
    if (explained[c]) continue;
    header.notes.push_back("Spalte " + std::to_string(c + 1) + " " + QuotedHeaderCell(cells[c]) +
                           " ist keine bekannte Spalte und wird nicht gelesen");
  }
  return header;
}

}  // namespace zelvora
