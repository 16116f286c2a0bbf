/*
 * Holds the command line as constant data and answers questions about it. One table has an entry
 * per command with its texts in two languages and the function that runs it; the other has an
 * entry per option and positional argument, tied to its command by the command's name. The manual
 * pages are built from these tables, so a change here changes them too. What the user typed is
 * kept apart, in a ParsedCommand that maps a name to its list of values; its accessors read that
 * map, and FormatOf condenses the format flags into one value.
 */
#include "cli/internal/option_table.h"

#include <string>

#include "cli/internal/command_runs.h"

namespace zelvora {
namespace {

// The order here is the order of the commands in the manual's synopsis and sections. The raw
// strings keep their line breaks and backslashes, so a "\" at the end of an example line reaches
// the reader. Text starts right behind the opening bracket, because a line break there would add
// an empty line, which the manual turns into a paragraph. An indented line in a text gets a line
// of its own there. A command without .afterDe and .afterEn, such as compare, has no closing
// paragraph, and .oneExample chooses the singular heading "Example:" even when that example, like
// report's loop, fills several lines.
constexpr CommandSpec kCommands[] = {
    {
        .name = "table",
        .summaryDe = "Tabelle vieler Kalkulationen als Text, CSV, TSV oder JSON",
        .summaryEn = "a table of many calculations as text, CSV, TSV or JSON",
        .aboutDe =
            R"(Eine Zeile je Kalkulation: Datei, Titel, die 26 Eingaben und die 26 Ergebnisse
in der Reihenfolge des Formulars, gerechnet wie im Programm nach F6. PFAD ist
eine Kalkulationsdatei oder ein Ordner (dessen Kalkulationsdateien in der
Reihenfolge der Titelauswahl). Zahlen stehen so kurz, wie es ohne Verlust geht.
Texte, die mit =, +, -, @, Tabulator oder CR beginnen, bekommen in CSV und TSV
ein ' davor, damit kein Tabellenprogramm sie als Formel ausführt (und Texte mit
' am Anfang noch eins, damit import sie genau so zurückliest). Mit --set
rechnet die Tabelle durch, was wäre, ohne eine Datei zu ändern; ÄNDERUNG ist
EINGABE=WERT, EINGABE*=FAKTOR oder EINGABE+=BETRAG, angewandt auf die Werte nach
dem Laden (die Einzelposten schon aufsummiert). Eine EINGABE oder Spalte heißt
wie in der Kopfzeile (Groß- und Kleinschreibung, Punkte und Leerzeichen zählen
nicht, ein eindeutiger Anfang genügt) oder nach ihrer Nummer (I0 ... I25,
R0 ... R25).
)",
        .aboutEn =
            R"(One row per calculation: file, title, the 26 inputs and the 26 results in the
form's order, computed as the program does after F6. PATH is a calculation file
or a folder (its calculation files in the order of the title list). Numbers are
written as short as they can be without loss. Texts that begin with =, +, -, @,
a tab or a CR get a ' before them in CSV and TSV, so that no spreadsheet runs
them as a formula (and texts that begin with ' one more, so that import reads
them back as they were). With --set the table computes what would be, without
changing a file; CHANGE is INPUT=VALUE, INPUT*=FACTOR or INPUT+=AMOUNT, applied
to the values after loading (the detail items already summed). An INPUT or
column is named as in the header (case, dots and blanks ignored, a unique
beginning is enough) or by its number (I0 ... I25, R0 ... R25).
)",
        .afterDe = R"(Ohne Option: eine ausgerichtete Tabelle für das Terminal.

Eine fehlerhafte Datei wird auf der Fehlerausgabe genannt, die anderen werden
ausgegeben; Exit-Status 1.
)",
        .afterEn = R"(Without an option: an aligned table for the terminal.

A bad file is named on standard error, the others are written; exit status 1.
)",
        .examples = R"(  zelvora table kalkulation/
  zelvora table --german kalkulation/ > saison.csv
  zelvora table --json ROMAN.DAT SACHBUCH.DAT
  zelvora table --set Var.Herstellstückkosten*=1.08 --sum \
                --columns Datei,Umsatz,R7,Gewinn kalkulation/
)",
        .run = RunTableCommand,
    },
    {
        .name = "grid",
        .summaryDe = "ein Ergebnis über zwei Eingaben, als Tabelle oder Bild",
        .summaryEn = "one result over the values of two inputs, as a table or an image",
        .aboutDe =
            R"(Ein Ergebnis der Kalkulation in DATEI für jede Kombination zweier Eingaben: jede
Zelle ist die Kalkulation mit diesen beiden Werten, eingetippt wie im Formular
und gerechnet wie dort. EINGABE und ERGEBNIS heißen wie die Spalten von table
(Groß- und Kleinschreibung, Punkte und Leerzeichen zählen nicht, ein eindeutiger
Anfang genügt: Ladenpreis, verkaufsaufl, Gewinn) oder nach ihrer Nummer im
Formular (I0 ... I25, R0 ... R25). BEREICH ist VON..BIS/SCHRITT. Werte, die das
Formular nicht annimmt, werden abgelehnt; höchstens 200 × 200 Zellen.
)",
        .aboutEn =
            R"(One result of the calculation in FILE for every combination of two inputs: each
