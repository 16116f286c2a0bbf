// zelvora import: the round trip from table back to byte-identical files, the forms a
// spreadsheet saves, and the rows it refuses.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <sstream>

#include "cli/cli_fixture.h"
#include "cli/internal/delimited_text.h"
#include "cli/internal/table_columns.h"
#include "cli/internal/table_details.h"
#include "files/calc_file_io.h"

namespace zelvora {
namespace {

using testing::CliFolder;
using testing::CliRun;
using testing::ReadBytes;
using testing::RunCli;
using testing::WriteBytes;
namespace fs = std::filesystem;

// Drives the import command end to end and checks its exit status, its exact error text and the
// files it leaves. Tables come either from the table command or from Header and Rows, which must
// be given the same separator and details flag to fit together. They reach import as standard
// input through RunWithInput, or as a file. Round trips are measured against SavedAgain, typed
// tables against the file text of a Calculation filled in by the test. Each test works in
// temporary folders of its own.
CliRun RunWithInput(const std::vector<std::string>& arguments, const std::string& input) {
  // These pointers borrow the text of arguments, which the caller keeps alive for the whole call,
  // so no string is copied.
  std::vector<const char*> argv{"zelvora"};
  for (const std::string& a : arguments) argv.push_back(a.c_str());
  std::istringstream in(input);
  std::ostringstream out, err;
  // The streams are locals that the command works on in place, so their text is taken after
  // RunCommandLine has returned.
  CommandStreams io{out, err, false, &in};
  CliRun run;
  run.status = RunCommandLine(static_cast<int>(argv.size()), argv.data(), io, true);
  run.out = out.str();
  run.err = err.str();
  return run;
}

// What F6 then F5 make of a file: loaded, settled as the form, saved.
std::string SavedAgain(const fs::path& file) {
  // The order matters: loaded values are clamped before the detail items are summed, and the sums
  // are in place before Compute runs. The inputs are clamped once more at the end, so whatever the
  // sums left in them is saved as an entry the form would hold.
  Calculation calc = NewCalculation();
  // EXPECT rather than ASSERT, as gtest's ASSERT macros return without a value and so do not
  // compile in a function that returns a string. After a failure the text is still built, from
  // whatever was loaded.
  EXPECT_EQ(ReadCalculationFile(file, calc), FileCheck::kValid);
  ClampLoadedValues(calc);
  SumDetailItems(calc);
  Engine engine;
  Compute(calc, engine);
  for (InputItem& item : calc.InputItems) item.value = ClampEntryValue(item.value);
  return CalculationFileText(calc);
}

// A table with the file, the title and every input (the detail columns too with details): the
// header and rows whose inputs are 0 but for those given, by input or by detail item.
std::string Header(char separator, bool details = false) {
  // Relies on the column order: file, title, then the kInputCount inputs. The indexes below count
  // from that start.
  const std::vector<std::string>& names = details ? ColumnNamesWithDetails() : TableColumnNames();
  std::string header;
  for (std::size_t c = 0; c < names.size(); ++c) {
    // Skips the columns between the last input and the first detail column. With the 26 inputs a
    // header has 28 names, or 68 with the label and value of 20 detail items, which is the number
    // of cells Rows writes.
    if (c >= 2 + kInputCount && c < kTableColumnCount) continue;
    header += (c ? std::string(1, separator) : "") + names[c];
  }
  return header + "\r\n";
}

// Cells go into the table as they stand, so text that holds the separator, a quote or a line break
// must be quoted by the test. Inputs count from 0, detail items from 1.
struct RowCells {
  std::string file, title;
  std::map<int, std::string> inputs;                                // by input
  std::map<int, std::pair<std::string, std::string>> details = {};  // label and value by item
};

// Builds lines to follow Header's, ended with CR LF. Details given for a row are left out when the
// flag is false.
std::string Rows(char separator, bool details, const std::vector<RowCells>& rows) {
  std::string text;
  const std::string sep(1, separator);
  for (const RowCells& row : rows) {
    text += row.file + sep + row.title;
    for (int i = 0; i < kInputCount; ++i) {
      text += sep + (row.inputs.contains(i) ? row.inputs.at(i) : "0");
    }
    // The flag is part of the loop condition, so without details no cells are added. An item not
    // given still takes two cells, an empty label and a 0, to keep the row as wide as the header.
    for (int k = 1; details && k <= kDetailCount; ++k) {
      const auto given = row.details.find(k);
      text += given == row.details.end() ? sep + sep + "0"
                                         : sep + given->second.first + sep + given->second.second;
    }
    text += "\r\n";
  }
  return text;
}

// Sorted because directory iteration has no fixed order; without it a comparison with a list could
// fail by chance. Subfolders would be listed as well.
std::vector<std::string> FilesIn(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// Calculations with everything a file can hold: random amounts of every size the entry rule
// admits, detail items with umlauts, titles with separators, quotes and formula starts.
std::vector<Calculation> Generated(int count) {
  // A fixed seed, and mt19937 gives the same sequence on each platform, so a failure can be
  // repeated. The number of draws depends on the branches taken, so one more draw shifts the
  // values after it.
  std::mt19937 random(23);
  const char* titles[] = {"Roman; Teil \"1\"", "=1+1",      "+49 Verlag",         "-2", "@Autor",
                          "Größe, Maß",        "Tab\tin",   "   führende Blanks", "",   "\"Zitat\"",
                          "'=schon",           "'apostroph"};
  std::vector<Calculation> out;
  for (int i = 0; i < count; ++i) {
    Calculation calc = NewCalculation();
    // The number at the end keeps the titles apart and also fills the empty one: i = 3 gives "-2
    // ß§3", i = 1 gives "=1+11", i = 8 gives just "8". No generated title is therefore empty.
    calc.TitleLine =
        testing::Title(titles[i % 12] + std::string(i % 3 ? "" : " ß§") + std::to_string(i));
    for (int k = 0; k < kInputCount; ++k) {
      // Four kinds of amount: zero, two decimals up to 9999.99, a 32-bit number over 2^20 (below
      // 4096, with up to 20 binary places), and a reciprocal from 1 down to 1/997. The last two
      // need many digits, so a table that rounds them would show up in the byte comparison.
      const int kind = static_cast<int>(random() % 4);
      const double v = kind == 0   ? 0
                       : kind == 1 ? static_cast<double>(random() % 1000000) / 100
                       : kind == 2 ? std::ldexp(static_cast<double>(random()), -20)
                                   : 1.0 / static_cast<double>(1 + random() % 997);
      calc.InputItems[k].value = ClampEntryValue(v);
    }
    for (int d = 1; d <= kDetailCount; ++d) {
      // Sevenths, up to 99999 / 7 or about 14285.57, mostly have no finite decimal form, so the
      // detail columns need full precision as well.
      if (random() % 3 == 0) calc.DetailItems[d].value = static_cast<double>(random() % 100000) / 7;
      // Odd items get a label with quotes and a semicolon, even ones a label that begins with "-"
      // as a formula could.
      if (random() % 4 == 0) {
        std::string label = Cp437((d % 2 ? "Posten \"ä\"; Nr. " : "-Posten ") + std::to_string(d));
        // Padded after the conversion to code page 437, where a character is one byte. In UTF-8
        // the "ä" takes two, so padding first would leave the label a byte short.
        label.resize(kDetailLabelWidth, ' ');
        calc.DetailItems[d].label = label;
      }
    }
    out.push_back(calc);
  }
  return out;
}

// Every file of dir compared byte for byte with its copy in copies.
void ExpectSameFiles(const fs::path& dir, const fs::path& copies, const std::string& what) {
  // Counted so that an empty folder fails instead of passing with nothing compared.
  int compared = 0;
  for (const fs::directory_entry& e : fs::directory_iterator(dir)) {
    const fs::path copy = copies / e.path().filename();
    // ASSERT leaves this helper only; the calling test goes on with its next form.
    ASSERT_TRUE(fs::exists(copy)) << what << " " << copy;
    // The original is settled before the comparison, as a generated file need not hold inputs that
    // match its detail items, while the copy is read raw. Files in copies that have no original
    // are not noticed here.
    EXPECT_EQ(ReadBytes(copy), SavedAgain(e.path())) << what << " " << e.path().filename();
    ++compared;
  }
  EXPECT_GT(compared, 0);
}

TEST(Import, RoundTripOfTheShippedExampleAndGeneratedFiles) {
  CliFolder shipped;
  fs::copy_file(testing::ShippedExample(), shipped.dir.path() / "TOMPRENA.DAT");
  // The shipped file is one that F6 then F5 saves unchanged.
  ASSERT_EQ(SavedAgain(shipped.dir.path() / "TOMPRENA.DAT"), ReadBytes(testing::ShippedExample()));
  CliFolder generated;
  // Sixty files go through the twelve titles five times, with new amounts and labels each time.
  const std::vector<Calculation> calcs = Generated(60);
  for (std::size_t i = 0; i < calcs.size(); ++i) {
    generated.Write("G" + std::to_string(i) + ".DAT", calcs[i]);
  }
  // JSON is asked for without --details and must still bring the detail items back, since the
  // files are compared whole.
  const std::vector<std::vector<std::string>> forms = {{"--csv", "--details"},
                                                       {"--tsv", "--details"},
                                                       {"--german", "--details"},
                                                       {"--tsv", "--german", "--details"},
                                                       {"--json"}};
  for (const fs::path& dir : {shipped.dir.path(), generated.dir.path()}) {
    for (const auto& form : forms) {
      std::vector<std::string> arguments{"table"};
      arguments.insert(arguments.end(), form.begin(), form.end());
      arguments.push_back(dir.string());
      const auto table = RunCli(arguments);
      ASSERT_EQ(table.status, 0) << table.err;
      CliFolder copies;
      // The folder "neu" does not exist yet, so import has to create it.
      const auto run = RunWithInput({"import", "-", "--out", copies.Path("neu")}, table.out);
      ASSERT_EQ(run.status, 0) << form[0] << run.err;
      // A round trip has to be silent: a title or number taken over with a change would leave a
      // notice here even at status 0.
      EXPECT_EQ(run.err, "");
      ExpectSameFiles(dir, copies.dir.path() / "neu", form[0]);
    }
  }
}

TEST(Import, TheFormsASpreadsheetSavesAgain) {
  CliFolder folder;
  // The shipped bytes can be compared directly, without SavedAgain, because the round trip test
  // asserts that saving leaves this file unchanged.
  const std::string expected = ReadBytes(testing::ShippedExample());
  fs::copy_file(testing::ShippedExample(), folder.dir.path() / "TOMPRENA.DAT");
  const std::string csv = RunCli({"table", "--csv", "--details", folder.Path("TOMPRENA.DAT")}).out;
  const std::string german =
      RunCli({"table", "--german", "--details", folder.Path("TOMPRENA.DAT")}).out;
  // The search goes on behind the inserted text. Doubling a quote needs this: in a"b the quote at
  // 1 becomes two, and the next search starts at 3; starting at 2 would find the new quote and
  // never end.
  const auto replaced = [](std::string text, const std::string& from, const std::string& to) {
    for (std::size_t at = 0; (at = text.find(from, at)) != std::string::npos; at += to.size()) {
      text.replace(at, from.size(), to);
    }
    return text;
  };
  // Every field quoted, as some programs save.
  std::string quoted;
  // Splitting removes the quoting the table came with, so the fields are quoted once and not
  // twice. Quotes inside a field are doubled, as CSV requires.
  for (const DelimitedRecord& record : SplitRecords(csv, ',')) {
    for (std::size_t i = 0; i < record.fields.size(); ++i) {
      quoted += (i ? ",\"" : "\"") + replaced(record.fields[i], "\"", "\"\"") + "\"";
    }
    quoted += "\r\n";
  }
  // Every form holds the same table, so one expected file serves for the whole list. substr(3)
  // takes off the three bytes of the UTF-8 mark at the start of the German table.
  const std::pair<const char*, std::string> forms[] = {
      {"LF line ends", replaced(csv, "\r\n", "\n")},
      {"every field quoted", quoted},
      {"a byte order mark", "\xEF\xBB\xBF" + csv},
      {"German without its mark", german.substr(3)},
      {"German with LF", replaced(german, "\r\n", "\n")},
      {"CR line ends", replaced(csv, "\r\n", "\r")},
      {"a blank line at the end", csv + "\r\n"},
  };
  for (const auto& [what, text] : forms) {
    CliFolder out;
    const std::string table = out.Path("tabelle.csv");
    // Goes through a file on disk, unlike most tests here, so the reading of a named table is
    // covered too.
    WriteBytes(table, text);
    const auto run = RunCli({"import", table, "--out", out.Path("k")});
    EXPECT_EQ(run.status, 0) << what << run.err;
    EXPECT_EQ(ReadBytes(out.dir.path() / "k" / "TOMPRENA.DAT"), expected) << what;
  }
  // A table a person typed: columns in another order, an own column of notes (named and left
  // out), no detail items (those are the defaults).
  std::string typedTable = "Titel;Datei;Notizen";
  // i is tested before it is lowered, so the body sees the last input first and 0 at the end. The
  // last two columns are thus Verkaufsauflage (1) and Ladenpreis (0).
  for (int i = kInputCount; i-- > 0;)
    typedTable += ";" + TableColumnNames()[2 + static_cast<std::size_t>(i)];
  // The apostrophe that keeps a spreadsheet from taking the title as a formula is dropped: the
  // file is expected to hold "=Neu".
  typedTable += "\n'=Neu;neu.dat;gut;";
  // Stops after input 2, which leaves the last two cells for the typed numbers: "3.000" is 3000
  // copies in a semicolon table and "19,90" the price.
  for (int i = kInputCount; i-- > 2;) typedTable += "0;";
  // The second row names its file with a folder in front; the file is still written as ZWEI.DAT
  // straight into the output folder.
  typedTable += "3.000;19,90\nZweiter;ordner/ZWEI.DAT;;";
  // Empty cells, and "1e3" after them, must be accepted: the expected file has 1000 copies and
  // otherwise the values of NewCalculation.
  for (int i = kInputCount; i-- > 2;) typedTable += ";";
  typedTable += "1e3;\n";
  CliFolder typed;
  const auto run = RunWithInput({"import", "-", "--out", typed.Path(".")}, typedTable);
  EXPECT_EQ(run.status, 0) << run.err;
  // An unknown column is a notice and not a refusal, so the status stays 0 and both rows are
  // written.
  EXPECT_EQ(run.err,
            "zelvora: -: Zeile 1, Spalte 3 \"Notizen\" ist keine bekannte Spalte und "
            "wird nicht gelesen\n");
  Calculation neu = NewCalculation();
  neu.TitleLine = testing::Title("=Neu");
  neu.InputItems[Input::kLadenpreis].value = 19.9;
  neu.InputItems[Input::kVerkaufsauflage].value = 3000;
  // A new file has the name the table gives it, byte for byte.
  EXPECT_EQ(ReadBytes(typed.dir.path() / "neu.dat"), CalculationFileText(neu));
  Calculation zwei = NewCalculation();
  zwei.TitleLine = testing::Title("Zweiter");
  zwei.InputItems[Input::kVerkaufsauflage].value = 1000;
  EXPECT_EQ(ReadBytes(typed.dir.path() / "ZWEI.DAT"), CalculationFileText(zwei));
}

TEST(Import, BadRowsAreNamedAndNotWritten) {
  CliFolder folder;
  constexpr int price = Input::kLadenpreis, rebate = Input::kRabattsatz;
  const std::string table =
      Header(',', true) + Rows(',', true,
                               {{"GUT.DAT", "Gut", {{price, "20"}, {rebate, "40"}}},
                                {"MINUS.DAT", "Minus", {{price, "-5"}}},
                                {"GROSS.DAT", "Groß", {{rebate, "1000000"}}},
                                {"TEXT.DAT", "Text", {{price, "zwanzig"}}},
                                {"\"LANG.DAT\"", "\"" + std::string(66, 'x') + "\"", {}},
                                {"ZEICHEN.DAT", "Titel \xE2\x82\xAC", {}},
                                {"FREMD.DAT", "Titel \xE2\x80\xB0", {}},
                                {"POSTEN.DAT", "Posten", {}, {{3, {std::string(25, 'p'), "1"}}}},
                                {"WERT.DAT", "Wert", {}, {{3, {"Satz", "-1"}}}},
                                {"ZULANGERNAME.DAT", "Name", {}},
                                {"KEINDAT.TXT", "Name", {}},
                                {"gut.dat", "Noch einmal", {}},
                                {"Summe", "", {{rebate, "40"}}}});
  const auto run = RunWithInput({"import", "-", "--out", folder.Path(".")}, table);
  EXPECT_EQ(run.status, 1);
  // Compared as one text, so the order by line and the absence of further messages are checked as
  // well.
  EXPECT_EQ(run.err,
            "zelvora: -: Zeile 3, Spalte Ladenpreis: \"-5\" wird nicht angenommen (kleiner als 0)\n"
            "zelvora: -: Zeile 4, Spalte Rabattsatz: \"1000000\" wird nicht angenommen (eine "
            "Million oder mehr)\n"
            "zelvora: -: Zeile 5, Spalte Ladenpreis: \"zwanzig\" ist keine Zahl\n"
            "zelvora: -: Zeile 6, Spalte Titel: Der Titel hat 66 Zeichen, höchstens 65 sind "
            "möglich\n"
            "zelvora: -: Zeile 7, Spalte Titel: Der Titel \"Titel \xE2\x82\xAC\" wird als \"Titel "
            "EUR\" übernommen\n"
            "zelvora: -: Zeile 8, Spalte Titel: Der Titel \"Titel \xE2\x80\xB0\" hat Zeichen "
            "außerhalb von Codepage 437\n"
            "zelvora: -: Zeile 9, Spalte Bezeichnung 3: Die Bezeichnung hat 25 Zeichen, höchstens "
            "24 sind möglich\n"
            "zelvora: -: Zeile 10, Spalte Wert 3: \"-1\" wird nicht angenommen (kleiner als 0)\n"
            "zelvora: -: Zeile 11, Spalte Datei: \"ZULANGERNAME.DAT\" ist kein Name einer "
            "Kalkulationsdatei (NAME.DAT)\n"
            "zelvora: -: Zeile 12, Spalte Datei: \"KEINDAT.TXT\" ist kein Name einer "
            "Kalkulationsdatei (NAME.DAT)\n"
            "zelvora: -: Zeile 13, Spalte Datei: gut.dat ist dieselbe Datei wie eine in einer "
            "früheren Zeile\n");
  // A refused row does not hold back the others: status 1 goes together with two written files.
  EXPECT_EQ(FilesIn(folder.dir.path()), (std::vector<std::string>{"GUT.DAT", "ZEICHEN.DAT"}));

  // This header lacks the input columns too, so only the first message line is compared.
  const auto noFile = RunWithInput({"import", "-", "--out", folder.Path(".")}, "Titel\nx\n");
  EXPECT_EQ(noFile.status, 1);
  EXPECT_EQ(noFile.err.substr(0, noFile.err.find('\n')),
            "zelvora: -: Zeile 1: die Kopfzeile hat keine Spalte Datei");
  EXPECT_EQ(RunWithInput({"import", "-", "--out", folder.Path(".")}, "").err,
            "zelvora: -: die Tabelle ist leer\n");
  // A table that begins with "[" is read as JSON, and its messages count entries instead of lines.
  EXPECT_EQ(RunWithInput({"import", "-", "--out", folder.Path(".")}, "[{\"Datei\": 5}]").err,
            "zelvora: -: Eintrag 1, Spalte Datei: 5 ist kein Text\n");
  EXPECT_EQ(RunWithInput({"import", "-", "--out", folder.Path(".")}, "[{").err,
            "zelvora: -: Eintrag 1: die Tabelle endet mitten im Eintrag (abgeschnitten)\n");
  EXPECT_EQ(RunCli({"import", folder.Path("FEHLT.csv"), "--out", folder.Path(".")}).err,
            "zelvora: " + folder.Path("FEHLT.csv") + " kann nicht gelesen werden\n");
  // Without --out the command line itself is wrong, which is status 2; a table that is refused
  // gives 1.
  EXPECT_EQ(RunCli({"import", "-"}).status, 2);
}

TEST(Import, CellsAndNamesAreQuotedWithTheirControlCharactersEscaped) {
  CliFolder folder;
  // The length 2 is passed for the cell with the NUL, as a string built from the bare literal
  // would end at "2" and be a valid price. The title holds a CR and is therefore quoted.
  const std::string table =
      Header(',') + Rows(',', false,
                         {{"ROT.DAT", "\"Rot\x1b[31m\rNEU\"", {{Input::kLadenpreis, "20"}}},
                          {"NUL.DAT", "Null", {{Input::kLadenpreis, std::string("2\0", 2)}}},
                          {"\"A\x1b]0;x\x07.DAT\"", "Name", {}}});
  const auto run = RunWithInput({"import", "-", "--out", folder.Path(".")}, table);
  EXPECT_EQ(run.status, 1);
  // The doubled backslashes stand for a visible escape: the message holds the four characters
  // \x1b, not the control byte, so a cell cannot steer the terminal that shows it.
  EXPECT_EQ(run.err,
            "zelvora: -: Zeile 2, Spalte Titel: Der Titel \"Rot\\x1b[31m\\rNEU\" hat Zeichen "
            "außerhalb von Codepage 437\n"
            // The quoted line break in the title makes the next record begin on line 4.
            "zelvora: -: Zeile 4, Spalte Ladenpreis: \"2\\x00\" ist keine Zahl\n"
            "zelvora: -: Zeile 5, Spalte Datei: \"A\\x1b]0;x\\x07.DAT\" ist kein Name einer "
            "Kalkulationsdatei (NAME.DAT)\n");
  // The path from the command line is escaped in the same way as text from a table.
  const std::string missing = folder.Path("FE\x1bHLT.csv");
  EXPECT_EQ(RunCli({"import", missing, "--out", folder.Path(".")}).err,
            "zelvora: " + folder.Path("FE\\x1bHLT.csv") + " kann nicht gelesen werden\n");
}

// A JSON entry with every input (0 but for those given, as JSON values) and the given detail
// items.
std::string JsonEntry(const std::string& file, const std::map<std::string, std::string>& inputs,
                      const std::string& items = "") {
  // Text goes in without JSON escaping, so names must be plain. Inputs are looked up by column
  // name, and a name that is no input column is silently left out.
  std::string entry = "{\"Datei\":\"" + file + "\",\"Titel\":\"T\",\"Eingaben\":{";
  for (int i = 0; i < kInputCount; ++i) {
    const std::string& name = TableColumnNames()[2 + static_cast<std::size_t>(i)];
    entry += (i ? ",\"" : "\"") + name + "\":" + (inputs.contains(name) ? inputs.at(name) : "0");
  }
  // Closes the inputs, then adds the detail items only when there are some; otherwise the entry
  // has no such key at all.
  return entry + "}" + (items.empty() ? "" : ",\"Einzelposten\":[" + items + "]") + "}";
}

TEST(Import, DetailItemNumbersAreNamedAsGiven) {
  CliFolder folder;
  struct Case {
    const char* nr;
    const char* message;  // "" when the entry is taken
  };
  // Values at the edges of the integer types and of the range 1 to 20. 18446744073709551615 is
  // 2^64 - 1, which turns into -1 as a signed 64-bit number, and -9223372036854775808 is the
  // lowest such number. The message must show the digits as given, not a wrapped value.
  const Case cases[] = {
      {"999999999999", "Nr 999999999999 gibt es nicht"},
      {"4294967297", "Nr 4294967297 gibt es nicht"},  // 1 as a 32-bit int
      {"18446744073709551615", "Nr 18446744073709551615 gibt es nicht"},
      {"-9223372036854775808", "Nr -9223372036854775808 gibt es nicht"},
      {"0", "Nr 0 gibt es nicht"},
      {"21", "Nr 21 gibt es nicht"},
      {"1", ""},
      {"20", ""},
  };
  for (const Case& c : cases) {
    // Items 2 to 19, and the one of the case.
    std::string items = std::string("{\"Nr\":") + c.nr + ",\"Bezeichnung\":\"x\",\"Wert\":0}";
    // Stops before kDetailCount, so this adds the 18 items 2 to 19.
    for (int k = 2; k < kDetailCount; ++k) {
      items += ",{\"Nr\":" + std::to_string(k) + ",\"Bezeichnung\":\"\",\"Wert\":0}";
    }
    // Completes the list to 20 items. For Nr 1 the one added is 20, for the rest it is 1, so the
    // two good cases have each number exactly once and a refusal can only come from the number
    // under test.
    const std::string other = std::string(c.nr) == "1" ? "20" : "1";
    items += ",{\"Nr\":" + other + ",\"Bezeichnung\":\"\",\"Wert\":0}";
    const std::string json = "[" + JsonEntry("N.DAT", {}, items) + "]";
    // Both good cases write N.DAT into the same folder, so the second needs --force.
    const auto run = RunWithInput({"import", "-", "--out", folder.Path("."), "--force"}, json);
    if (*c.message == '\0') {
      EXPECT_EQ(run.status, 0) << c.nr << run.err;
    } else {
      EXPECT_EQ(run.status, 1) << c.nr;
      EXPECT_EQ(run.err,
                "zelvora: -: Eintrag 1, Spalte Einzelposten: " + std::string(c.message) + "\n")
          << c.nr;
    }
  }
}

TEST(Import, JsonIntegersAreNamedWithTheirDigits) {
  CliFolder folder;
  // Neither number fits a double exactly: 18446744073709551615 would be shown as ...616 and
  // -9223372036854775807 as ...808. The messages can only match if they use the digits of the
  // integer itself.
  const auto run =
      RunWithInput({"import", "-", "--out", folder.Path(".")},
                   "[" + JsonEntry("N.DAT", {{"Ladenpreis", "18446744073709551615"}}) + "," +
                       JsonEntry("M.DAT", {{"Rabattsatz", "-9223372036854775807"}}) + "]");
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err,
            "zelvora: -: Eintrag 1, Spalte Ladenpreis: \"18446744073709551615\" wird nicht "
            "angenommen (eine Million oder mehr)\n"
            "zelvora: -: Eintrag 2, Spalte Rabattsatz: \"-9223372036854775807\" wird nicht "
            "angenommen (kleiner als 0)\n");
}

TEST(Import, AnExistingFileOnlyWithForce) {
  CliFolder folder;
  // Stored in capitals while the table says alt.dat, so the existing file has to be found without
  // regard to case.
  const fs::path old = folder.Write("ALT.DAT", testing::ExampleA());
  const std::string before = ReadBytes(old);
  const std::string table =
      Header(',') + Rows(',', false, {{"alt.dat", "Neu", {{Input::kLadenpreis, "30"}}}});
  // Passes the folder's plain path, as the message is expected to name the existing file exactly
  // as old does.
  const auto kept = RunWithInput({"import", "-", "--out", folder.dir.path().string()}, table);
  EXPECT_EQ(kept.status, 1);
  EXPECT_EQ(kept.err, "zelvora: -: Zeile 2, Spalte Datei: " + old.string() +
                          " gibt es schon (--force ersetzt sie)\n");
  // The refusal must leave the old content untouched, not just report it.
  EXPECT_EQ(ReadBytes(old), before);
  const auto forced =
      RunWithInput({"import", "-", "--out", folder.dir.path().string(), "--force"}, table);
  EXPECT_EQ(forced.status, 0) << forced.err;
  Calculation neu = NewCalculation();
  neu.TitleLine = testing::Title("Neu");
  neu.InputItems[Input::kLadenpreis].value = 30;
  // Read under the old spelling: the replacement goes into ALT.DAT although the table wrote
  // alt.dat.
  EXPECT_EQ(ReadBytes(old), CalculationFileText(neu));
  // Replaced as F5 does: no temporary file is left beside it.
  int files = 0;
  for ([[maybe_unused]] const auto& e : fs::directory_iterator(folder.dir.path())) ++files;
  // A count of one also rules out a second file named alt.dat where the file system tells case
  // apart.
  EXPECT_EQ(files, 1);
}

}  // namespace
}  // namespace zelvora

