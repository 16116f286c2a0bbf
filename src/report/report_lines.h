// The lines of the report "TOMPRENA.DRK": title line, dash line, value and detail rows with their
// blocks, the per-copy heading and the variant headings. Pure: they read the Calculation and, in
// the two block writers, apply the value rules of the form to it; nothing is drawn or written.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "model/calculation.h"

namespace zelvora {

using ReportLines = std::vector<std::string>;

// Every report line kind begins with three blanks, so that its text starts in column 4.
constexpr int kReportIndent = 3;
constexpr int kReportLineWidth = 77;
// Title line, value block, per-copy heading, detail block, eight variant blocks of 29 lines.
constexpr int kReportLineCount = 290;

// One variant of the report: the threshold ResultItems `result` replaces InputItems `input`.
struct ReportVariant {
  int result;
  int input;
};
// The eight variants in the order they are written (ResultItems 20 and 21 get none).
const std::array<ReportVariant, 8>& ReportVariants();

// Three blanks and 74 "-".
std::string ReportDashLine();
// Three blanks, the title line over columns 4 to 68 (cut or padded to 65), a blank and the time
// of day (eight characters "HH:MM:SS") over columns 70 to 77.
std::string ReportTitleLine(const std::string& titleLine, const std::string& timeOfDay);
// The time of day as "HH:MM:SS".
std::string ReportTimeOfDay(int hour, int minute, int second);
// "   Aufgeteilte KOSTEN und ERLÖSE         STÜCKRECHNUNG", 54 characters.
std::string PerCopyHeading();
// The heading of a variant, from the label of its ResultItems: the first two characters dropped,
// three blanks in front, the dots at the end turned into blanks, a to z in capitals.
std::string VariantHeading(const std::string& resultLabel);

// Value row i (0..25) and detail row i (0..25) of the values as they stand.
std::string ValueRow(const Calculation& calc, int i);
std::string DetailRow(const Calculation& calc, int i);

// A dash line, the 26 value rows and a dash line; each value first passes the value rule of its
// column (ClampEntryValue, ClampResultValue), which is stored back into the Calculation.
void WriteValueBlock(Calculation& calc, ReportLines& out);
// The same with the detail rows: DetailItems 1..20 pass ClampEntryValue, results ClampResultValue.
void WriteDetailBlock(Calculation& calc, ReportLines& out);

}  // namespace zelvora