cell is the calculation with those two values typed as on the form and computed
as there. INPUT and RESULT are named as the columns of table (case, dots and
blanks ignored, a unique beginning is enough: Ladenpreis, verkaufsaufl, Gewinn)
or by their number on the form (I0 ... I25, R0 ... R25). RANGE is FROM..TO/STEP.
Values the form would not admit are refused; at most 200 × 200 cells.
)",
        .afterDe =
            R"(Ohne Option: eine ausgerichtete Tabelle; im Terminal Verluste rot, Gewinne grün
und die erste Zelle mit Gewinn jeder Zeile fett (ohne Farben oder mit NO_COLOR
steht dort ein "*"). Mit --png, --pdf oder --svg eine Wärmekarte zum Zeigen: auf
Weiß, Verluste rot, Gewinne grün, nahe 0 blass, die Gewinnschwelle (Ergebnis
über 0) als dicke schwarze Linie, Achsentitel mit Einheiten, eine Legende mit
den Werten und, wo Platz ist, der Wert in jeder Zelle.
)",
        .afterEn = R"(Without an option: an aligned table; on a terminal losses red, gains green and
the first profitable cell of each row bold (without colours or with NO_COLOR
that cell ends with "*"). With --png, --pdf or --svg a heat map to show: on
white, losses red, gains green, pale near 0, the break-even line (result above
0) thick in black, axis titles with units, a legend with the values and, where
there is room, each cell's value.
)",
        .examples = R"(  zelvora grid ROMAN.DAT --rows Verkaufsauflage=1000..5000/500 \
               --cols Ladenpreis=14..24/2
  zelvora grid ROMAN.DAT --rows Verkaufsauflage=500..20000/100 \
               --cols Ladenpreis=5..44.8/0.2 --pdf roman-karte.pdf
)",
        .run = RunGridCommand,
    },
    {
        .name = "sensitivity",
        .summaryDe = "welche Eingabe ein Ergebnis am meisten bewegt",
        .summaryEn = "which input moves a result most",
        .aboutDe =
            R"(Jede Eingabe der Kalkulation in DATEI, die nicht 0 ist, um PROZENT gesenkt und
erhöht, und das ERGEBNIS für beide Werte: jede Zahl genau die, die
"zelvora table --set EINGABE=WERT" für diesen Wert gibt. Die Zeilen stehen nach
der größeren der beiden Wirkungen, die größte zuerst. Ein Wert, den die
Eingaberegel nicht behielte (unter 0, eine Million oder mehr), lässt seine Seite
leer (JSON: null). Namen wie bei table.
)",
        .aboutEn =
            R"(Each input of the calculation in FILE that is not 0 lowered and raised by
PERCENT, and the RESULT for both values: each figure exactly the one that
"zelvora table --set INPUT=VALUE" gives for that value. The rows are ordered by
the larger of their two effects, largest first. A value the entry rule would
not keep (below 0, a million or more) leaves its side empty (JSON: null). Names
as for table.
)",
        .afterDe =
            R"(Ohne Option: eine Tabelle für 80 Spalten mit Eingabe, Wert, den Ergebnissen bei
−PROZENT und +PROZENT und einem Balken je Eingabe um das Ergebnis der
Kalkulation (▒ gesenkt, █ erhöht). Mit --png, --pdf oder --svg ein
Tornado-Diagramm: je Eingabe ein Balken vom Ergebnis bei −PROZENT bis zu dem bei
+PROZENT, um das Ergebnis der Kalkulation.
)",
        .afterEn = R"(Without an option: a table for 80 columns with the input, its value, the
results at −PERCENT and +PERCENT and a bar per input around the result of the
calculation (▒ lowered, █ raised). With --png, --pdf or --svg a tornado
chart: a bar per input from the result at −PERCENT to the one at +PERCENT,
around the result of the calculation.
)",
        .examples = R"(  zelvora sensitivity ROMAN.DAT
  zelvora sensitivity ROMAN.DAT --by 20 --show Gewinnspanne --pdf roman-tornado.pdf
)",
        .run = RunSensitivityCommand,
    },
    {
        .name = "solve",
        .summaryDe = "welcher Wert einer Eingabe ein Ziel erreicht",
        .summaryEn = "which value of an input reaches a target",
        .aboutDe =
            R"(Der kleinste Wert der EINGABE mit zwei Nachkommastellen (wie im Formular) von 0
bis 999999,99, bei dem das ERGEBNIS den WERT erreicht: mindestens den WERT, wo
das Ergebnis bei 0 darunter liegt, höchstens, wo es darüber liegt. Jeder Wert
wird gerechnet wie mit "zelvora table --set EINGABE=WERT"; gesucht wird auf dem
Raster der Hundertstel durch Halbieren, die Nachbarn geprüft. Der Wert steht
allein auf der Standardausgabe, so kurz wie möglich. Namen wie bei table.
)",
        .aboutEn =
            R"(The smallest value of INPUT with two decimals (as on the form) from 0 to