namespace zelvora {
namespace {

using testing::CliFolder;
using testing::ReadBytes;
using testing::RunCli;
namespace fs = std::filesystem;

// Builds the expected calculation from input numbers and values. The values are stored unclamped,
// so they must be ones that an entry keeps as they are.
Calculation WithInputs(const std::string& title, const std::map<int, double>& inputs) {
  Calculation calc = NewCalculation();
  calc.TitleLine = testing::Title(title);
  for (const auto& [i, v] : inputs) calc.InputItems[i].value = v;
  return calc;
}

TEST(Import, NumbersAsSpreadsheetsWriteThemByTheTablesForm) {
  constexpr int price = Input::kLadenpreis, copies = Input::kVerkaufsauflage,
                fixed = Input::kFixeHerstellkosten, rebate = Input::kRabattsatz;
  // refusals is the whole error text expected for the form, not a part of it.
  struct Form {
    char separator;
    std::vector<RowCells> rows;
    std::string refusals;
  };
  // Both forms spell the same four amounts in row A, so one expected file serves for both. The
  // mark between thousands counts as such when three digits follow: "3.000" in the semicolon table
  // is 3000. "1.5" and "3.00" fit no such group and could mean two numbers, so the row is refused
  // and both readings are named.
  const Form forms[] = {
      // German: "." or a blank between thousands, a currency after the number, a percent sign.
      {';',
       {{"A.DAT",
         "A",
         {{copies, "3.000"}, {price, "24,00 \xE2\x82\xAC"}, {fixed, "4.300,00"}, {rebate, "45 %"}}},
        {"B.DAT", "B", {{copies, "1.5"}}},
        {"C.DAT", "C", {{copies, "3.00"}}}},
       "zelvora: -: Zeile 3, Spalte Verkaufsauflage: \"1.5\" kann 1,5 (Punkt als Dezimalzeichen) "
       "oder 15 (Punkt als Tausendertrennzeichen) heißen\n"
       "zelvora: -: Zeile 4, Spalte Verkaufsauflage: \"3.00\" kann 3 (Punkt als Dezimalzeichen) "
       "oder 300 (Punkt als Tausendertrennzeichen) heißen\n"},
      // Decimal points: "," between thousands, quoted as the cell holds the separator.
      {',',
       {{"A.DAT",
         "A",
         {{copies, "\"3,000\""}, {price, "24.00 EUR"}, {fixed, "\"4,300.00\""}, {rebate, "45%"}}},
        {"B.DAT", "B", {{copies, "\"1,5\""}}},
        {"C.DAT", "C", {{fixed, "\"4.300,00\""}}}},
       "zelvora: -: Zeile 3, Spalte Verkaufsauflage: \"1,5\" kann 1.5 (Komma als Dezimalzeichen) "
       "oder 15 (Komma als Tausendertrennzeichen) heißen\n"
       "zelvora: -: Zeile 4, Spalte Fixe Herstellkosten: \"4.300,00\" ist mit Dezimalkomma "
       "geschrieben (4300), die Tabelle mit Dezimalpunkt\n"},
  };
  for (const Form& form : forms) {
    CliFolder out;
    const auto run = RunWithInput({"import", "-", "--out", out.Path(".")},
                                  Header(form.separator) + Rows(form.separator, false, form.rows));
    // Rows B and C are refused, so the status is 1 even though A.DAT is written.
    EXPECT_EQ(run.status, 1) << form.separator;
    EXPECT_EQ(run.err, form.refusals);
    EXPECT_EQ(FilesIn(out.dir.path()), std::vector<std::string>{"A.DAT"});
    EXPECT_EQ(ReadBytes(out.dir.path() / "A.DAT"),
              CalculationFileText(
                  WithInputs("A", {{copies, 3000}, {price, 24}, {fixed, 4300}, {rebate, 45}})));
  }
}

TEST(Import, HeaderNamesMatchAsColumnsDoOrTheTableIsRefusedBeforeAnyFile) {
  CliFolder folder;
  const fs::path old = folder.Write("ALT.DAT", testing::ExampleA());
  const std::string before = ReadBytes(old);
  const std::string rows =
      Rows(',', false, {{"ALT.DAT", "Neu", {{Input::kVerkaufsauflage, "3000"}}}});
  // Changes the first place where from occurs. The name must be in the header, as replace throws
  // when find returns npos.
  const auto header = [](const std::string& from, const std::string& to) {
    std::string h = Header(',');
    h.replace(h.find(from), from.size(), to);
    return h;
  };
  // Case and blanks do not count.
  const auto matched =
      RunWithInput({"import", "-", "--out", folder.Path("neu")},
                   header("Verkaufsauflage", "verkaufs auflage ").replace(0, 5, "DATEI ") + rows);
  EXPECT_EQ(matched.status, 0) << matched.err;
  EXPECT_EQ(ReadBytes(folder.dir.path() / "neu" / "ALT.DAT"),
            CalculationFileText(WithInputs("Neu", {{Input::kVerkaufsauflage, 3000}})));
  // A misspelt or annotated name refuses the table; with --force the old file stays too.
  for (const std::string name : {"Verkaufsauflge", "Verkaufsauflage (Stück)"}) {
    // Runs with --force so that nothing but the refusal of the header protects the old file.
    const auto run = RunWithInput({"import", "-", "--out", folder.Path("."), "--force"},
                                  header("Verkaufsauflage", name) + rows);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err,
              "zelvora: -: Zeile 1: die Kopfzeile hat keine Spalte Verkaufsauflage (ist "
              "Spalte 4 \"" +
                  name + "\" gemeint?)\n");
    EXPECT_EQ(ReadBytes(old), before);
  }
  // Renaming one column to another makes two errors at once, a name given twice and a column that
  // is gone, and both have to be reported in one run.
  const auto twice = RunWithInput({"import", "-", "--out", folder.Path("."), "--force"},
                                  header("Freiexemplare", "Ladenpreis") + rows);
  EXPECT_EQ(twice.err,
            "zelvora: -: Zeile 1: Spalte 5 \"Ladenpreis\" nennt die Spalte Ladenpreis ein zweites "
            "Mal (zuerst Spalte 3)\n"
            "zelvora: -: Zeile 1: die Kopfzeile hat keine Spalte Freiexemplare\n");
  EXPECT_EQ(ReadBytes(old), before);
  // JSON: every input key, each of its type.
  const std::string json = RunCli({"table", "--json", old.string()}).out;
  // Each edit starts from a fresh copy of the table, so the changes do not add up. The result is
  // only the error text, as the file is checked once after the last edit.
  const auto edited = [&](const std::string& from, const std::string& to) {
    std::string text = json;
    text.replace(text.find(from), from.size(), to);
    return RunWithInput({"import", "-", "--out", folder.Path("."), "--force"}, text).err;
  };
  EXPECT_EQ(edited("\"Verkaufsauflage\"", "\"Verkaufsauflge\""),
            "zelvora: -: Eintrag 1: Eingaben hat keinen Schlüssel Verkaufsauflage (ist "
            "\"Verkaufsauflge\" gemeint?)\n");
  // Gives the key a string and moves the original object to the key "Alt", so the text stays valid
  // JSON and only the type is wrong. The next edit moves the original price to "x" in the same
  // way.
  EXPECT_EQ(edited("\"Eingaben\":{", "\"Eingaben\":\"x\",\"Alt\":{"),
            "zelvora: -: Eintrag 1, Spalte Eingaben: \"x\" ist kein JSON-Objekt\n");
  EXPECT_EQ(edited("\"Ladenpreis\":", "\"Ladenpreis\":\"24\",\"x\":"),
            "zelvora: -: Eintrag 1, Spalte Ladenpreis: \"24\" ist keine Zahl\n");
  // All three edits ran with --force on this one file, so a single comparison covers them.
  EXPECT_EQ(ReadBytes(old), before);
}

TEST(Import, ARowCutOrOfAnotherWidthIsRefusedWithItsLine) {
  CliFolder folder;
  // The last line has four cells and no line end. The number of cells shows that it is cut, and
  // the message adds that the table ends there.
  const std::string table =
      Header(',') + Rows(',', false, {{"A.DAT", "A", {}}, {"B.DAT", "B", {}}}) +
      "C.DAT,C,20,3000";  // cut in the middle of the row, as a killed producer leaves it
  const auto run = RunWithInput({"import", "-", "--out", folder.Path(".")}, table);
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err,
            "zelvora: -: Zeile 4: die Zeile hat 4 Zellen, die Kopfzeile 28 (die Tabelle "
            "endet mitten in der Zeile)\n");
  std::string wide = Rows(',', false, {{"D.DAT", "D", {}}});
  // Two back from the end is just before the CR LF, so the extra cell belongs to the row and makes
  // it 29 wide.
  wide.insert(wide.size() - 2, ",5");
  // The quote before "offen" is never closed, so the table ends inside a cell; this has a message
  // of its own instead of a count of cells.
  const auto extra = RunWithInput({"import", "-", "--out", folder.Path(".")},
                                  Header(',') + wide + "E.DAT,\"offen");
  EXPECT_EQ(extra.err,
            "zelvora: -: Zeile 2: die Zeile hat 29 Zellen, die Kopfzeile 28\n"
            "zelvora: -: Zeile 3: die Tabelle endet in einer Zelle in Anführungszeichen "
            "(abgeschnitten)\n");
  // Both runs wrote to this folder: the whole rows of the first are there, and neither the cut row
  // nor those of the second left a file.
  EXPECT_EQ(FilesIn(folder.dir.path()), (std::vector<std::string>{"A.DAT", "B.DAT"}));
}

