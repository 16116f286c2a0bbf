// The detail items, the report files and the help on the real program in a terminal.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <regex>
#include <thread>

#include "e2e/tmux_session.h"
#include "support/command.h"

namespace zelvora::testing {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps CR LF and the code page bytes as they are on the disk. A file that cannot be
// opened gives an empty string, so its absence shows up as a count of 0 in the caller's check.
std::string ReadBytes(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

// Counts CR LF pairs only: "a\r\nb" gives 1, since neither a lone LF nor text after the last pair
// counts. A report with bare LF endings would therefore fail the fixed counts below.
std::size_t CountLines(const std::string& bytes) {
  std::size_t n = 0;
  for (std::size_t at = bytes.find("\r\n"); at != std::string::npos;
       at = bytes.find("\r\n", at + 2))
    ++n;
  return n;
}

// The file as a Windows-1252 text editor reads it, in UTF-8.
std::string AsWindows1252(const fs::path& path) {
  // The path stands in single quotes for the shell, so it must not contain one itself.
  const testing::CommandResult run =
      testing::RunCommand("iconv -f WINDOWS-1252 -t UTF-8 '" + path.string() + "'");
  // Also a check of the encoding: byte 0x81, the ü of the DRK file, has no character in
  // Windows-1252, and iconv fails on it. EXPECT rather than ASSERT, because ASSERT cannot be used
  // in a function that returns a value.
  EXPECT_EQ(run.status, 0) << "iconv could not read " << path;
  return run.output;
}

bool Contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// Needs the form on the screen. A failed ASSERT here leaves only this helper, not the test, so the
// calls stand last in their session's block.
void Quit(TmuxSession& tmux) {
  tmux.Keys({"F10"});
  ASSERT_TRUE(tmux.WaitFor("ESC=Abbruch")) << tmux.Screen();
  tmux.Keys({"Escape"});
  ASSERT_TRUE(tmux.WaitFor("Auf Wiedersehen")) << tmux.Screen();
}

TEST(ReportE2e, TabFillsDetailAmountsIntoTheInputs) {
  const auto dir = MakeWorkingFolder("detail");
  {
    // The inner block ends the session object's life before its working folder is deleted.
    TmuxSession tmux(ProgramPath().string(), dir);
    ASSERT_TRUE(tmux.WaitFor("F10 = Ende")) << tmux.Screen();
    tmux.Keys({"Tab"});
    ASSERT_TRUE(
        tmux.WaitFor("Mit TAB oder Hoch/Tief-Pfeil Spalte wechseln, mit F10 "
                     "Dateneingabe beenden"))
        << tmux.Screen();
    EXPECT_TRUE(Contains(tmux.Row(4), "HK-fix 1")) << tmux.Screen();
    EXPECT_TRUE(Contains(tmux.Row(23), "Sonst. Erlöse 5")) << tmux.Screen();
    EXPECT_TRUE(Contains(tmux.Row(24), "─────────────────────────────────")) << tmux.Screen();
    tmux.Keys({"Enter"});
    tmux.Type("2500");
    tmux.Keys({"Enter", "M-t"});
    tmux.Type("Übersetzung");
    tmux.Keys({"Enter"});
    tmux.Type("1500.5");
    tmux.Keys({"F10"});
    ASSERT_TRUE(tmux.WaitFor("F1 = Hilfe")) << tmux.Screen();
    // The wait above proves only that the key bar is back; the figures are read once the screen is
    // quiet.
    tmux.Settle();
    // The form shows the sum of both detail amounts, 2500 + 1500.5 = 4000.50; the results column
    // shows the same sum with three decimals.
    EXPECT_TRUE(Contains(tmux.Row(10), "Fixe Herstellkosten....   4000.50")) << tmux.Screen();
    EXPECT_TRUE(Contains(tmux.Row(7), "- Herstellungskosten.        4,000.500")) << tmux.Screen();
    EXPECT_TRUE(Contains(tmux.Row(24), "Mehrwertsteuersatz.....")) << tmux.Screen();

    // The next Tab shows the new label and amounts again.
    tmux.Keys({"Tab"});
    ASSERT_TRUE(tmux.WaitFor("Übersetzung")) << tmux.Screen();
    // The list begins in row 4, so the second item is in row 5, and the 1500.5 typed comes back
    // with two decimals.
    EXPECT_TRUE(Contains(tmux.Row(5), "Übersetzung               1500.50")) << tmux.Screen();
    tmux.Keys({"Escape"});
    ASSERT_TRUE(tmux.WaitFor("F1 = Hilfe")) << tmux.Screen();
    Quit(tmux);
  }
  fs::remove_all(dir);
}

TEST(ReportE2e, F8WritesBothReportFiles) {
  const auto dir = MakeWorkingFolder("report");
  {
    TmuxSession tmux(ProgramPath().string(), dir);
    ASSERT_TRUE(tmux.WaitFor("F10 = Ende")) << tmux.Screen();
    tmux.Type("20");
    tmux.Keys({"Enter"});
    tmux.Type("1000");
    // The second Enter passes over the next field without typing anything into it.
    tmux.Keys({"Enter", "Enter"});
    tmux.Type("40");
    tmux.Keys({"Enter", "F2"});
    tmux.Type("Gebühren für Übersetzungen");
    tmux.Keys({"Enter", "F8"});
    // The files are read only after this message, since before it they may not be complete.
    ASSERT_TRUE(tmux.WaitFor("Windows-Drucktextdatei TOMPRENA.TXT wurde angelegt!"))
        << tmux.Screen();

    const std::string drk = ReadBytes(dir / "TOMPRENA.DRK");
    EXPECT_EQ(CountLines(drk), 290u);
    // In this file ü is byte 0x81 and Ü is 0x9A. The literal is split after \x9A because a hex
    // escape takes every hex digit that follows, and the b and e of "bersetzungen" would be taken
    // into it.
    EXPECT_TRUE(Contains(drk,
                         "Geb\x81hren f\x81r \x9A"
                         "bersetzungen"));
    // Five lines more than the DRK file. Both totals are fixed, so a line added to the report has
    // to be added here too.
    EXPECT_EQ(CountLines(ReadBytes(dir / "TOMPRENA.TXT")), 295u);
    const std::string txt = AsWindows1252(dir / "TOMPRENA.TXT");
    EXPECT_TRUE(Contains(txt, "Gebühren für Übersetzungen")) << txt.substr(0, 200);
    EXPECT_TRUE(Contains(txt, "Aufgeteilte KOSTEN und ERLÖSE         STÜCKRECHNUNG"));
    EXPECT_TRUE(Contains(txt, "Sonstige Erlöse........"));
    EXPECT_TRUE(Contains(txt, "   DS-LADENPREIS"));
    EXPECT_TRUE(Contains(txt, "\f\r\n"));

    tmux.Keys({"a"});
    ASSERT_TRUE(tmux.WaitFor("F8 = Drucken")) << tmux.Screen();
    tmux.Settle();
    EXPECT_TRUE(Contains(tmux.Row(4), "Ladenpreis.............     20.00")) << tmux.Screen();
    // 20 × 1000 = 20,000, less 40 percent is 12,000.
    EXPECT_TRUE(Contains(tmux.Row(4), "12,000.000")) << tmux.Screen();  // no tax entered
    Quit(tmux);
  }
  fs::remove_all(dir);
}

// The standard output of a shell command.
std::string CommandOutput(const std::string& command) {
  const testing::CommandResult run = testing::RunCommand(command);
  EXPECT_EQ(run.status, 0) << command;
  return run.output;
}

TEST(ReportE2e, F8PrintsTheLoadedExampleWithItsGraph) {
  const auto dir = MakeWorkingFolder("print");
  // The program works on a copy, so the example in the source tree stays unchanged.
  fs::copy_file(SourceDir() / "data" / "TOMPRENA.DAT", dir / "TOMPRENA.DAT");
  {
    TmuxSession tmux(ProgramPath().string(), dir);
    ASSERT_TRUE(tmux.WaitFor("F10 = Ende")) << tmux.Screen();
    tmux.Keys({"F6"});
    ASSERT_TRUE(tmux.WaitFor("mit F10")) << tmux.Screen();
    tmux.Keys({"Enter"});
    // This figure appears only with the example's data, so F8 is not pressed before the load is
    // done.
    ASSERT_TRUE(tmux.WaitFor("37,009.346")) << tmux.Screen();
    tmux.Keys({"F8"});
    ASSERT_TRUE(tmux.WaitFor("Windows-Drucktextdatei TOMPRENA.TXT wurde angelegt!"))
        << tmux.Screen();

    const std::string pdf = "'" + (dir / "TOMPRENA.PDF").string() + "'";
    const std::string info = CommandOutput("pdfinfo " + pdf);
    // The line end after the 6 keeps a count such as 60 from matching.
    EXPECT_TRUE(Contains(info, "Pages:           6\n")) << info;
    // A4 in points: 210 mm / 25.4 × 72 = 595.276 and 297 mm / 25.4 × 72 = 841.89.
    EXPECT_TRUE(Contains(info, "Page size:       595.276 x 841.89 pts (A4)")) << info;
    const std::string first = CommandOutput("pdftotext -layout -l 1 " + pdf + " -");
    EXPECT_TRUE(Contains(first, "Beispiel: Roman, gebunden, 320 Seiten")) << first;
    EXPECT_TRUE(Contains(first, "Aufgeteilte KOSTEN und ERLÖSE")) << first;
    EXPECT_TRUE(Contains(first, "Seite 1 von 6")) << first;
    // Starts at page 6, the last, so the heading must be on the graph's own page.
    const std::string graph = CommandOutput("pdftotext -f 6 " + pdf + " -");
    EXPECT_TRUE(Contains(graph, "Ladenpreis-Grafik")) << graph;

    tmux.Keys({"a"});
    ASSERT_TRUE(tmux.WaitFor("F8 = Drucken")) << tmux.Screen();
    Quit(tmux);
  }
  fs::remove_all(dir);
}

TEST(ReportE2e, F1PagesThroughTheHelp) {
  const auto dir = MakeWorkingFolder("help");
  fs::copy_file(SourceDir() / "data" / "TOMPRENA.HLP", dir / "TOMPRENA.HLP");
  {
    TmuxSession tmux(ProgramPath().string(), dir);
    ASSERT_TRUE(tmux.WaitFor("F10 = Ende")) << tmux.Screen();
    tmux.Keys({"F1"});
    ASSERT_TRUE(tmux.WaitFor("HILFE ZUR BUCHKALKULATION")) << tmux.Screen();
    EXPECT_TRUE(Contains(tmux.Screen(), "Stückrechnung und Druck (F9, F8)")) << tmux.Screen();

    // The clock goes on while the page waits.
    const std::regex clock("[0-2][0-9]:[0-5][0-9]:[0-5][0-9]");
    std::smatch first;
    // The match holds iterators into the searched string, so the row needs a name and must outlive
    // it.
    const std::string row2 = tmux.Row(2);
    ASSERT_TRUE(std::regex_search(row2, first, clock)) << row2;
    const std::string before = first.str();
    // Declared outside the lambda so that the failure message can show the last row read.
    std::string row2Later;
    EXPECT_TRUE(WaitUntil(
        [&] {
          row2Later = tmux.Row(2);
          std::smatch later;
          return std::regex_search(row2Later, later, clock) && later.str() != before;
        },
        std::chrono::seconds(10)))
        << before << " still: " << row2Later;

    tmux.Keys({"Enter", "F1"});
    ASSERT_TRUE(tmux.WaitFor("TASTEN DER EINGABEMASKE")) << tmux.Screen();
    tmux.Keys({"F1"});
    ASSERT_TRUE(tmux.WaitFor("TASTEN IM EINGABEFELD")) << tmux.Screen();
    tmux.Keys({"Escape"});
    ASSERT_TRUE(tmux.WaitFor("F1 = Hilfe")) << tmux.Screen();
    tmux.Settle();
    EXPECT_TRUE(Contains(tmux.Row(4), "Ladenpreis.............")) << tmux.Screen();
    // The ┬ belongs to the frame's top edge: the whole form is drawn again, not just the key bar.
    EXPECT_TRUE(Contains(tmux.Row(3), "┬")) << tmux.Screen();
    Quit(tmux);
  }
  // The built program in a folder without help finds the source tree's: ../data beside build/.
  fs::remove(dir / "TOMPRENA.HLP");
  {
    TmuxSession tmux(ProgramPath().string(), dir);
    ASSERT_TRUE(tmux.WaitFor("F10 = Ende")) << tmux.Screen();
    tmux.Keys({"F1"});
    ASSERT_TRUE(tmux.WaitFor("HILFE ZUR BUCHKALKULATION")) << tmux.Screen();
    tmux.Keys({"Escape"});
    ASSERT_TRUE(tmux.WaitFor("F1 = Hilfe")) << tmux.Screen();
    Quit(tmux);
  }
  // A copy of the program with no help beside it: the viewer says so and gives the form back
  // after a key.
  const fs::path alone = dir / "alone" / "bin";
  // Seen from alone/bin, ../data would be alone/data, which is never made; the working folder's
  // own help file was removed above.
  fs::create_directories(alone);
  fs::copy_file(ProgramPath(), alone / "zelvora");
  {
    TmuxSession tmux((alone / "zelvora").string(), dir);
    ASSERT_TRUE(tmux.WaitFor("F10 = Ende")) << tmux.Screen();
    tmux.Keys({"F1"});
    ASSERT_TRUE(tmux.WaitFor("Hilfe-Datei fehlt!")) << tmux.Screen();
    tmux.Keys({"x"});
    ASSERT_TRUE(tmux.WaitFor("F1 = Hilfe")) << tmux.Screen();
    Quit(tmux);
  }
  // Takes the program copy along. A failed ASSERT in the test itself returns before this and
  // leaves the folder behind.
  fs::remove_all(dir);
}

}  // namespace
}  // namespace zelvora::testing