999999.99 at which RESULT reaches VALUE: at least VALUE where the result at 0 is
below it, at most where it is above. Each value is computed as with
"zelvora table --set INPUT=VALUE"; the search halves intervals on the grid of
hundredths and checks the neighbours. The value stands alone on standard
output, as short as it can be. Names as for table.
)",
        .afterDe = R"(Erreicht kein Wert das Ziel, nennt die Fehlerausgabe den Bereich und das
Ergebnis an seinen Enden; Exit-Status 1.
)",
        .afterEn =
            R"(When no value reaches the target, standard error names the range and the result
at its ends; exit status 1.
)",
        .examples = R"(  zelvora solve ROMAN.DAT --for Ladenpreis --target Gewinn=0
  zelvora solve ROMAN.DAT --for Verkaufsauflage --target Gewinn=5000 --german
)",
        .run = RunSolveCommand,
    },
    {
        .name = "import",
        .summaryDe = "Kalkulationsdateien aus einer Tabelle von table",
        .summaryEn = "calculation files from a table that table wrote",
        .aboutDe =
            R"(Der Weg zurück aus dem Tabellenprogramm: liest eine Tabelle, wie sie
"zelvora table --csv --details" (auch --tsv, --german, --json) schreibt und ein
Tabellenprogramm wieder speichert (mit oder ohne Anführungszeichen, CR LF oder
LF, mit oder ohne Byte Order Mark, die ' vor Texten), und schreibt je Zeile eine
Kalkulationsdatei NAME.DAT: der Name aus der Spalte Datei, Titel, Eingaben und
Einzelposten aus ihren Spalten; Ergebnisse werden nicht gelesen. Ohne die
Spalten der Einzelposten gelten deren Vorgaben. TABELLE - liest die
Standardeingabe. Zahlen wie ein Tabellenprogramm sie schreibt: mit ; (und in
TSV mit Byte Order Mark) Dezimalkomma und . oder Leerzeichen zwischen
Dreiergruppen (3.000, 4.300,00), sonst Dezimalpunkt und , (3,000); €, EUR oder
% davor oder dahinter. Was zwei Lesarten hat (1.5 mit Dezimalkomma), wird
abgelehnt. Die Kopfzeile braucht Datei, Titel und jede Eingabe (Groß- und
Kleinschreibung, Punkte und Leerzeichen zählen nicht), sonst wird keine Datei
geschrieben; unbekannte Spalten werden genannt und nicht gelesen. Jeder Wert
muss der Eingaberegel genügen, eine Eingabe mit Einzelposten ihre Summe sein;
eine fehlerhafte, zu kurze oder abgeschnittene Zeile wird mit Zeile, Spalte und
Grund genannt und nicht geschrieben (Exit-Status 1). Jede Datei wird wie mit F5
ganz oder gar nicht geschrieben.
)",
        .aboutEn =
            R"(The way back from a spreadsheet: reads a table as "zelvora table --csv
--details" (also --tsv, --german, --json) writes it and a spreadsheet saves it
again (quoted or not, CR LF or LF, with or without a byte order mark, the '
before texts), and writes one calculation file NAME.DAT per row: the name from
the column Datei, title, inputs and detail items from their columns; results
are not read. Without the detail columns their defaults apply. TABLE - reads
standard input. Numbers as a spreadsheet writes them: with ; (and in TSV with a
byte order mark) a decimal comma and . or a blank between groups of three
(3.000, 4.300,00), otherwise a decimal point and , (3,000); €, EUR or % before
or after. What reads two ways (1.5 with a decimal comma) is refused. The header
needs Datei, Titel and every input (case, dots and blanks do not count), or no
file is written; unknown columns are named and not read. Every value must pass
the entry rule, an input with detail items must be their sum; a bad, short or
cut row is named with its line, column and reason and not written (exit status
1). Each file is written whole or not at all, as F5 writes it.
)",
        .examples =
            "  zelvora table --csv --details kalkulation/ | zelvora import - --out kopie/\n",
        .oneExample = true,
        .run = RunImportCommand,
    },
    {
        .name = "compare",
        .summaryDe = "Kalkulationen nebeneinander, Unterschiede markiert",
        .summaryEn = "calculations side by side, differences marked",
        .aboutDe =
            R"(Die Eingaben und Ergebnisse mehrerer Kalkulationen nebeneinander, eine Spalte je
Datei mit ihrem Titel darüber, die Werte wie im Formular. Zeilen mit
unterschiedlichen Werten sind markiert: fett im Terminal, sonst mit "*". Bei
zwei Dateien zeigt eine letzte Spalte die Differenz (zweite minus erste).
)",
        .aboutEn = R"(The inputs and results of several calculations side by side, one column per