TEST(Import, AnInputWhoseItemsHoldAmountsMustBeTheirSum) {
  CliFolder folder;
  Calculation calc = NewCalculation();
  calc.TitleLine = testing::Title("Summe");
  // Items 6 and 7 belong to Var.Herstellstückkosten, so SumDetailItems puts 2.4 + 0.9, written
  // 3,3, into that input.
  calc.DetailItems[6].value = 2.4;
  calc.DetailItems[7].value = 0.9;
  SumDetailItems(calc);
  const fs::path file = folder.Write("POSTEN.DAT", calc);
  const std::string table = RunCli({"table", "--german", "--details", file.string()}).out;
  // Computed with the same addition instead of typed, so the text searched for follows whatever
  // rounding the doubles give.
  const std::string written = ShortestNumber(2.4 + 0.9, ',');
  // ASSERT, as the edit below would call replace with npos if the cell were not there. The
  // semicolons on both sides make it a whole cell and not a part of a longer number.
  ASSERT_NE(table.find(";" + written + ";"), std::string::npos);
  const auto edited = [&](const std::string& cell) {
    std::string text = table;
    // The + 2 covers the two semicolons, which are put back around the new cell.
    text.replace(text.find(";" + written + ";"), written.size() + 2, ";" + cell + ";");
    CliFolder out;
    const auto run = RunWithInput({"import", "-", "--out", out.Path(".")}, text);
    // A refused row leaves no file to read, and the empty text expected for "4,2" stands for that.
    return std::pair{run.err, ReadBytes(out.dir.path() / "POSTEN.DAT")};
  };
  EXPECT_EQ(edited("4,2"), std::pair(std::string("zelvora: -: Zeile 2, Spalte "
                                                 "Var.Herstellstückkosten: \"4,2\" weicht von der "
                                                 "Summe der Einzelposten (3,3) ab\n"),
                                     std::string()));
  // The sum as a spreadsheet shows it, in decimal, is the sum the form adds up.
  EXPECT_EQ(edited("3,30"), std::pair(std::string(), CalculationFileText(calc)));
  // An empty cell contradicts nothing, so the sum of the items fills the input.
  EXPECT_EQ(edited(""), std::pair(std::string(), CalculationFileText(calc)));
}

