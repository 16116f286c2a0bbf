// The import reader as a stream: the same rows and messages whatever the pieces the table comes
// in, bounded cells and rows, names and texts as their bytes.
#include "cli/internal/import_reader.h"

#include <gtest/gtest.h>

#include "base/cp437.h"
#include "cli/internal/cell_text.h"
#include "cli/internal/delimited_stream.h"
#include "cli/internal/table_columns.h"
#include "files/calc_file_names.h"

namespace zelvora {
namespace {

// Feeds tables to an ImportReader in pieces and collects what its two callbacks report, rows in
// one list and messages in the other, each as plain text. Results of different piece sizes can
// then be compared as a whole. Header and Row build tables of the full width, into which the tests
// put single faults: bad quotes, extra or missing cells, overlong cells and rows, cut ends. Finish
// has to follow the last Feed, since only then can an unfinished row or entry be judged.
struct Read {
  std::vector<std::string> rows;  // line, file name, title, Ladenpreis
  std::vector<std::string> messages;
};

// piece must be above 0, or the loop would never move on. The last piece may be shorter, as substr
// stops at the end of the text.
Read ReadInPieces(std::string_view text, std::size_t piece) {
  Read read;
  ImportReader reader(
      [&](ImportedRow& row) {
        read.rows.push_back(std::to_string(row.line) + " " + row.fileName + " " +
                            std::string(WithoutTrailingBlanks(row.calc.TitleLine)) + " " +
                            ShortestNumber(row.calc.InputItems[0].value));
      },
      [&](const ImportMessage& m) { read.messages.push_back((m.refusal ? "! " : "- ") + m.text); });
  for (std::size_t at = 0; at < text.size(); at += piece) reader.Feed(text.substr(at, piece));
  reader.Finish();
  return read;
}

std::string Header(char separator) {
  std::string header;
  // The first two columns are file and title, the inputs follow; the result columns are left out.
  for (int c = 0; c < 2 + kInputCount; ++c) {
    if (c) header += separator;
    header += TableColumnNames()[static_cast<std::size_t>(c)];
  }
  return header;
}

// A row of the header's width: file, title, Ladenpreis, then 25 zeros.
std::string Row(char separator, const std::string& file, const std::string& title,
                const std::string& price) {
  std::string row = file + separator + title + separator + price;
  // Counting starts at 1 because the price already fills input 0.
  for (int i = 1; i < kInputCount; ++i) row += std::string(1, separator) + "0";
  return row;
}

TEST(ImportReader, TheSameRowsAndMessagesInPiecesOfAnySize) {
  const std::string csv = Header(',') + "\r\n" + Row(',', "A.DAT", "\"Zitat, \"\"eins\"\"\"", "1") +
                          "\r\n\r\n" + Row(',', "B.DAT", "\"zwei\r\nZeilen\"", "\"1,500\"") +
                          "\r\n" + Row(',', "C.DAT", "Kurz", "2") + ",9\r\n" +
                          Row(',', "D.DAT", "Faust \xE2\x80\x93 Teil 1", "3") + "\r\n" +
                          Row(',', "E.DAT", "\"offen", "4");
  const Read whole = ReadInPieces(csv, csv.size());
  EXPECT_EQ(whole.rows,
            (std::vector<std::string>{"2 A.DAT Zitat, \"eins\" 1", "7 D.DAT Faust - Teil 1 3"}));
  // A line end has no place in a title: the row of two lines is refused, the next line counted.
  EXPECT_EQ(whole.messages,
            (std::vector<std::string>{
                "! Zeile 4, Spalte Titel: Der Titel \"zwei\\r\\nZeilen\" hat Zeichen außerhalb "
                "von Codepage 437",
                "! Zeile 6: die Zeile hat 29 Zellen, die Kopfzeile 28",
                "- Zeile 7, Spalte Titel: Der Titel \"Faust \xE2\x80\x93 Teil 1\" wird als "
                "\"Faust - Teil 1\" übernommen",
                "! Zeile 8: die Tabelle endet in einer Zelle in Anführungszeichen "
                "(abgeschnitten)"}));
  // Pieces of one byte part every CR from its LF, every doubled quote and the three bytes of the
  // dash, so state has to survive between calls of Feed.
  for (const std::size_t piece : {1, 2, 3, 7, 64}) {
    const Read read = ReadInPieces(csv, piece);
    EXPECT_EQ(read.rows, whole.rows) << piece;
    EXPECT_EQ(read.messages, whole.messages) << piece;
  }
  // Cut in the middle of a row: the short row is refused, not filled up.
  const std::string cut = Header(';') + "\n" + Row(';', "A.DAT", "x", "30");
  // The row ends in 25 times ";0". Taking off 40 characters removes 20 of these cells, and 28 − 20
  // = 8 are left.
  EXPECT_EQ(ReadInPieces(cut.substr(0, cut.size() - 40), 5).messages,
            std::vector<std::string>{
                "! Zeile 2: die Zeile hat 8 Zellen, die Kopfzeile 28 (die Tabelle endet mitten "
                "in der Zeile)"});
  // A complete last row counts even without a line end after it.
  EXPECT_EQ(ReadInPieces(cut, 5).rows, std::vector<std::string>{"2 A.DAT x 30"});
}

TEST(ImportReader, ACellOrARowTooLongIsRefusedAtOnce) {
  const std::string header = Header('\t') + "\n";
  // 70000 characters are above the 65536 of a cell. Only that row is lost; B.DAT after it is still
  // read.
  const std::string longCell = header + Row('\t', "A.DAT", std::string(70000, 'x'), "1") + "\n" +
                               Row('\t', "B.DAT", "b", "2") + "\n";
  const Read cell = ReadInPieces(longCell, 4096);
  EXPECT_EQ(cell.messages, std::vector<std::string>{"! Zeile 2: Zelle 2 ist länger als 64 KiB"});
  EXPECT_EQ(cell.rows, std::vector<std::string>{"3 B.DAT b 2"});

  // A row without end: refused as soon as it is longer than 1 MiB, the rest not read.
  Read row;
  ImportReader reader([&](ImportedRow&) { row.rows.push_back("row"); },
                      [&](const ImportMessage& m) { row.messages.push_back(m.text); });
  reader.Feed(header);
  const std::string zeros(64 * 1024, '\0');
  int pieces = 0;
  // The bound of 100 ends the loop if the reader should never stop.
  while (!reader.Stopped() && pieces < 100) {
    reader.Feed(zeros);
    ++pieces;
  }
  reader.Finish();
  // Sixteen pieces of 64 KiB are exactly 1 MiB, which is still allowed; the seventeenth goes
  // beyond it. Finish adds no second message.
  EXPECT_EQ(pieces, 17);
  EXPECT_EQ(row.messages, std::vector<std::string>{"Zeile 2: die Zeile ist länger als 1 MiB; "
                                                   "der Rest der Tabelle wird nicht gelesen"});
}

TEST(ImportReader, JsonEntriesOneAtATimeWithTheirBytes) {
  std::string inputs;
  for (int i = 0; i < kInputCount; ++i) {
    inputs += (i ? "," : "") + std::string("\"") +
              TableColumnNames()[2 + static_cast<std::size_t>(i)] + "\":" + (i == 0 ? "24.5" : "0");
  }
  const std::string entry =
      "{\"Datei\":\"\\udc8eX.DAT\",\"Titel\":\"T\",\"Eingaben\":{" + inputs + "}}";
  // The second entry gives neither row nor message but is counted, so the faulty one after it is
  // number 3.
  const std::string text =
      "[\n" + entry + ",\n{\"Summe\":true},\n" +
      "{\"Datei\":\"B.DAT\",\"Titel\":\"T\",\"Eingaben\":{\"Ladenpreis\":\"x\"}},\n" +
      entry.substr(0, 40);
  const Read read = ReadInPieces(text, 3);
  EXPECT_EQ(read.rows, std::vector<std::string>{"1 \x8eX.DAT T 24.5"});
  EXPECT_EQ(read.messages,
            (std::vector<std::string>{
                "! Eintrag 3, Spalte Ladenpreis: \"x\" ist keine Zahl",
                "! Eintrag 4: die Tabelle endet mitten im Eintrag (abgeschnitten)"}));
}

}  // namespace
}  // namespace zelvora
