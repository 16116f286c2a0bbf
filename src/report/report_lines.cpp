/*
 * Formats a Calculation as fixed-width text rows. The row functions only read it, while the two
 * block writers first clamp its values in place and then format them, so the clamped numbers stay
 * in it afterwards. The line count adds up as one title, 28 lines of values, one heading, 28 lines
 * of details and eight variants of 29: 1 + 28 + 1 + 28 + 232 = 290.
 */
#include "report/report_lines.h"

#include <cstdio>

#include "base/cp437.h"
#include "calc/pictures.h"

namespace zelvora {
namespace {

const std::string kIndent(kReportIndent, ' ');

constexpr int kTitleCol = 4;
constexpr int kTimeCol = 70;

// Columns 37 to 77 of value and detail rows: three blanks, label and value of ResultItems i.
std::string ResultPart(const Calculation& calc, int i) {
  const ResultItem& r = calc.ResultItems[i];
  return "   " + r.label + ResultPicture(r.value);
}

}  // namespace

const std::array<ReportVariant, 8>& ReportVariants() {
  static const std::array<ReportVariant, 8> variants = {{
      {16, 0},
      {17, 1},
      {18, 0},
      {19, 0},
      {22, 1},
      {23, 1},
      {24, 0},
      {25, 1},
  }};
  return variants;
}

std::string ReportDashLine() {
  return kIndent + std::string(kReportLineWidth - kReportIndent, '-');
}

std::string ReportTimeOfDay(int hour, int minute, int second) {
  char text[16];
  // The remainders hold non-negative parts to two digits, which gives the eight characters
  // ReportTitleLine needs.
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", hour % 100, minute % 100, second % 100);
  return text;
}

std::string ReportTitleLine(const std::string& titleLine, const std::string& timeOfDay) {
  std::string line(kReportLineWidth, ' ');
  std::string title = titleLine.substr(0, kTitleWidth);
  title.resize(kTitleWidth, ' ');
  line.replace(kTitleCol - 1, kTitleWidth, title);
  // Columns count from 1 and string positions from 0, so the time fills positions 69 to 76. A
  // shorter time would leave the line under 77 characters.
  line.replace(kTimeCol - 1, 8, timeOfDay.substr(0, 8));
  return line;
}

std::string PerCopyHeading() {
  return kIndent + Cp437("Aufgeteilte KOSTEN und ERLÖSE         STÜCKRECHNUNG");
}

std::string VariantHeading(const std::string& resultLabel) {
  std::string text = resultLabel.size() > 2 ? resultLabel.substr(2) : std::string();
  // Stops at the first character that is no dot, so inner dots stay: "1 Preis a.b..." becomes
  // "PREIS A.B   ".
  for (auto it = text.rbegin(); it != text.rend() && *it == '.'; ++it) *it = ' ';
  for (char& c : text) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return kIndent + text;
}

std::string ValueRow(const Calculation& calc, int i) {
  const InputItem& in = calc.InputItems[i];
  return kIndent + in.label + InputPicture(in.value) + ResultPart(calc, i);
}

std::string DetailRow(const Calculation& calc, int i) {
  std::string left;
  // DetailItems is used from index 1: row 0 shows item 1 and row 19 item 20. Later rows get blanks
  // as wide as a label and amount, to keep the results in their column.
  if (i < kDetailCount) {
    const DetailItem& d = calc.DetailItems[i + 1];
    left = d.label + InputPicture(d.value);
  } else {
    left = std::string(calc.DetailItems[1].label.size() + 9, ' ');
  }
  return kIndent + left + ResultPart(calc, i);
}

void WriteValueBlock(Calculation& calc, ReportLines& out) {
  out.push_back(ReportDashLine());
  for (int i = 0; i < kInputCount; ++i) {
    // Stored through the reference before ValueRow reads calc, so the row shows the clamped value.
    double& in = calc.InputItems[i].value;
    in = ClampEntryValue(in);
    double& r = calc.ResultItems[i].value;
    r = ClampResultValue(r);
    out.push_back(ValueRow(calc, i));
  }
  out.push_back(ReportDashLine());
}

void WriteDetailBlock(Calculation& calc, ReportLines& out) {
  out.push_back(ReportDashLine());
  for (int i = 0; i < kResultCount; ++i) {
    if (i < kDetailCount) {
      double& d = calc.DetailItems[i + 1].value;
      d = ClampEntryValue(d);
    }
    double& r = calc.ResultItems[i].value;
    r = ClampResultValue(r);
    out.push_back(DetailRow(calc, i));
  }
  out.push_back(ReportDashLine());
}

}  // namespace zelvora