TEST(Import, NamesComeBackAsTheirBytesAndOneFileOnce) {
  CliFolder folder;
  // The byte 0x8e alone is not valid UTF-8, so the name has to pass through each table form, JSON
  // included, in a way that gives the same byte back. The escape ends at the X, which is no
  // hexadecimal digit.
  const std::string raw = "\x8eX.DAT";  // code page 437 as DOS wrote it, not UTF-8
  folder.Write(raw, testing::ExampleA());
  for (const char* form : {"--csv", "--tsv", "--json"}) {
    const std::string table = RunCli({"table", form, "--details", folder.dir.path().string()}).out;
    CliFolder out;
    const auto run = RunWithInput({"import", "-", "--out", out.Path(".")}, table);
    EXPECT_EQ(run.status, 0) << form << run.err;
    EXPECT_EQ(FilesIn(out.dir.path()), std::vector<std::string>{raw}) << form;
  }
  CliFolder out;
  // A blank before the dot and a difference in case still name the same file. --force is given to
  // show that it allows replacing an older file, not a second row for a file this table has
  // already named.
  const auto run = RunWithInput(
      {"import", "-", "--out", out.Path("."), "--force"},
      Header(',') +
          Rows(',', false,
               {{"CD.DAT", "eins", {}}, {"CD .DAT", "zwei", {}}, {"cd.dat", "drei", {}}}));
  EXPECT_EQ(run.err,
            "zelvora: -: Zeile 3, Spalte Datei: CD .DAT ist dieselbe Datei wie eine in einer "
            "früheren Zeile\n"
            "zelvora: -: Zeile 4, Spalte Datei: cd.dat ist dieselbe Datei wie eine in einer "
            "früheren Zeile\n");
  // The first row wins; the later ones do not change or add a file.
  EXPECT_EQ(FilesIn(out.dir.path()), std::vector<std::string>{"CD.DAT"});
}

