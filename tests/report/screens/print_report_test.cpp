/*
 * Runs PrintReport on fixture calculations and checks the files it writes, the screen while it
 * waits for a key, and the calculation it leaves behind. Keys are scripted before the call,
 * because a wait with no key left throws ScriptExhausted. The line helpers turn a block and row
 * number into an index into the 290 report lines: title, value block, per-copy block, then eight
 * variant blocks. Many expected numbers come from running Compute on a copy of the same
 * calculation, so the report is held against the engine.
 */
#include "report/screens/print_report.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "console/virtual_console.h"
#include "report/report_fixture.h"
#include "report/report_lines.h"
#include "support/program_run.h"

namespace zelvora {
namespace {

using testing::CrLfLines;
using testing::ReadBytes;

constexpr int kPerCopyHeadingLine = 29;

// Index of value row i of the first value block, detail row i, and value row i of variant v.
int ValueLine(int i) {
  return 2 + i;
}
int DetailLine(int i) {
  return 31 + i;
}
int VariantHeadingLine(int v) {
  return 58 + 29 * v;
}
int VariantLine(int v, int i) {
  return VariantHeadingLine(v) + 2 + i;
}

// One program run with its calculation already loaded. Mode 43 is set before PrintReport because
// the message and the key bar are checked on rows 32 and 33. Drk and Txt read the file anew on
// each call, so they show what the latest PrintReport left there.
struct ReportRun : testing::ProgramRun {
  explicit ReportRun(const Calculation& calc) {
    app.calc = calc;
    app.screen().SetMode(43);
  }
  std::vector<std::string> Drk() const { return CrLfLines(ReadBytes(dir.path() / "TOMPRENA.DRK")); }
  std::vector<std::string> Txt() const { return CrLfLines(ReadBytes(dir.path() / "TOMPRENA.TXT")); }
};

// The input number starts at offset 27, after three blanks and a 24-character label. Its width is
// taken from the row length: a 77-column row gives 9 characters, a 79-column row gives 11, enough
// for "%1000000.00".
std::string InputField(const std::string& row) {
  return row.substr(27, row.size() - 77 + 9);
}
// Counted from the end of the row, so the two extra columns of a wide input do not shift it.
std::string ResultField(const std::string& row) {
  return row.substr(row.size() - 17);
}

TEST(PrintReport, EdgeCalculationGives290LinesOfFixedKindsAndExactRows) {
  const Calculation edge = testing::EdgeCalculation();
  ReportRun run(edge);
  // One key for the one wait in PrintReport: a second wait would throw, and a skipped wait would
  // leave the key in KeysLeft.
  run.con.Keys({kEnter});
  PrintReport(run.app);
  EXPECT_EQ(run.con.KeysLeft(), 0u);

  const std::vector<std::string> lines = run.Drk();
  // Stops the test here on a wrong count, since the fixed indexes below would otherwise read past
  // the end.
  ASSERT_EQ(lines.size(), 290u);

  // Line kinds and lengths.
  EXPECT_EQ(lines[0], "   " + edge.TitleLine + " 10:30:00");
  // These frame the value block and the per-copy section; the dash lines of the variants are
  // checked in the loop below, at offsets 1 and 28 from each heading.
  const std::vector<int> dashLines = {1, 28, 30, 57};
  for (int line : dashLines) EXPECT_EQ(lines[line], ReportDashLine()) << line;
  EXPECT_EQ(lines[kPerCopyHeadingLine], PerCopyHeading());
  EXPECT_EQ(lines[kPerCopyHeadingLine].size(), 54u);
  for (int v = 0; v < 8; ++v) {
    SCOPED_TRACE(v);
    const int heading = VariantHeadingLine(v);
    EXPECT_EQ(lines[heading].size(), 22u);
    EXPECT_EQ(lines[heading], VariantHeading(ResultLabel(ReportVariants()[v].result)));
    EXPECT_EQ(lines[heading + 1], ReportDashLine());
    EXPECT_EQ(lines[heading + 28], ReportDashLine());
  }
  for (int i = 0; i < 26; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(lines[DetailLine(i)].size(), 77u);
    // Ladenpreis 999999.996 is written "%1000000.00", two columns too wide.
    EXPECT_EQ(lines[ValueLine(i)].size(), i == 0 ? 79u : 77u);
    for (int v = 0; v < 8; ++v) {
      const std::string& row = lines[VariantLine(v, i)];
      // The row itself tells which width to expect, because a variant that puts a threshold in for
      // the Ladenpreis no longer has the overlong number.
      EXPECT_EQ(row.size(), row[27] == '%' ? 79u : 77u) << "variant " << v;
    }
  }

  // Exact rows: the wide input, ten-digit results written as 0, umlauts in code page 437.
  EXPECT_EQ(lines[ValueLine(0)],
            "   Ladenpreis............. %1000000.00     Umsatz.............            0.000");
  EXPECT_EQ(lines[ValueLine(3)],
            "   Rabattsatz.............      0.00   - Herstellungskosten.            0.000");
  EXPECT_EQ(lines[ValueLine(6)], Cp437("   Fixe Herstellkosten....   5500.50   + Sonstige "
                                       "Erlöse....            0.000"));
  EXPECT_EQ(lines[ValueLine(12)],
            "   Honorarpauschale.......      0.00     Investitionskosten.            0.000");
  EXPECT_EQ(lines[ValueLine(14)],
            "   Honorarsatz/Nlp (anr.).      0.00     Druckauflage.......        2,000.000");
  EXPECT_EQ(lines[DetailLine(0)], Cp437("   Übersetzung               4000.50     "
                                        "Umsatz.............            0.000"));
  EXPECT_EQ(lines[DetailLine(1)], Cp437("   Lizenzgebühr              1500.00   - "
                                        "Vertriebskosten....            0.000"));
  EXPECT_EQ(lines[DetailLine(14)],
            "   So. Kosten 5                 0.00     Druckauflage.......        2,000.000");
  // The per-copy section has more result rows than detail items, so the left half of its last row
  // is blank up to the sign column.
  EXPECT_EQ(lines[DetailLine(25)].substr(0, 39), std::string(39, ' '));

  // With Verkaufsauflage 0 nothing is divided: the per-copy section shows the totals.
  for (int i = 0; i < 26; ++i) {
    EXPECT_EQ(ResultField(lines[DetailLine(i)]), ResultField(lines[ValueLine(i)])) << i;
  }

  // The inputs come back exactly; the results are those of Compute after the result rule.
  for (int i = 0; i < kInputCount; ++i) {
    EXPECT_EQ(run.app.calc.InputItems[i].value, edge.InputItems[i].value) << i;
  }
  for (int i = 1; i <= kDetailCount; ++i) {
    EXPECT_EQ(run.app.calc.DetailItems[i].value, edge.DetailItems[i].value) << i;
    EXPECT_EQ(run.app.calc.DetailItems[i].label, edge.DetailItems[i].label) << i;
  }
  EXPECT_EQ(run.app.calc.TitleLine, edge.TitleLine);
  // Compute writes into its argument, so it works on a copy and edge keeps the values the report
  // started from.
  Calculation expected = edge;
  Engine engine;
  Compute(expected, engine);
  for (int i = 0; i < kResultCount; ++i) {
    EXPECT_EQ(run.app.calc.ResultItems[i].value, ClampResultValue(expected.ResultItems[i].value))
        << i;
  }
  EXPECT_EQ(run.app.calc.ResultItems[Result::kHerstellungskosten].value,
            0);  // 1,200,005,500.5 has ten digits
}

TEST(PrintReport, PerCopySectionAndVariantsAgreeWithTheEngine) {
  const Calculation a = testing::ExampleA();
  ReportRun run(a);
  run.con.Keys({kEnter});
  PrintReport(run.app);
  const std::vector<std::string> lines = run.Drk();
  ASSERT_EQ(lines.size(), 290u);

  // The money results divided by Verkaufsauflage 1000; rates, print run, multiplier and the
  // thresholds as in the value block.
  const std::vector<int> divided = {0, 1, 2, 3, 4, 5, 6, 7, 9, 10, 12, 13};
  // Indexes missing from the list must print the undivided total in the per-copy section too.
  for (int i = 0; i < kResultCount; ++i) {
    SCOPED_TRACE(i);
    const bool isDivided = std::find(divided.begin(), divided.end(), i) != divided.end();
    const double total = a.ResultItems[i].value;
    EXPECT_EQ(ResultField(lines[ValueLine(i)]), ResultPicture(total));
    EXPECT_EQ(ResultField(lines[DetailLine(i)]), ResultPicture(isDivided ? total / 1000 : total));
  }
  // 11,214.953 divided by 1000, right-aligned in 17 columns.
  EXPECT_EQ(ResultField(lines[DetailLine(0)]), "           11.215");

  // Each variant block is the engine's calculation with the threshold put in for its input.
  for (int v = 0; v < 8; ++v) {
    SCOPED_TRACE(v);
    const ReportVariant variant = ReportVariants()[v];
    // Each variant starts again from the original calculation, so thresholds do not pile up from
    // block to block.
    Calculation expected = a;
    expected.InputItems[variant.input].value = a.ResultItems[variant.result].value;
    Engine engine;
    Compute(expected, engine);
    for (int i = 0; i < 26; ++i) {
      SCOPED_TRACE(i);
      const std::string& row = lines[VariantLine(v, i)];
      // Compute above ran on the full threshold; only the printed input is clamped and rounded to
      // two decimals.
      EXPECT_EQ(InputField(row), InputPicture(ClampEntryValue(expected.InputItems[i].value)));
      EXPECT_EQ(row.substr(3, 24), expected.InputItems[i].label);
      EXPECT_EQ(ResultField(row), ResultPicture(ClampResultValue(expected.ResultItems[i].value)));
    }
  }
  // Variant 1 puts DS-Ladenpreis 12.4833 in for the Ladenpreis.
  EXPECT_EQ(InputField(lines[VariantLine(0, 0)]), "    12.48");
  // The second block has the Ladenpreis back at 20.00 and replaces the next input, 1000, with the
  // threshold 542.596, printed as 542.60.
  EXPECT_EQ(InputField(lines[VariantLine(1, 0)]), "    20.00");
  EXPECT_EQ(InputField(lines[VariantLine(1, 1)]), "   542.60");

  for (int i = 0; i < kInputCount; ++i) {
    EXPECT_EQ(run.app.calc.InputItems[i].value, a.InputItems[i].value) << i;
  }
  // The comparison is exact, so totals that were divided for the per-copy section and multiplied
  // back with a rounding error would fail.
  for (int i = 0; i < kResultCount; ++i) {
    EXPECT_EQ(run.app.calc.ResultItems[i].value, a.ResultItems[i].value) << i;
  }
}

TEST(PrintReport, WindowsTextIsTheReportWithConvertedLettersAndPageBreaks) {
  ReportRun run(testing::EdgeCalculation());
  run.con.Keys({kEnter});
  PrintReport(run.app);
  const std::vector<std::string> drk = run.Drk();
  const std::vector<std::string> txt = run.Txt();
  ASSERT_EQ(drk.size(), 290u);
  // 290 report lines, one empty first line and four form feeds.
  ASSERT_EQ(txt.size(), 295u);
  EXPECT_EQ(txt[0], "");
  EXPECT_EQ(txt.back(), drk.back());

  // The two strings run in parallel: the position of a byte in the first picks its replacement in
  // the second.
  const std::string dos = "\x8E\x99\x9A\x84\x94\x81\xE1";
  const std::string windows = "\xC4\xD6\xDC\xE4\xF6\xFC\xDF";
  // The next report line to match. It advances only on text lines, so form feeds do not put the
  // two files out of step.
  std::size_t next = 0;
  std::vector<std::size_t> formFeeds;
  for (std::size_t t = 1; t < txt.size(); ++t) {
    if (txt[t] == "\f") {
      formFeeds.push_back(t);
      continue;
    }
    ASSERT_LT(next, drk.size());
    const std::string& from = drk[next++];
    ASSERT_EQ(txt[t].size(), from.size()) << t;
    for (std::size_t c = 0; c < from.size(); ++c) {
      const std::size_t letter = dos.find(from[c]);
      const char expected = letter == std::string::npos ? from[c] : windows[letter];
      EXPECT_EQ(txt[t][c], expected) << "line " << t << " column " << c + 1;
    }
  }
  // Every report line was used, so none was dropped at a page break.
  EXPECT_EQ(next, drk.size());
  EXPECT_EQ(formFeeds, (std::vector<std::size_t>{59, 118, 177, 236}));

  // Read as Windows-1252, the title, the heading and a label show their German letters.
  EXPECT_NE(txt[1].find("\xDC"
                        "berma\xDF & \xD6l f\xFCr B\xFC"
                        "cher"),
            std::string::npos);
  EXPECT_NE(txt[30].find("ERL\xD6SE         ST\xDC"
                         "CKRECHNUNG"),
            std::string::npos);
  EXPECT_NE(txt[33].find("Lizenzgeb\xFChr"), std::string::npos);
}

TEST(PrintReport, ShowsItsMessageThenPutsTheFormBack) {
  {
    // No key is scripted, so the exception leaves the screen as it stands at the wait, with the
    // files already written.
    ReportRun run(testing::ExampleA());
    EXPECT_THROW(PrintReport(run.app), ScriptExhausted);
    const TextScreen& s = run.con.Screen();
    EXPECT_EQ(s.RowBytes(32),
              "   Windows-Drucktextdatei TOMPRENA.TXT wurde angelegt! " + std::string(25, ' '));
    EXPECT_EQ(s.RowBytes(33), std::string(80, ' '));
    EXPECT_EQ(s.AttrAt(32, 4), 31);
    EXPECT_TRUE(s.CursorVisible());
    EXPECT_EQ(s.CursorRow(), 32);
    EXPECT_TRUE(std::filesystem::exists(run.dir.path() / "TOMPRENA.TXT"));
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test.
    EXPECT_EQ(ReadBytes(run.dir.path() / "TOMPRENA.PDF").rfind("%PDF-", 0), 0u);
  }
  ReportRun run(testing::ExampleA());
  // A plain character ends the wait just as Enter does in the other tests.
  run.con.Keys({KeyString::Char('x')});
  PrintReport(run.app);
  EXPECT_EQ(run.con.KeysLeft(), 0u);
  const TextScreen& s = run.con.Screen();
  EXPECT_EQ(s.RowText(32).substr(3, 10), "F1 = Hilfe");
  EXPECT_EQ(s.AttrAt(33, 4), 12 * 16 + 15);
  EXPECT_FALSE(s.CursorVisible());
  // The totals of the calculation itself, not the per-copy values or the last variant.
  EXPECT_EQ(s.RowBytes(4, 28, 36), "    20.00");
  EXPECT_EQ(s.RowBytes(5, 28, 36), "  1000.00");
  EXPECT_EQ(s.RowBytes(4, 61, 77), "       11,214.953");
  EXPECT_EQ(s.RowBytes(29, 61, 77), "          542.596");
}

TEST(PrintReport, ReplacesTheReportFilesOfAnEarlierRun) {
  ReportRun run(testing::ExampleA());
  for (const char* name : {"TOMPRENA.DRK", "TOMPRENA.TXT"}) {
    // Much longer than the report, which comes to some 23,000 bytes, so writing over the old file
    // without cutting it off would leave a tail of z.
    std::ofstream(run.dir.path() / name) << std::string(100000, 'z');
  }
  // One Enter for each of the two PrintReport calls.
  run.con.Keys({kEnter, kEnter});
  PrintReport(run.app);
  EXPECT_EQ(run.Drk().size(), 290u);
  EXPECT_EQ(run.Txt().size(), 295u);
  // A second F8 writes the same report again.
  const std::string first = ReadBytes(run.dir.path() / "TOMPRENA.DRK");
  PrintReport(run.app);
  // Equal bytes also need the first run to have left the calculation as it was, and the time in
  // the title to be the same.
  EXPECT_EQ(ReadBytes(run.dir.path() / "TOMPRENA.DRK"), first);
}

}  // namespace
}  // namespace zelvora