file headed by its title, the values as on the form. Rows whose values differ
are marked: bold on a terminal, "*" otherwise. For two files a last column
shows the difference (second minus first).
)",
        .examples = "  zelvora compare HARDCOV.DAT PAPERBCK.DAT\n",
        .oneExample = true,
        .run = RunCompareCommand,
    },
    {
        .name = "report",
        .summaryDe = "TOMPRENA.DRK, TOMPRENA.TXT und TOMPRENA.PDF wie mit F8",
        .summaryEn = "TOMPRENA.DRK, TOMPRENA.TXT and TOMPRENA.PDF as F8 writes them",
        .aboutDe = R"(Schreibt den Bericht TOMPRENA.DRK, seine Windows-Fassung TOMPRENA.TXT und den
Druck TOMPRENA.PDF für die Kalkulation der DATEI, wie F8 nach dem Laden (bis auf
Datum und Uhrzeit), in den ORDNER (sonst in den aktuellen Ordner). Anders als F8
im Feld eines Werts, dessen Text länger als die 9 Stellen des Feldes ist (etwa
ein Ladenpreis von 12.3456789): dort öffnet das Feld leer und F8 beendet es mit
0; report behält den Wert aus der Datei.
)",
        .aboutEn = R"(Writes the report TOMPRENA.DRK, its Windows copy TOMPRENA.TXT and the print
TOMPRENA.PDF for the calculation in FILE, as F8 does after loading it (the date
and time aside), into DIR (else into the current folder). Unlike F8 in the field
of a value whose text is longer than the 9 places of the field (a Ladenpreis of
12.3456789, say): there the field opens empty and F8 ends it with 0; report
keeps the value from the file.
)",
        .examples = R"(  for f in kalkulation/*.DAT; do
    mkdir -p berichte/$(basename $f .DAT)
    zelvora report $f --out berichte/$(basename $f .DAT)
  done
)",
        .oneExample = true,
        .run = RunReportCommand,
    },
    {
        .name = "graph",
        .summaryDe = "eine Grafik wie mit F3 oder F7 als PNG-, PDF- oder SVG-Datei",
        .summaryEn = "a graph as F3 or F7 draws it, as a PNG, PDF or SVG file",
        .aboutDe =
            R"(Schreibt die Grafik, die das Programm nach dem Laden der DATEI mit F7 (mit --db:
F3) und diesen Antworten zeigt, als PNG-Datei: dieselben Pixel wie TOMPRENA.PNG;
als PDF- oder SVG-Datei die Grafik als Vektorgrafik wie auf der Grafikseite von
TOMPRENA.PDF (F8). Das Format sagt die Endung von --out. Reichen die Daten für
die gewählte Grafik nicht, steht die Meldung des Programms auf der
Fehlerausgabe; Exit-Status 1.
)",
        .aboutEn = R"(Writes the graph that the program shows after loading FILE and F7 (with --db:
F3) with these answers, as a PNG file: the same pixels as TOMPRENA.PNG; as a PDF
or SVG file the graph as vector graphics as on the graph page of TOMPRENA.PDF
(F8). The ending of --out says the format. When the data are not enough for the
chosen graph, the program's message goes to standard error; exit status 1.
)",
        .examples = R"(  zelvora graph ROMAN.DAT --axis V --scale G --setting 4 --out roman.png
  zelvora graph ROMAN.DAT --axis L --scale G --out roman-grafik.pdf
)",
        .run = RunGraphCommand,
    },
};

// The output-format options of a command that writes a table (FormatOf reads them): CSV, TSV
// and JSON exclude each other, the German form is CSV or TSV. What --json and --german write
// depends on the command, so their descriptions are its own.
constexpr OptionSpec CsvOption(std::string_view command) {
  // The shared group number 1 is what ties --csv, --tsv and --json together as alternatives, so a
  // further format of this kind needs the same number. The function is constexpr because its
  // result goes into the constexpr table below; the command name passed in must therefore be a
  // literal or have static storage.
  return {.command = command,
          .name = "--csv",
          .de = "CSV nach RFC 4180 (Komma, Dezimalpunkt)",
          .en = "CSV as in RFC 4180 (comma, decimal point)",
          .group = 1};
}

// Takes only the command, as --csv does, since its description holds for each command that uses
// it: table, grid and sensitivity.
constexpr OptionSpec TsvOption(std::string_view command) {
  // The same group as --csv and --json, but no exclusion of --german: the two may be given
  // together and then mean tabs with decimal commas, which is why FormatOf asks for --tsv before
  // it asks for --german.
  return {.command = command,
          .name = "--tsv",
          .de = "durch Tabulatoren getrennt",
          .en = "tab-separated",
          .group = 1};
}

