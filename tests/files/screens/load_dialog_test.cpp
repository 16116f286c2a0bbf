/*
 * Scripts key presses against a directory of small calculation files, runs LoadCalculation, then
 * checks the text screen, the application state and the files left on disk. A script that runs out
 * of keys makes the call throw ProgramEnded, which leaves the screen as it stood while waiting, so
 * the list and messages can be inspected mid-dialog. A script that is long enough lets the call
 * return, and the tests then look at the rebuilt form and the loaded or kept calculation. Several
 * tests go on to SaveCalculation on the same scene, because a load also decides which name the
 * next save offers.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cmath>

#include "files/calc_file_io.h"
#include "files/files_scene.h"
#include "files/screens/internal/file_name_dialog.h"
#include "files/screens/internal/title_selection.h"
#include "files/screens/save_load.h"
#include "support/process_fixture.h"

namespace zelvora {
namespace {

using testing::FilesScene;
using testing::kKeyBarRow1;
using testing::kKeyBarRow2;
using testing::kTitlePreview;
using testing::kWhiteOnBlue;
using testing::kWhiteOnRed;
using testing::TitledCalculation;
using testing::TitledFile;

// Full rows are compared as UTF-8 text of 80 columns, blanks included. RowBytes, in contrast,
// yields code page 437 bytes, so expectations with umlauts for it go through Cp437.
const std::string kHintRow =
    "       Titel mit Pfeil- und Bild-Tasten auswählen und mit F10 bestätigen!       ";
const std::string kBlankEntry(12, ' ');

// Columns 66 to 77 are twelve places: eight for the padded name and four for ".DAT", the same
// width as kBlankEntry.
std::string ListCell(const FilesScene& f, int row) {
  return f.Screen().RowBytes(row, 66, 77);
}

// The leading zero keeps names in numeric order when they are sorted as text: F02 comes before
// F10, whereas F2 would not. This holds up to 99.
std::string TwoDigits(int i) {
  return std::string(i < 10 ? "0" : "") + std::to_string(i);
}
std::string NumberedName(int i) {
  return "F" + TwoDigits(i);
}
std::string NumberedTitle(int i) {
  return "Titel " + TwoDigits(i);
}

// Files F01.DAT … Fnn.DAT, each with the title "Titel nn".
void NumberedFiles(FilesScene& f, int n) {
  // The number also goes in as the second argument of TitledFile, which the loading tests read
  // back as the Ladenpreis, so each file differs in name, title and price.
  for (int i = 1; i <= n; ++i) {
    f.File(NumberedName(i) + ".DAT", TitledFile(NumberedTitle(i), i));
  }
}

// Three characters of name plus five blanks fill the eight name places, so the entry matches a
// ListCell only for numbers of two digits.
std::string NumberedEntry(int i) {
  return NumberedName(i) + "     .DAT";
}

TEST(TitleSelection, ThreeFilesStartOnTheLastAtRow29) {
  FilesScene f;
  f.File("A.DAT", TitledFile("Titel A"));
  f.File("B.DAT", TitledFile("Titel B"));
  f.File("C.DAT", TitledFile("Titel C"));
  EXPECT_THROW(LoadCalculation(f.app), ProgramEnded);  // the script runs dry in the list
  EXPECT_EQ(ListCell(f, 29), "C       .DAT");
  EXPECT_EQ(ListCell(f, 28), "B       .DAT");
  EXPECT_EQ(ListCell(f, 27), "A       .DAT");
  // The list grows upwards from row 29. Three files take rows 27 to 29, so the other 23 of its 26
  // rows must be blank.
  for (int row = 4; row <= 26; ++row) EXPECT_EQ(ListCell(f, row), kBlankEntry) << row;
  // Checking both ends of the cell shows that the bar spans the whole entry, and row 28 shows that
  // it marks no neighbour.
  EXPECT_EQ(f.Screen().AttrAt(29, 66), kWhiteOnRed);
  EXPECT_EQ(f.Screen().AttrAt(29, 77), kWhiteOnRed);
  EXPECT_EQ(f.Screen().AttrAt(28, 66), kWhiteOnBlue);
  EXPECT_EQ(f.Row(32), kHintRow);
  EXPECT_EQ(f.Row(33), std::string(80, ' '));
  // The title of the selected file on row 2 in white on red.
  EXPECT_EQ(f.Screen().RowBytes(2, 4, 68), TitledCalculation("Titel C").TitleLine);
  EXPECT_EQ(f.Screen().AttrAt(2, 4), kTitlePreview);
  EXPECT_EQ(f.Screen().AttrAt(2, 68), kTitlePreview);
}

// Over a calculation that is not saved, row 33 says that loading replaces it; Esc goes back to
// the form with the calculation as it was.
TEST(TitleSelection, UnsavedChangesAreNamedOnRow33) {
  const std::string kReplacedRow =
      "       Ungesicherte Änderungen werden ersetzt - ESC=zurück ohne Laden           ";
  FilesScene waiting;
  waiting.File("A.DAT", TitledFile("Titel A", 7));
  // Setting a value directly in the calculation, with no save after it, is enough for it to count
  // as unsaved.
  waiting.app.calc.InputItems[Input::kLadenpreis].value = 3;
  EXPECT_THROW(LoadCalculation(waiting.app), ProgramEnded);
  EXPECT_EQ(waiting.Row(32), kHintRow);
  EXPECT_EQ(waiting.Row(33), kReplacedRow);
  EXPECT_EQ(waiting.Screen().AttrAt(33, 8), kWhiteOnBlue);

  FilesScene esc;
  esc.File("A.DAT", TitledFile("Titel A", 7));
  esc.app.calc.InputItems[Input::kLadenpreis].value = 3;
  // Down has nowhere to go in a list of one file, so Esc is what ends the dialog. The call returns
  // normally because the script covers every key it asks for.
  esc.con.Keys({kDown, kEsc});
  LoadCalculation(esc.app);
  EXPECT_EQ(esc.app.calc.InputItems[Input::kLadenpreis].value, 3);
  EXPECT_EQ(esc.Row(32), kKeyBarRow1);
  EXPECT_EQ(esc.Row(33), kKeyBarRow2);

  // Saved (or just loaded): row 33 stays blank.
  FilesScene saved;
  saved.File("A.DAT", TitledFile("Titel A", 7));
  saved.app.calc.InputItems[Input::kLadenpreis].value = 3;
  // Alt-T blanks the offered name before "b" is typed; otherwise the rest of the old name would
  // stay behind the letter. SaveCalculation uses up the whole script, so the following load stops
  // in its list.
  saved.con.Keys({kAltT}).Type("b").Keys({kEnter, kF6});
  EXPECT_TRUE(SaveCalculation(saved.app));
  EXPECT_THROW(LoadCalculation(saved.app), ProgramEnded);
  EXPECT_EQ(saved.Row(32), kHintRow);
  EXPECT_EQ(saved.Row(33), std::string(80, ' '));
}

TEST(TitleSelection, ThirtyFilesShowTheLast26) {
  FilesScene f;
  NumberedFiles(f, 30);
  EXPECT_THROW(LoadCalculation(f.app), ProgramEnded);
  // With 30 files and 26 rows the first four are out of view: row 4 shows F05 and row 29 shows
  // F30, hence row + 1.
  for (int row = 4; row <= 29; ++row) EXPECT_EQ(ListCell(f, row), NumberedEntry(row + 1)) << row;
}

TEST(TitleSelection, ArrowAndPageKeysMoveTheSelection) {
  // The field selected is the number of the file expected on the selection row, counted from 1. A
  // page is ten files and stops at the ends: from 15 PgUp gives 5, two Downs give 7, and the next
  // PgUp stops at 1 instead of -3. PgDn from 5 of 15 lands exactly on 15.
  const struct {
    const char* name;
    int files;
    std::vector<KeyString> keys;
    int selected;
  } cases[] = {
      {"start", 15, {}, 15},
      {"Up", 15, {kUp}, 14},
      {"Down on the last", 15, {kDown}, 15},
      {"PgUp from 15", 15, {kPgUp}, 5},
      {"PgUp from 7", 15, {kPgUp, kDown, kDown, kPgUp}, 1},
      {"Up on the first", 15, {kPgUp, kPgUp, kUp}, 1},
      {"PgDn from 1 of 15", 15, {kPgUp, kPgUp, kPgDn}, 11},
      {"PgDn from 5 of 15", 15, {kPgUp, kPgDn}, 15},
      {"PgDn from 4 of 15", 15, {kPgUp, kUp, kPgDn}, 14},
      {"other keys", 15, {kTab, kShiftTab, kF1, kF5, kF9, kUp}, 14},
      {"PgUp in a short list", 3, {kPgUp}, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FilesScene f;
    NumberedFiles(f, c.files);
    f.con.Keys(c.keys);
    EXPECT_THROW(LoadCalculation(f.app), ProgramEnded);
    // The selection stays on row 29 and the list scrolls past it, so the expected entry is read
    // from the same row in each case. Row 28 holds the file before it, or blanks once the first
    // file is selected.
    EXPECT_EQ(ListCell(f, 29), NumberedEntry(c.selected));
    EXPECT_EQ(ListCell(f, 28), c.selected > 1 ? NumberedEntry(c.selected - 1) : kBlankEntry);
    // "Titel nn" is eight characters long, so columns 4 to 11 show the whole distinguishing part
    // of the title.
    EXPECT_EQ(f.Screen().RowBytes(2, 4, 11), NumberedTitle(c.selected));
  }
}

TEST(TitleSelection, TypingIntoTheFieldChangesNothing) {
  FilesScene f;
  NumberedFiles(f, 3);
  // Up selects F02. The typed F03 would pick another file if the field took input, and Del would
  // spoil the name, so loading F02 proves that both were ignored.
  f.con.Keys({kUp}).Type("F03").Keys({kDel, kEnter});
  LoadCalculation(f.app);
  EXPECT_EQ(f.app.calc.TitleLine, TitledCalculation("Titel 02").TitleLine);
  // The remembered name has no extension and is padded with blanks to eight characters.
  EXPECT_EQ(f.app.LastFileName, "F02     ");
}

TEST(TitleSelection, WarningForAFileWithoutATitleKeepsTheRestOfRow2) {
  FilesScene f;
  f.File("A.DAT", TitledFile("Titel A"));
  // The title line is one character short of the 65 that a title needs, so the file counts as no
  // calculation file.
  f.File("B.DAT", std::string(64, 'b') + "\r\n");
  f.File("C.DAT", "");
  // The list opens on C.DAT, the last entry, and Up moves to B.DAT.
  f.con.Keys({kUp});
  EXPECT_THROW(LoadCalculation(f.app), ProgramEnded);
  // B is shown over the form's title, the empty C.DAT before it showed nothing.
  const std::string warning = "Warnung: Keine Tomprenarechnungsdatei!";
  // The warning is 38 characters long and fills columns 4 to 41. The 27 columns up to 68 keep both
  // the text and the colour they had before.
  EXPECT_EQ(f.Screen().RowBytes(2, 4, 41), warning);
  EXPECT_EQ(f.Screen().RowBytes(2, 42, 68), std::string(27, '='));
  EXPECT_EQ(f.Screen().AttrAt(2, 41), kTitlePreview);
  EXPECT_EQ(f.Screen().AttrAt(2, 42), kWhiteOnBlue);

  FilesScene after;
  after.File("A.DAT", TitledFile("Titel A"));
  after.File("B.DAT", std::string(64, 'b') + "\r\n");
  // The list opens on B, Up shows the full title of A, and Down writes the warning of B over its
  // first 38 characters. What remains from position 38 on is therefore A's title and not the
  // form's line of equals signs.
  after.con.Keys({kUp, kDown});
  EXPECT_THROW(LoadCalculation(after.app), ProgramEnded);
  EXPECT_EQ(after.Screen().RowBytes(2, 4, 68),
            warning + TitledCalculation("Titel A").TitleLine.substr(38));
}

TEST(LoadCalculation, EnterLoadsTheFileAndRebuildsTheScreen) {
  FilesScene f;
  Calculation stored = TitledCalculation("Sachbuch, 240 Seiten", 24.8);
  // The stored figures are picked so that loaded and computed values can be told apart: the detail
  // items 1200 and 300 add up to 1500, which cannot be mistaken for the 5 written to the file.
  stored.InputItems[Input::kVerkaufsauflage].value = 3000;
  stored.InputItems[Input::kFixeHerstellkosten].value =
      5;  // replaced by the sum of detail items 1 to 5
  stored.DetailItems[1].value = 1200;
  stored.DetailItems[2].value = 300;
  stored.DetailItems[2].label = Cp437("Umschlag                ");
  // The lower-case name must match the file mask too. It is shown and remembered in capitals,
  // while the file on disk keeps its spelling.
  f.File("abc.dat", CalculationFileText(stored));
  f.app.calc.InputItems[Input::kRabattsatz].value = 40;  // not in the file's view: replaced
  f.con.Keys({kEnter});
  LoadCalculation(f.app);

  EXPECT_EQ(f.app.calc.TitleLine, stored.TitleLine);
  EXPECT_EQ(f.app.calc.InputItems[Input::kLadenpreis].value, 24.8);
  EXPECT_EQ(f.app.calc.InputItems[Input::kVerkaufsauflage].value, 3000);
  EXPECT_EQ(f.app.calc.InputItems[Input::kRabattsatz].value, 0);
  EXPECT_EQ(f.app.calc.InputItems[Input::kFixeHerstellkosten].value, 1500);
  EXPECT_EQ(f.app.calc.DetailItems[2].label, stored.DetailItems[2].label);
  EXPECT_EQ(f.app.LastFileName, "ABC     ");
  EXPECT_TRUE(f.app.FileNameKnown);
  // The form again: title on row 2 in white on blue, the key bar, no list.
  EXPECT_EQ(f.Screen().RowBytes(2, 4, 68), stored.TitleLine);
  EXPECT_EQ(f.Screen().AttrAt(2, 4), kWhiteOnBlue);
  EXPECT_EQ(f.Row(32), kKeyBarRow1);
  EXPECT_EQ(f.Row(33), kKeyBarRow2);
  // Amounts stand right-aligned in nine columns, so the leading blanks belong to the expected
  // text.
  EXPECT_EQ(f.Screen().RowBytes(10, 28, 36), "  1500.00");
  EXPECT_EQ(f.Screen().RowBytes(4, 28, 36), "    24.80");

  // The next save offers the loaded name and writes the file of that name.
  f.con.Keys({kEnter});
  // Enter accepts the offered name ABC. The directory must still hold the one file abc.dat
  // afterwards; a second file ABC.DAT would mean that the save ignored the existing spelling.
  EXPECT_TRUE(SaveCalculation(f.app));
  EXPECT_EQ(testing::NamesIn(f.dir.path()), std::vector<std::string>{"abc.dat"});
}

// Values the entry rule would not admit (a negative Rabattsatz, MwSt -100) are admitted as 0 on
// loading, so that the form computes with what it shows; saved again, the file holds the 0.
TEST(LoadCalculation, InadmissibleValuesComputeAndSaveAsZero) {
  FilesScene f;
  Calculation stored = TitledCalculation("Negativ", 20);
  stored.InputItems[Input::kVerkaufsauflage].value = 1000;
  // Both rates are out of range for the entry rule, while price and number of copies are valid, so
  // the result depends only on how the two rates are admitted.
  stored.InputItems[Input::kRabattsatz].value = -10;
  stored.InputItems[Input::kMehrwertsteuersatz].value = -100;
  f.File("NEG.DAT", CalculationFileText(stored));
  f.con.Keys({kEnter});
  LoadCalculation(f.app);
  EXPECT_EQ(f.app.calc.InputItems[Input::kRabattsatz].value, 0);
  EXPECT_EQ(f.app.calc.InputItems[Input::kMehrwertsteuersatz].value, 0);
  // Umsatz: 1000 copies at 20 without discount or tax.
  EXPECT_EQ(f.app.calc.ResultItems[Result::kUmsatz].value, 20000);
  EXPECT_EQ(f.Screen().RowBytes(7, 28, 36), "     0.00");
  f.con.Keys({kEnter});
  EXPECT_TRUE(SaveCalculation(f.app));
  Calculation admitted = stored;
  admitted.InputItems[Input::kRabattsatz].value = 0;
  admitted.InputItems[Input::kMehrwertsteuersatz].value = 0;
  // The comparison is byte by byte with a file built from the same calculation with both rates at
  // 0, so a change to any other stored value would show as well.
  EXPECT_EQ(testing::ReadBytes(f.dir.path() / "NEG.DAT"), CalculationFileText(admitted));
}

TEST(LoadCalculation, ANameFromACodePage437SystemIsListedShownAndLoaded) {
  // "ÄRGER.DAT" as a DOS or Windows system writes it: byte 0x8E for Ä, which is not UTF-8.
  const std::string name = "\x8ERGER.DAT";
  FilesScene waiting;
  waiting.File(name, TitledFile("Ärger im Verlag", 7));
  waiting.File("ZEBRA.DAT", TitledFile("Zebra", 8));
  // Two files are listed and the dialog opens on the last one. Up has to reach the name with the
  // umlaut, and the blank row 28 shows that it is the first entry.
  waiting.con.Keys({kUp});
  EXPECT_THROW(LoadCalculation(waiting.app), ProgramEnded);
  // The hex escape ends at R because R is no hex digit. A letter from A to F in that place would
  // be read as part of the escape.
  EXPECT_EQ(waiting.Screen().RowBytes(29, 66, 77), "\x8ERGER   .DAT");
  EXPECT_EQ(ToUtf8(waiting.Screen().RowBytes(29, 66, 77)), "ÄRGER   .DAT");
  EXPECT_EQ(waiting.Screen().RowBytes(28, 66, 77), kBlankEntry);
  EXPECT_EQ(waiting.Screen().RowBytes(2, 4, 18), Cp437("Ärger im Verlag"));

  FilesScene f;
  f.File(name, TitledFile("Ärger im Verlag", 7));
  f.File("ZEBRA.DAT", TitledFile("Zebra", 8));
  f.con.Keys({kUp, kEnter});
  LoadCalculation(f.app);
  EXPECT_EQ(f.app.calc.TitleLine.substr(0, 15), Cp437("Ärger im Verlag"));
  EXPECT_EQ(f.app.calc.InputItems[Input::kLadenpreis].value, 7);
  EXPECT_EQ(f.app.LastFileName, "\x8ERGER   ");

  // Saving under the loaded name replaces that same file.
  f.app.calc.InputItems[Input::kLadenpreis].value = 9;
  f.con.Keys({kEnter});
  EXPECT_TRUE(SaveCalculation(f.app));
  // Exactly two names are left, and the umlaut name still has its original byte. A save that wrote
  // the name in UTF-8 would leave a third file here.
  EXPECT_EQ(testing::NamesIn(f.dir.path()), (std::vector<std::string>{"ZEBRA.DAT", name}));
  // Reading the file into a new calculation checks what is on disk, independently of the state
  // that the application still holds.
  Calculation reread = NewCalculation();
  EXPECT_EQ(ReadCalculationFile(f.dir.path() / name, reread), FileCheck::kValid);
  EXPECT_EQ(reread.InputItems[Input::kLadenpreis].value, 9);
}

TEST(LoadCalculation, F10ChoosesLikeEnterAndEscLoadsNothing) {
  FilesScene f10;
  f10.File("A.DAT", TitledFile("Titel A", 7));
  f10.con.Keys({kF10});
  LoadCalculation(f10.app);
  EXPECT_EQ(f10.app.calc.InputItems[Input::kLadenpreis].value, 7);

  FilesScene esc;
  esc.File("A.DAT", TitledFile("Titel A", 7));
  // The price of 3 differs from the 7 in the file, so a load that happened in spite of Esc would
  // be noticed.
  esc.app.calc.InputItems[Input::kLadenpreis].value = 3;
  esc.con.Keys({kEsc});
  LoadCalculation(esc.app);
  EXPECT_EQ(esc.app.calc.InputItems[Input::kLadenpreis].value, 3);
  EXPECT_EQ(esc.app.calc.TitleLine, std::string(kTitleWidth, '='));
  EXPECT_FALSE(esc.app.FileNameKnown);
  // The form covers the list and the browsed title again.
  EXPECT_EQ(esc.Screen().RowBytes(2, 4, 68), std::string(kTitleWidth, '='));
  // The cell need not be blank, since the form has its own content there. It is enough that the
  // list entry is gone and the selection colour with it.
  EXPECT_NE(ListCell(esc, 29), "A       .DAT");
  EXPECT_EQ(esc.Screen().AttrAt(29, 66), kWhiteOnBlue);
  EXPECT_EQ(esc.Row(32), kKeyBarRow1);
}

// A file that may be read is loaded whether or not it may be written; saving over it still
// fails with 70 and leaves it as it was.
TEST(LoadCalculation, ReadOnlyFileIsLoadedButNotSavedOver) {
  FilesScene f;
  f.File("RO.DAT", TitledFile("Titel RO", 7));
  ::chmod((f.dir.path() / "RO.DAT").c_str(), 0444);
  f.con.Keys({kEnter});
  LoadCalculation(f.app);
  // No key left over and no exception thrown means that a single Enter was all the load asked for,
  // so no message stood in between.
  EXPECT_EQ(f.con.KeysLeft(), 0u);
  EXPECT_EQ(f.app.calc.InputItems[Input::kLadenpreis].value, 7);
  EXPECT_TRUE(f.app.FileNameKnown);
  EXPECT_EQ(f.app.LastFileName, "RO      ");
  EXPECT_EQ(f.Row(32), kKeyBarRow1);

  f.app.calc.InputItems[Input::kLadenpreis].value = 8;
  // The first Enter accepts the offered name RO and the second answers the failure message. The
  // check for no keys left confirms that the save asked for both.
  f.con.Keys({kEnter, kEnter});
  EXPECT_FALSE(SaveCalculation(f.app));
  EXPECT_EQ(f.con.KeysLeft(), 0u);
  EXPECT_EQ(testing::ReadBytes(f.dir.path() / "RO.DAT"), TitledFile("Titel RO", 7));
}

// Hidden and system files, folders and pipes are still not read, and nothing is said.
TEST(LoadCalculation, WhatIsNoPlainFileIsNotRead) {
  FilesScene f;
  // A regular file is made first and then replaced by a pipe of the same name. Opening a pipe for
  // reading can block until a writer appears, so a load that tried to read it could hang instead
  // of failing.
  f.File("A.DAT", TitledFile("Titel A", 7));
  ::unlink((f.dir.path() / "A.DAT").c_str());
  ASSERT_EQ(::mkfifo((f.dir.path() / "A.DAT").c_str(), 0644), 0);
  // A report after the choice would wait for a second key and end the script with ProgramEnded.
  // One Enter and a normal return show that nothing was reported.
  f.con.Keys({kEnter});
  LoadCalculation(f.app);
  EXPECT_EQ(f.con.KeysLeft(), 0u);
  EXPECT_EQ(f.app.calc.InputItems[Input::kLadenpreis].value, 0);
  EXPECT_FALSE(f.app.FileNameKnown);
  EXPECT_EQ(f.Row(32), kKeyBarRow1);
}

TEST(LoadCalculation, ABadFileIsReportedAndTheCalculationKept) {
  // A title line must have exactly 65 characters, so the cases lie one below and one above,
  // together with a file that has no line at all.
  const struct {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"empty", ""},
      {"64 characters", std::string(64, 'T') + "\r\n 5 \r\n"},
      {"66 characters", std::string(66, 'T') + "\r\n 5 \r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The cursor is the same whether or not the clock ticks while the message waits.
    for (const bool tick : {false, true}) {
      SCOPED_TRACE(tick ? "clock ticks" : "clock stands");
      FilesScene waiting;
      // The clock has to be running for the waiting time below to make it tick while the message
      // is on the screen.
      waiting.app.clock.Start();
      waiting.File("ABC.DAT", c.bytes);
      waiting.con.Keys({kEnter});
      if (tick) waiting.con.Wait(1);
      EXPECT_THROW(LoadCalculation(waiting.app), ProgramEnded);
      EXPECT_EQ(waiting.Row(32),
                "   ABC     .DAT ist eine falsche Kalkulationsdatei" + std::string(30, ' '));
      EXPECT_EQ(waiting.Row(33),
                "   Unterverzeichnis darf nur DAT-Dateien für Kalkulation enthalten" +
                    std::string(14, ' '));
      // The cursor stands behind the message while it waits, whatever was wrong with the file.
      EXPECT_TRUE(waiting.Screen().CursorVisible());
      EXPECT_EQ(waiting.Screen().CursorRow(), 33);
      // The text on row 33 ends in column 66: 80 columns less 14 trailing blanks. The cursor
      // belongs right behind it.
      EXPECT_EQ(waiting.Screen().CursorCol(), 67);
    }

    FilesScene f;
    f.File("ABC.DAT", c.bytes);
    f.app.calc.InputItems[Input::kLadenpreis].value = 3;
    f.app.calc.DetailItems[1].label = Cp437("Eigener Text            ");
    // The copy is taken after the price and the label were changed, so a load that reset the
    // calculation to a new one would fail as surely as one that kept parts of the bad file.
    const Calculation before = f.app.calc;
    // The first Enter chooses the file and the second one dismisses the message.
    f.con.Keys({kEnter, kEnter});
    LoadCalculation(f.app);
    EXPECT_EQ(f.con.KeysLeft(), 0u);
    EXPECT_EQ(f.app.calc.TitleLine, before.TitleLine);
    EXPECT_EQ(f.app.calc.InputItems[Input::kLadenpreis].value, 3);
    EXPECT_EQ(f.app.calc.InputItems[Input::kVerkaufsauflage].value, 0);
    EXPECT_EQ(f.app.calc.DetailItems[1].label, before.DetailItems[1].label);
    EXPECT_FALSE(f.app.FileNameKnown);
    EXPECT_EQ(f.Screen().RowBytes(2, 4, 68), before.TitleLine);
    EXPECT_EQ(f.Row(32), kKeyBarRow1);
    EXPECT_EQ(f.Row(33), kKeyBarRow2);
    EXPECT_FALSE(f.Screen().CursorVisible());
  }
}

TEST(LoadCalculation, NoCalculationFileIsReportedAndNothingLost) {
  FilesScene waiting;
  // A file with another extension does not match the mask, so a directory that holds only such
  // files counts as having no calculation.
  waiting.File("NOTES.TXT", "x");
  EXPECT_THROW(LoadCalculation(waiting.app), ProgramEnded);
  EXPECT_EQ(waiting.Row(32),
            "   Keine passenden Namen mit Maske ????????.dat gefunden!" + std::string(23, ' '));
  EXPECT_EQ(waiting.Row(33), "   Wahrscheinlich alle DAT-Dateien inkl. TOMPRENA.DAT gelöscht" +
                                 std::string(18, ' '));
  // The warning in white on light red (shown as red), the explanation in light grey on blue.
  constexpr int kWarningColour = 12 * 16 + 15;
  // The warning colour covers just the text, which ends in column 57, and not the blanks behind
  // it.
  for (int col = 4; col <= 57; ++col) EXPECT_EQ(waiting.Screen().AttrAt(32, col), kWarningColour);
  EXPECT_EQ(waiting.Screen().AttrAt(32, 58), kWhiteOnBlue);
  // An attribute is the background colour times 16 plus the foreground colour: 1 * 16 + 7 is 23.
  constexpr int kLightGreyOnBlue = 1 * 16 + 7;
  for (int col = 4; col <= 62; ++col) EXPECT_EQ(waiting.Screen().AttrAt(33, col), kLightGreyOnBlue);
  EXPECT_TRUE(waiting.Screen().CursorVisible());

  FilesScene f;
  f.app.calc.InputItems[Input::kLadenpreis].value = 3;
  // There is no list to choose from here, so the only key goes to dismissing the message.
  f.con.Keys({kEnter});
  LoadCalculation(f.app);
  EXPECT_EQ(f.con.KeysLeft(), 0u);
  EXPECT_EQ(f.app.calc.InputItems[Input::kLadenpreis].value, 3);
  EXPECT_EQ(f.Row(32), kKeyBarRow1);
  EXPECT_EQ(f.Row(33), kKeyBarRow2);
}

TEST(LoadCalculation, ADirectoryThatCannotBeListedIsReported) {
  FilesScene f;
  // The path lies inside the scene's own directory but was never created, so listing it fails.
  // That must be told apart from a directory that can be listed and has no matching file.
  f.app.dir = f.dir.path() / "gone";
  f.app.calc.InputItems[Input::kLadenpreis].value = 3;
  EXPECT_THROW(LoadCalculation(f.app), ProgramEnded);
  EXPECT_EQ(f.Row(32), "   Verzeichnis kann nicht gelesen werden" + std::string(40, ' '));
  EXPECT_EQ(f.Row(33), "   Fehler-Nr. 53 - nicht geladen!" + std::string(47, ' '));
  EXPECT_EQ(f.app.calc.InputItems[Input::kLadenpreis].value, 3);
}

TEST(LoadCalculation, CraftedValuesAreAdmittedBeforeAnythingIsComputed) {
  FilesScene f;
  // The file mixes valid values with values that are negative, too large for their field or close
  // to the limit of a double. The valid ones have to survive beside the others.
  Calculation crafted = TitledCalculation("Gefälscht", 20);
  crafted.InputItems[Input::kVerkaufsauflage].value = 1000;
  crafted.InputItems[Input::kMehrwertsteuersatz].value = -100;
  crafted.InputItems[Input::kFesterWerbeetat].value = 1e300;
  crafted.DetailItems[11].value = -50;
  crafted.DetailItems[12].value = 2e6;
  f.File("X.DAT", CalculationFileText(crafted));
  f.con.Keys({kEnter});
  LoadCalculation(f.app);
  EXPECT_EQ(f.app.calc.InputItems[Input::kMehrwertsteuersatz].value, 0);
  EXPECT_EQ(f.app.calc.InputItems[Input::kFesterWerbeetat].value, 0);
  // A value out of range becomes 0 and is not moved to the nearest limit: -50 and 2000000 both end
  // as 0.
  EXPECT_EQ(f.app.calc.DetailItems[11].value, 0);
  EXPECT_EQ(f.app.calc.DetailItems[12].value, 0);
  EXPECT_EQ(f.app.calc.InputItems[Input::kLadenpreis].value, 20);
  // A division by zero or an overflow during the computation would leave an infinity or a NaN in
  // one of the results.
  for (const ResultItem& r : f.app.calc.ResultItems) EXPECT_TRUE(std::isfinite(r.value));
  // The results are those of the admitted inputs.
  Calculation typed = f.app.calc;
  // Computing a copy of the admitted inputs again must give identical results. A difference would
  // mean that the load computed before it replaced the values. Exact comparison is fine because
  // the same arithmetic runs on the same numbers.
  Engine engine;
  Compute(typed, engine);
  for (int k = 0; k < kResultCount; ++k) {
    EXPECT_EQ(f.app.calc.ResultItems[k].value, typed.ResultItems[k].value) << k;
  }
}

// A file the user may write but not read: its preview warns, choosing it reports the failure.
TEST(LoadCalculation, UnreadableFileIsReportedWithItsNumber) {
  // Root is not held back by permission bits, so the load has to run as another user, and only
  // root can switch to one.
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to hand the file to another user";
  FilesScene f;
  ::chmod(f.dir.path().c_str(), 0755);
  // Mode 0622 lets other users write the file but not read it. The directory gets 0755 so that
  // they can still list it and reach the file.
  f.File("SECRET.DAT", TitledFile("Geheim", 9));
  ::chmod((f.dir.path() / "SECRET.DAT").c_str(), 0622);
  const auto end = testing::RunInChild(testing::BecomeNobody, [&] {
    f.con.Keys({kEnter});
    // Enter chooses the file and the report then waits for a key that the script does not have.
    // The exception is expected here, and the screen is read after it.
    try {
      LoadCalculation(f.app);
    } catch (const ProgramEnded&) {
    }
    const bool warned = f.Screen().RowBytes(2, 4, 41) == "Warnung: Keine Tomprenarechnungsdatei!";
    const bool reported = f.Row(32).starts_with("   SECRET  .DAT kann nicht gelesen werden") &&
                          f.Row(33).starts_with("   Fehler-Nr. 70 - nicht geladen!");
    // The child reports through its exit status, one bit for each failed check, because test
    // failures recorded in another process would not reach this one. A status of 3 means that
    // neither the warning nor the report appeared.
    return (warned ? 0 : 1) + (reported ? 0 : 2) +
           (f.app.calc.InputItems[Input::kLadenpreis].value == 0 ? 0 : 4);
  });
  if (end.status == testing::kCannotDropPrivileges) GTEST_SKIP() << "cannot become nobody";
  EXPECT_EQ(end.status, 0) << "1: no warning, 2: no report, 4: calculation changed";
}

}  // namespace
}  // namespace zelvora
