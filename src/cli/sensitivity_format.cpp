#include "cli/internal/sensitivity_format.h"

#include <algorithm>
#include <cmath>

#include "cli/internal/display_text.h"
#include "cli/internal/item_names.h"
#include "cli/internal/table_columns.h"

namespace zelvora {
namespace {

const std::string& NameOf(const SensitivityRow& row) {
  return InputColumnNames()[static_cast<std::size_t>(row.input)];
}

// The six cells of a row; "" for a side that has none.
std::vector<std::string> Cells(const SensitivityRow& row, char point,
                               std::string (*result)(double, char)) {
  const auto value = [&](const std::optional<SensitivitySide>& side) {
    return side ? ShortestNumber(side->value, point) : std::string();
  };
  const auto outcome = [&](const std::optional<SensitivitySide>& side) {
    return side ? result(side->result, point) : std::string();
  };
  return {NameOf(row),        ShortestNumber(row.value, point),
          value(row.minus),   value(row.plus),
          outcome(row.minus), outcome(row.plus)};
}

std::string Shortest(double v, char point) {
  return ShortestNumber(v, point);
}

// A result for reading, as Cells takes a number's text.
std::string TwoDecimals(double v, char /*point*/) {
  return TwoDecimalText(v);
}

// The cells a side's bar covers: its distance from the base on the scale of the largest one,
// at least one cell for any distance.
int BarCells(double distance, double largest, int side) {
  if (!(largest > 0) || distance == 0) return 0;
  const double cells = std::round(std::fabs(distance) / largest * side);
  return std::clamp(static_cast<int>(cells), 1, side);
}

// A bar of 2 × side cells around "│": the side -p % in "▒", +p % in "█", each
// left of the base for a smaller result and right of it for a larger one; where both lie on the
// same side, the shorter one is drawn over the longer.
std::string Bar(const SensitivityRow& row, double base, double largest, int side) {
  std::vector<const char*> cells(static_cast<std::size_t>(2 * side), " ");
  struct Side {
    const std::optional<SensitivitySide>& side;
    const char* mark;
  };
  std::vector<std::pair<int, const char*>> drawn;
  for (const Side& s : {Side{row.minus, "▒"}, Side{row.plus, "█"}}) {
    if (!s.side) continue;
    const double distance = s.side->result - base;
    const int n = BarCells(distance, largest, side);
    drawn.push_back({distance < 0 ? -n : n, s.mark});
  }
  std::sort(drawn.begin(), drawn.end(),
            [](const auto& a, const auto& b) { return std::abs(a.first) > std::abs(b.first); });
  for (const auto& [n, mark] : drawn) {
    for (int i = 0; i < std::abs(n); ++i) {
      const int cell = n < 0 ? side - 1 - i : side + i;
      cells[static_cast<std::size_t>(cell)] = mark;
    }
  }
  std::string out;
  for (int i = 0; i < 2 * side; ++i) {
    if (i == side) out += "│";
    out += cells[static_cast<std::size_t>(i)];
  }
  out.erase(out.find_last_not_of(' ') + 1);
  return out;
}

std::string PercentText(double p, const char* sign) {
  return std::string(sign) + ShortestNumber(p, ',') + " %";
}

// For the terminal the changed values are left out (they are the value ± p %): the input, its
// value and the two results, then the bar in what is left of the 80 columns.
std::string Aligned(const Sensitivity& s) {
  const std::string& result = ResultColumnNames()[static_cast<std::size_t>(s.result)];
  std::vector<std::vector<std::string>> table{{"Eingabe", "Wert",
                                               "bei " + PercentText(s.percent, "−"),
                                               "bei " + PercentText(s.percent, "+")}};
  double largest = 0;
  for (const SensitivityRow& row : s.rows) {
    const std::vector<std::string> cells = Cells(row, '.', TwoDecimals);
    table.push_back({cells[0], cells[1], cells[4], cells[5]});
    largest = std::max(largest, row.Effect(s.base));
  }
  std::vector<std::size_t> widths(4, 0);
  for (const auto& cells : table) {
    for (std::size_t c = 0; c < 4; ++c) widths[c] = std::max(widths[c], DisplayWidth(cells[c]));
  }
  std::size_t used = widths[0];
  for (std::size_t c = 1; c < 4; ++c) used += 2 + widths[c];
  const int side =
      std::clamp((static_cast<int>(kSensitivityLineWidth) - static_cast<int>(used) - 3) / 2,
                 kSensitivityBarMin, kSensitivityBarMax);
  std::string out = result + " " + TwoDecimals(s.base, '.') + ", jede Eingabe " +
                    PercentText(s.percent, "−") + " (▒) und " + PercentText(s.percent, "+") +
                    " (█)\n";
  for (std::size_t r = 0; r < table.size(); ++r) {
    std::string line = PaddedRight(table[r][0], widths[0]);
    for (std::size_t c = 1; c < 4; ++c) line += "  " + PaddedLeft(table[r][c], widths[c]);
    if (r > 0) line += "  " + Bar(s.rows[r - 1], s.base, largest, side);
    line.erase(line.find_last_not_of(' ') + 1);
    out += line + "\n";
  }
  return out;
}

std::string Separated(const Sensitivity& s, const TableOptions& options) {
  const DelimitedForm form = DelimitedFormOf(options);
  const char separator = form.separator;
  const auto field = [&](const std::string& text) { return DelimitedField(text, separator); };
  std::string out(form.start);
  for (std::size_t c = 0; c < 6; ++c)
    out += (c ? std::string(1, separator) : "") + field(kSensitivityColumns[c]);
  out += form.lineEnd;
  for (const SensitivityRow& row : s.rows) {
    const std::vector<std::string> cells = Cells(row, form.point, Shortest);
    for (std::size_t c = 0; c < 6; ++c)
      out += (c ? std::string(1, separator) : "") + field(cells[c]);
    out += form.lineEnd;
  }
  return out;
}

std::string Json(const Sensitivity& s) {
  std::string out = "[";
  bool first = true;
  for (const SensitivityRow& row : s.rows) {
    const std::vector<std::string> cells = Cells(row, '.', Shortest);
    out += first ? "\n{" : ",\n{";
    first = false;
    for (std::size_t c = 0; c < 6; ++c) {
      if (c) out += ",";
      AppendJsonString(out, kSensitivityColumns[c]);
      out += ":";
      if (c == 0) {
        AppendJsonString(out, cells[c]);
      } else {
        out += cells[c].empty() ? "null" : cells[c];
      }
    }
    out += "}";
  }
  return out + "\n]\n";
}

}  // namespace

std::string FormatSensitivity(const Sensitivity& s, const TableOptions& options) {
  switch (options.format) {
    case TableFormat::kText: return Aligned(s);
    case TableFormat::kJson: return Json(s);
    case TableFormat::kCsv:
    case TableFormat::kTsv: break;
  }
  return Separated(s, options);
}

}  // namespace zelvora