// The descriptions come from the caller because the JSON differs: table writes an object of
// titles, inputs and results per calculation, grid the values of rows, columns and cells,
// sensitivity the two sides of each input. A "\n" inside a description breaks the line, and the
// manual joins the pieces again with a blank.
constexpr OptionSpec JsonOption(std::string_view command, std::string_view de,
                                std::string_view en) {
  // Nothing is said here about --german, although the two cannot be combined; that rule stands in
  // the entry of --german alone, so whoever evaluates the exclusions has to look at the entries of
  // all options given, not just at this one.
  return {.command = command, .name = "--json", .de = de, .en = en, .group = 1};
}

// For commands that also have --json, which the entry excludes by name. The solve command has no
// --json and therefore writes its own --german entry in the table below, without an exclusion.
constexpr OptionSpec GermanOption(std::string_view command, std::string_view de,
                                  std::string_view en) {
  // No group number on purpose: in group 1 --german would exclude --csv and --tsv, yet it only
  // changes how these two are written. The one form it cannot go with is --json, so that is named
  // in .excludes. Valid are thus --german, --csv --german and --tsv --german.
  return {.command = command, .name = "--german", .de = de, .en = en, .excludes = "--json"};
}

// A picture a command writes instead of text: FILE.png, FILE.pdf or FILE.svg, checked by its
// ending; not with the text forms.
constexpr OptionSpec PictureOption(std::string_view command, std::string_view name,
                                   std::string_view de, std::string_view en) {
  // Only two of the three names are tested; whatever is neither --png nor --pdf is treated as
  // --svg. A fourth picture format would need its own test here, or it would get the value name
  // and the ending check of SVG.
  const bool png = name == "--png", pdf = name == "--pdf";
  // The value name in both languages and the check are picked by the same two tests, so they
  // always agree: for --pdf they are "BILD.pdf", "IMAGE.pdf" and kPdfFile. The names in .excludes
  // are separated by blanks. They stand only here and not in the entries of the text forms, so a
  // new text form has to be added to this list to be kept apart from the pictures.
  return {.command = command,
          .name = name,
          .kind = OptionKind::kValue,
          .valueDe = png   ? "BILD.png"
                     : pdf ? "BILD.pdf"
                           : "BILD.svg",
          .valueEn = png   ? "IMAGE.png"
                     : pdf ? "IMAGE.pdf"
                           : "IMAGE.svg",
          .de = de,
          .en = en,
          .excludes = "--csv --tsv --json --german",
          .check = png   ? ValueCheck::kPngFile
                   : pdf ? ValueCheck::kPdfFile
                         : ValueCheck::kSvgFile};
}