TEST(Import, TsvTitlesThatBeginWithAQuoteComeBack) {
  CliFolder folder;
  // A quote at the start of a cell can open a quoted cell, so these titles test where reader and
  // writer must agree: a closed pair, one never closed, a lone quote, quotes inside, and doubled
  // ones.
  const char* titles[] = {"\"Faust\"", "\"x", "\"", "a \"b\" c", "\"\"zwei\"\"", "\"Ende"};
  for (std::size_t i = 0; i < std::size(titles); ++i) {
    Calculation calc = testing::ExampleA();
    calc.TitleLine = testing::Title(titles[i]);
    folder.Write("T" + std::to_string(i) + ".DAT", calc);
  }
  // --german changes how the numbers are written but leaves the tab as separator, so titles have
  // to come back in both number forms.
  for (const bool german : {false, true}) {
    std::vector<std::string> arguments{"table", "--tsv", "--details", folder.dir.path().string()};
    if (german) arguments.push_back("--german");
    const std::string table = RunCli(arguments).out;
    CliFolder copies;
    const auto run = RunWithInput({"import", "-", "--out", copies.Path(".")}, table);
    EXPECT_EQ(run.status, 0) << run.err;
    ExpectSameFiles(folder.dir.path(), copies.dir.path(), german ? "German TSV" : "TSV");
  }
}

