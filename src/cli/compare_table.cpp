/*
 * Lays calculations side by side as fixed-width UTF-8 text, a column for each file and a row for
 * each input and result. FormatComparison joins the heading, a rule, the inputs, a second rule and
 * the results; the parts line up because they share kLabelWidth, kGap and kCompareColumnWidth. Two
 * files get a further column for their difference, and Heading, ValueRowText and the column count
 * in FormatComparison must agree on when it appears.
 */
#include "cli/internal/compare_table.h"

#include <algorithm>

#include "calc/pictures.h"
#include "cli/internal/display_text.h"

namespace zelvora {
namespace {

constexpr std::size_t kLabelWidth = kInputLabelWidth;
constexpr const char* kGap = "  ";
const std::string kBoldOn = "\x1b[1m";
const std::string kBoldOff = "\x1b[0m";

// The width is counted in characters, not bytes. Text wider than the column comes back uncut and
// shifts the rest of its line to the right.
std::string PadLeft(const std::string& utf8, std::size_t width) {
  const std::size_t w = DisplayWidth(utf8);
  return w >= width ? utf8 : std::string(width - w, ' ') + utf8;
}

std::string PadRight(const std::string& utf8, std::size_t width) {
  const std::size_t w = DisplayWidth(utf8);
  return w >= width ? utf8 : utf8 + std::string(width - w, ' ');
}

// Cuts a UTF-8 text after width characters.
std::string CutText(const std::string& utf8, std::size_t width) {
  // n counts the characters begun so far. Continuation bytes (10xxxxxx) are passed over, so the
  // cut falls between whole characters: "Größe" at width 3 gives "Grö", which is 4 bytes.
  std::size_t n = 0;
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    if ((static_cast<unsigned char>(utf8[i]) & 0xC0) != 0x80 && n++ == width) {
      return utf8.substr(0, i);
    }
  }
  return utf8;
}

struct CompareLine {
  std::string label;  // code page 437, as on the form
  std::vector<double> values;
  bool input = false;
};

std::string Picture(double v, bool input) {
  return input ? InputPicture(v) : ResultPicture(v);
}

std::string ValueRowText(const CompareLine& line, DifferenceMark mark) {
  std::vector<std::string> shown;
  for (const double v : line.values) shown.push_back(Picture(v, line.input));
  // The pictures are compared, not the numbers, so values that print alike count as equal.
  // Comparing neighbours is enough for a row of any length: if no neighbours differ, all are the
  // same.
  const bool differs =
      std::adjacent_find(shown.begin(), shown.end(), std::not_equal_to<>()) != shown.end();
  std::string label = line.label;
  // The label is still in code page 437 here, one byte a character, so resize pads or cuts it by
  // characters. After the conversion to UTF-8 a byte count would misalign rows with umlauts.
  label.resize(kLabelWidth, ' ');
  std::string text = DisplayText(label);
  for (const std::string& s : shown) text += kGap + PadLeft(s, kCompareColumnWidth);
  if (line.values.size() == 2) {
    // Second file minus first, taken from the stored values and not from the two pictures beside
    // it.
    text +=
        kGap + PadLeft(Picture(line.values[1] - line.values[0], line.input), kCompareColumnWidth);
  }
  // The mark stands at the end, apart from the labels, some of which begin with "* ".
  if (mark == DifferenceMark::kAsterisk && differs) text += "  *";
  // The escape codes go on after all padding is done, because DisplayWidth would count their bytes
  // as visible characters.
  if (mark == DifferenceMark::kBold && differs) text = kBoldOn + text + kBoldOff;
  return text + "\n";
}

// The heading of each column: the title, then the file, each wrapped to the column width.
std::string Heading(const std::vector<TableRow>& rows) {
  std::vector<std::vector<std::string>> columns;
  for (const TableRow& row : rows) {
    std::vector<std::string> lines =
        WrapText(TrimmedDisplayText(row.calc.TitleLine), kCompareColumnWidth);
    for (std::string& line : WrapText(row.file, kCompareColumnWidth)) lines.push_back(line);
    columns.push_back(std::move(lines));
  }
  if (rows.size() == 2) columns.push_back({"Differenz"});
  std::size_t height = 0;
  for (const auto& c : columns) height = std::max(height, c.size());
  std::string out;
  for (std::size_t r = 0; r < height; ++r) {
    std::string line(kLabelWidth, ' ');
    for (const auto& c : columns) {
      // Aligned to the bottom, so that the file names stand on one line.
      const std::size_t top = height - c.size();
      line += kGap + PadRight(r >= top ? c[r - top] : "", kCompareColumnWidth);
    }
    // On a line of blanks the search gives npos, and npos + 1 is 0, so the whole line is emptied.
    line.erase(line.find_last_not_of(' ') + 1);
    out += line + "\n";
  }
  return out;
}

std::string RuleLine(std::size_t columns) {
  std::string line(kLabelWidth, '-');
  for (std::size_t i = 0; i < columns; ++i) line += kGap + std::string(kCompareColumnWidth, '-');
  return line + "\n";
}

}  // namespace

// Fills lines greedily: runs of blanks shrink to one, and a word wider than the column is cut into
// pieces. At width 5, "ab cdefghij k" gives "ab", "cdefg" and "hij k". Empty text gives no lines.
// The width must be at least 1, since the cutting loop advances by the length of the piece cut
// off.
std::vector<std::string> WrapText(const std::string& utf8, std::size_t width) {
  std::vector<std::string> lines;
  std::string current;
  std::size_t pos = 0;
  while (pos < utf8.size()) {
    const std::size_t blank = utf8.find(' ', pos);
    std::string word =
        utf8.substr(pos, blank == std::string::npos ? std::string::npos : blank - pos);
    pos = blank == std::string::npos ? utf8.size() : blank + 1;
    if (word.empty()) continue;
    while (DisplayWidth(word) > width) {
      // The line begun before the long word goes out first, to keep the order of the text. The
      // clear gives the moved-from string a definite empty state for the tests below.
      if (!current.empty()) lines.push_back(std::move(current));
      current.clear();
      const std::string head = CutText(word, width);
      lines.push_back(head);
      word.erase(0, head.size());
    }
    if (word.empty()) continue;
    if (current.empty()) {
      current = word;
    } else if (DisplayWidth(current) + 1 + DisplayWidth(word) <= width) {
      current += " " + word;
    } else {
      lines.push_back(std::move(current));
      current = word;
    }
  }
  if (!current.empty()) lines.push_back(std::move(current));
  return lines;
}

std::string FormatComparison(const std::vector<TableRow>& rows, DifferenceMark mark) {
  const std::size_t columns = rows.size() + (rows.size() == 2 ? 1 : 0);
  std::string out = Heading(rows) + RuleLine(columns);
  for (int i = 0; i < kInputCount; ++i) {
    CompareLine line{InputLabel(i), {}, true};
    for (const TableRow& row : rows) line.values.push_back(row.calc.InputItems[i].value);
    out += ValueRowText(line, mark);
  }
  out += RuleLine(columns);
  for (int i = 0; i < kResultCount; ++i) {
    CompareLine line{ResultLabel(i), {}, false};
    for (const TableRow& row : rows) line.values.push_back(row.calc.ResultItems[i].value);
    out += ValueRowText(line, mark);
  }
  return out;
}

}  // namespace zelvora