// One entry per option and command. Names repeat between commands (FILE, --out, --german), so an
// entry is identified by .command and .name together, and .command must be spelled exactly as in
// the command table. Within a command the order here is the order in the manual. A positional
// entry has no dashes; its .name is a key such as "FILE", while .valueDe and .valueEn are what the
// reader sees. A description that begins with "\n" starts on a new line, and the manual drops that
// break. No entry has both .required and .fallback, since a fallback only matters for something
// that may be left out.
constexpr OptionSpec kOptions[] = {
    // table
    CsvOption("table"),
    TsvOption("table"),
    JsonOption("table",
               "JSON: je Kalkulation Datei, Titel, Eingaben, Ergebnisse und die\n"
               "20 Einzelposten mit Nr, Bezeichnung und Wert",
               "JSON: for each calculation Datei, Titel, Eingaben, Ergebnisse and\n"
               "the 20 detail items (Einzelposten) with Nr, Bezeichnung and Wert"),
    GermanOption("table",
                 "für deutsche Tabellenprogramme: Semikolon, Dezimalkomma, UTF-8\n"
                 "mit Byte Order Mark (CSV; mit --tsv Tabulatoren und Dezimalkomma)",
                 "for German spreadsheet programs: semicolons, decimal commas,\n"
                 "UTF-8 with a byte order mark (CSV; with --tsv tabs, decimal commas)"),
    {.command = "table",
     .name = "--details",
     .de = "die 20 Einzelposten als Spalten Bezeichnung 1, Wert 1, ... (für\n"
           "zelvora import)",
     .en = "the 20 detail items as columns Bezeichnung 1, Wert 1, ... (for\n"
           "zelvora import)"},
    {.command = "table",
     .name = "--set",
     .kind = OptionKind::kValue,
     .valueDe = "ÄNDERUNG",
     .valueEn = "CHANGE",
     .de = "\nändert eine Eingabe und rechnet neu; mehrmals möglich",
     .en = "\nchanges an input and computes again; may be repeated",
     .many = true},
    {.command = "table",
     .name = "--sum",
     .de = "eine letzte Zeile Summe: die Beträge und Auflagen addiert",
     .en = "a last row Summe: the amounts and copies added up"},
    {.command = "table",
     .name = "--columns",
     .kind = OptionKind::kValue,
     .valueDe = "NAME,...",
     .valueEn = "NAME,...",
     .de = "\nnur diese Spalten, in dieser Reihenfolge",
     .en = "\nonly these columns, in this order",
     .excludes = "--json"},
    {.command = "table",
     .name = "PATH",
     .kind = OptionKind::kPositional,
     .valueDe = "PFAD",
     .valueEn = "PATH",
     .required = true,
     .many = true},
    // compare
    {.command = "compare",
     .name = "FILE",
     .kind = OptionKind::kPositional,
     .valueDe = "DATEI",
     .valueEn = "FILE",
     .required = true,
     .many = true},
    // report
    {.command = "report",
     .name = "FILE",
     .kind = OptionKind::kPositional,
     .valueDe = "DATEI",
     .valueEn = "FILE",
     .required = true},
    {.command = "report",
     .name = "--out",
     .kind = OptionKind::kValue,
     .valueDe = "ORDNER",
     .valueEn = "DIR",
     .de = "wohin die Dateien kommen",
     .en = "where the files go",
     .fallback = "."},
    {.command = "report",
     .name = "--setting",
     .kind = OptionKind::kValue,
     .valueDe = "1..9",
     .valueEn = "1..9",
     .de = "die Grafikeinstellung für die Grafikseite des Drucks, sonst 1",
     .en = "the graph setting for the graph page of the print, else 1",
     .check = ValueCheck::kSetting,
     .fallback = "1"},
    // graph
    {.command = "graph",
     .name = "FILE",
     .kind = OptionKind::kPositional,
     .valueDe = "DATEI",
     .valueEn = "FILE",
     .required = true},
    {.command = "graph",
     .name = "--axis",
     .kind = OptionKind::kValue,
     .valueDe = "L|V",
     .valueEn = "L|V",
     .de = "L(adenpreis) oder V(erkaufsauflage) auf der X-Achse",
     .en = "L (retail price) or V (copies sold) on the x axis",
     .required = true,
     .check = ValueCheck::kAxis},
    {.command = "graph",
     .name = "--scale",
     .kind = OptionKind::kValue,
     .valueDe = "G|S",
     .valueEn = "G|S",
     .de = "G(esamtkosten) oder S(tückkosten)",
     .en = "G (totals) or S (per copy)",
     .required = true,
     .check = ValueCheck::kScale},
    {.command = "graph",
     .name = "--db",
     .de = "die DB-Grafik (F3) statt der Grafik (F7)",
     .en = "the contribution margin graph (F3) instead of F7's"},
    {.command = "graph",
     .name = "--setting",
     .kind = OptionKind::kValue,
     .valueDe = "1..9",
     .valueEn = "1..9",
     .de = "die Grafikeinstellung (Bild auf/ab), sonst 1",
     .en = "the graph setting (PgUp/PgDn), else 1",
     .check = ValueCheck::kSetting,
     .fallback = "1"},
    {.command = "graph",
     .name = "--out",
     .kind = OptionKind::kValue,
     .valueDe = "DATEI.png|.pdf|.svg",
     .valueEn = "FILE.png|.pdf|.svg",
     .de = "\ndie Bilddatei: .png mit denselben Pixeln wie F7, .pdf oder .svg\n"
           "die Grafik als Vektorgrafik wie auf der Grafikseite von F8",
     .en = "\nthe picture file: .png with the same pixels as F7, .pdf or .svg\n"
           "the graph as vector graphics as on F8's graph page",
     .required = true,
     .check = ValueCheck::kGraphFile},
    // grid
    {.command = "grid",
     .name = "FILE",
     .kind = OptionKind::kPositional,
     .valueDe = "DATEI",
     .valueEn = "FILE",
     .required = true},
    {.command = "grid",
     .name = "--rows",
     .kind = OptionKind::kValue,
     .valueDe = "EINGABE=BEREICH",
     .valueEn = "INPUT=RANGE",
     .de = "\ndie Werte der Zeilen",
     .en = "\nthe values of the rows",
     .required = true},
    {.command = "grid",
     .name = "--cols",
     .kind = OptionKind::kValue,
     .valueDe = "EINGABE=BEREICH",
     .valueEn = "INPUT=RANGE",
     .de = "\ndie Werte der Spalten",
     .en = "\nthe values of the columns",
     .required = true},
    {.command = "grid",
     .name = "--show",
     .kind = OptionKind::kValue,
     .valueDe = "ERGEBNIS",
     .valueEn = "RESULT",
     .de = "das Ergebnis in den Zellen, sonst Gewinn",
     .en = "the result in the cells, else Gewinn",
     .fallback = "Gewinn"},
    CsvOption("grid"),
    TsvOption("grid"),
    JsonOption("grid", "JSON mit den Werten der Zeilen, der Spalten und der Zellen",
               "JSON with the values of the rows, the columns and the cells"),
    GermanOption("grid", "Semikolon, Dezimalkomma, UTF-8 mit Byte Order Mark",
                 "semicolons, decimal commas, UTF-8 with a byte order mark"),
    PictureOption("grid", "--png", "eine Wärmekarte als PNG statt Text",
                  "a heat map as PNG instead of text"),
    PictureOption("grid", "--pdf", "die Wärmekarte als PDF (A4 quer)",
                  "the heat map as PDF (A4 landscape)"),
    PictureOption("grid", "--svg", "die Wärmekarte als SVG (A4 quer)",
                  "the heat map as SVG (A4 landscape)"),
    {.command = "grid",
     .name = "--size",
     .kind = OptionKind::kValue,
     .valueDe = "BxH",
     .valueEn = "WxH",
     .de = "Breite und Höhe des PNG in Pixeln, sonst 1600x1131",
     .en = "width and height of the PNG in pixels, else 1600x1131",
     .check = ValueCheck::kPixelSize},
    // sensitivity
    {.command = "sensitivity",
     .name = "FILE",
     .kind = OptionKind::kPositional,
     .valueDe = "DATEI",
     .valueEn = "FILE",
     .required = true},
    {.command = "sensitivity",
     .name = "--by",
     .kind = OptionKind::kValue,
     .valueDe = "PROZENT",
     .valueEn = "PERCENT",
     .de = "um wie viel Prozent jede Eingabe sinkt und steigt (über 0 bis\n"
           "100), sonst 10",
     .en = "by how many percent each input falls and rises (above 0 up to\n"
           "100), else 10",
     .fallback = "10"},
    {.command = "sensitivity",
     .name = "--show",
     .kind = OptionKind::kValue,
     .valueDe = "ERGEBNIS",
     .valueEn = "RESULT",
     .de = "das Ergebnis, das die Änderungen bewegen, sonst Gewinn",
     .en = "the result the changes move, else Gewinn",
     .fallback = "Gewinn"},
    CsvOption("sensitivity"),
    TsvOption("sensitivity"),
    JsonOption("sensitivity",
               "JSON: je Eingabe Eingabe, Wert, Wert minus, Wert plus,\n"
               "Ergebnis minus und Ergebnis plus (null für eine leere Seite)",
               "JSON: for each input Eingabe, Wert, Wert minus, Wert plus,\n"
               "Ergebnis minus and Ergebnis plus (null for an empty side)"),
    GermanOption("sensitivity", "Semikolon, Dezimalkomma, UTF-8 mit Byte Order Mark",
                 "semicolons, decimal commas, UTF-8 with a byte order mark"),
    PictureOption("sensitivity", "--png", "ein Tornado-Diagramm als PNG statt Text",
                  "a tornado chart as PNG instead of text"),
    PictureOption("sensitivity", "--pdf", "das Tornado-Diagramm als PDF (A4 quer)",
                  "the tornado chart as PDF (A4 landscape)"),
    PictureOption("sensitivity", "--svg", "das Tornado-Diagramm als SVG (A4 quer)",
                  "the tornado chart as SVG (A4 landscape)"),
    // solve
    {.command = "solve",
     .name = "FILE",
     .kind = OptionKind::kPositional,
     .valueDe = "DATEI",
     .valueEn = "FILE",
     .required = true},
    {.command = "solve",
     .name = "--for",
     .kind = OptionKind::kValue,
     .valueDe = "EINGABE",
     .valueEn = "INPUT",
     .de = "die Eingabe, deren Wert gesucht wird",
     .en = "the input whose value is looked for",
     .required = true},
    {.command = "solve",
     .name = "--target",
     .kind = OptionKind::kValue,
     .valueDe = "ERGEBNIS=WERT",
     .valueEn = "RESULT=VALUE",
     .de = "\ndas Ziel: das Ergebnis und der Wert, den es erreichen soll",
     .en = "\nthe target: the result and the value it is to reach",
     .required = true},
    {.command = "solve",
     .name = "--german",
     .de = "mit Dezimalkomma",
     .en = "with a decimal comma"},
    // import
    {.command = "import",
     .name = "TABLE",
     .kind = OptionKind::kPositional,
     .valueDe = "TABELLE",
     .valueEn = "TABLE",
     .required = true},
    {.command = "import",
     .name = "--out",
     .kind = OptionKind::kValue,
     .valueDe = "ORDNER",
     .valueEn = "DIR",
     .de = "wohin die Dateien kommen (wird angelegt, wenn nötig)",
     .en = "where the files go (made when needed)",
     .required = true},
    {.command = "import",
     .name = "--force",
     .de = "vorhandene Dateien ersetzen (sonst bleiben sie; Exit-Status 1)",
     .en = "replace existing files (else they stay; exit status 1)"},
};

}  // namespace