// Endless input: a table header, then zeros, never a line end; counts what was read.
class EndlessZeros : public std::streambuf {
 public:
  // The header must not be empty, as underflow hands out its first character without a check.
  explicit EndlessZeros(std::string header) : header_(std::move(header)), zeros_(4096, '\0') {}
  std::size_t read = 0;

 protected:
  // Called when the buffer is used up: the header comes first, then the same 4096 zeros again and
  // again, so the input grows without using more memory.
  int_type underflow() override {
    std::string& from = first_ ? header_ : zeros_;
    first_ = false;
    // Counts whole buffers as they are handed over, so read can be ahead of what the reader has
    // really used.
    read += from.size();
    // A stop at 1 GiB, so that a reader without a limit makes the test fail instead of running for
    // ever.
    if (read > (std::size_t{1} << 30)) return traits_type::eof();
    setg(from.data(), from.data(), from.data() + from.size());
    // to_int_type keeps a character from being taken for the end of input. The character is
    // returned but not consumed, as underflow requires.
    return traits_type::to_int_type(from[0]);
  }

 private:
  std::string header_, zeros_;
  bool first_ = true;
};

TEST(Import, AnEndlessRowIsRefusedAtOnce) {
  CliFolder out;
  EndlessZeros zeros(Header(','));
  std::istream in(&zeros);
  std::ostringstream stdoutText, err;
  CommandStreams io{stdoutText, err, false, &in};
  // The last place is filled once the folder's path is held in dir, since argv only borrows the
  // text and dir has to live until the call is over.
  const char* argv[] = {"zelvora", "import", "-", "--out", nullptr};
  const std::string dir = out.Path(".");
  argv[4] = dir.c_str();
  EXPECT_EQ(RunCommandLine(5, argv, io, true), 1);
  EXPECT_EQ(err.str(),
            "zelvora: -: Zeile 2: die Zeile ist länger als 1 MiB; der Rest der "
            "Tabelle wird nicht gelesen\n");
  // The limit for a row is 1 MiB and input is taken in buffers, so up to 2 MiB are allowed. More
  // would mean that the command reads on after it has refused the row.
  EXPECT_LT(zeros.read, std::size_t{2} << 20);
}

}  // namespace
}  // namespace zelvora