// Tells whether the name is among the given ones, whatever its values are. It works for options
// without a value, whose list of values would say nothing, and equally for those with one, such as
// --png. The name is written with its dashes, as in the option table: "--json", not "json".
bool ParsedCommand::Flag(std::string_view name) const {
  // Only the key counts, so an entry with an empty list of values still answers true, while Text
  // gives "" for the same entry.
  return given.contains(name);
}

// Returns the first value only. For an option marked .many, such as --set, or a positional
// argument such as PATH, the further values are reached through Texts. An absent name, an entry
// without values and an empty first value all give "", so a caller that must tell them apart has
// to ask Flag or Texts as well.
std::string ParsedCommand::Text(std::string_view name) const {
  // Looked up with find and not with an indexing operator, since the method is const and a
  // question about an absent name must not add an entry.
  const auto found = given.find(name);
  // The order of the two tests matters: the end iterator must not be dereferenced, and front() on
  // an empty vector is undefined, so both cases are settled before either happens. The result is a
  // copy, so it stays valid independently of the map.
  return found == given.end() || found->second.empty() ? "" : found->second.front();
}

// Returns all values in the order in which the map holds them. With --set that order carries
// meaning when two changes touch the same input: setting 10 and then multiplying by 2 gives 20,
// the other way round 10.
std::vector<std::string> ParsedCommand::Texts(std::string_view name) const {
  // As in Text, an absent name is an ordinary case and not an error; the caller gets an empty list
  // and its loop simply does not run.
  const auto found = given.find(name);
  // Both branches have the type std::vector<std::string>, so the stored list is copied and the
  // caller may change its copy without touching the parsed command.
  return found == given.end() ? std::vector<std::string>{} : found->second;
}

// Meant for options whose value has been checked to be a whole number, such as --setting with
// 1..9. The method makes no check of its own: text that does not begin with a number makes
// std::stoi throw std::invalid_argument, and one too large for an int makes it throw
// std::out_of_range.
int ParsedCommand::Number(std::string_view name) const {
  // Going through Text means that only the first value is read and that an absent option arrives
  // here as "".
  const std::string text = Text(name);
  // The empty text is caught first because std::stoi would throw on it. The 0 that stands for "not
  // given" lies outside 1..9 and so cannot be mistaken for a setting, but for an option where 0 is
  // a valid value the caller would have to ask Flag too. std::stoi stops at the first character
  // that is no digit, so "1600x1131" would give 1600; a size has to be taken apart from its text
  // instead.
  return text.empty() ? 0 : std::stoi(text);
}

// Hands out a view of the table, not a copy. The table is constant and lives as long as the
// program, so the span and references to its entries may be kept.
std::span<const CommandSpec> Commands() {
  // The span takes its length from the array, so a new command needs no count to be changed
  // anywhere.
  return kCommands;
}

// The entries of all commands in one sequence, for callers that need the whole table; OptionsOf is
// the one to use for a single command, because a name alone can match entries of several commands.
std::span<const OptionSpec> Options() {
  // As with the commands, the view points into constant data that outlives its callers, and its
  // length follows the array.
  return kOptions;
}

// Collects the entries of one command by going through the whole table, which is short enough to
// need no index. OptionsOf("solve") gives four pointers, to FILE, --for, --target and --german in
// this order. Positional arguments are included, so a caller that lists only options has to skip
// them by their kind, as the manual does.
std::vector<const OptionSpec*> OptionsOf(std::string_view command) {
  // Pointers and not copies, so that the result refers to the one entry in the table. The vector
  // belongs to the caller, but the entries do not and must not be deleted.
  std::vector<const OptionSpec*> options;
  // The loop variable has to be a reference: its address is stored below, and the address of a
  // copy would be invalid as soon as the loop moved on.
  for (const OptionSpec& option : kOptions) {
    // The comparison is exact, including case, so "Table" matches nothing. The test does not rely
    // on the entries of a command standing together; the grouping in the table is for the reader,
    // and only the relative order shows in the result.
    if (option.command == command) options.push_back(&option);
  }
  // Empty for a name that no entry carries, which is not reported as an error; a misspelled
  // .command in the table would therefore show only as an option missing from its command.
  return options;
}

// Reduces up to four flags to one format for the commands that write a table. Two things are not
// in the result and have to be asked for separately: whether --german was given, which decides the
// decimal comma and the separator, and whether a picture was asked for, since --png alone gives
// kText like a call without options.
TableFormat FormatOf(const ParsedCommand& parsed) {
  // The first match wins, so the order decides where flags meet. --tsv must come before --german:
  // "--tsv --german" gives kTsv, while the reverse order would give kCsv and lose the tabs.
  // --german on its own gives kCsv, and so does "--csv --german". --json excludes the other three
  // by the option table, so its place at the top matters only if that rule was not applied
  // beforehand. With none of the four the result is the aligned text for the terminal.
  return parsed.Flag("--json")                             ? TableFormat::kJson
         : parsed.Flag("--tsv")                            ? TableFormat::kTsv
         : parsed.Flag("--csv") || parsed.Flag("--german") ? TableFormat::kCsv
                                                           : TableFormat::kText;
}

}  // namespace zelvora
