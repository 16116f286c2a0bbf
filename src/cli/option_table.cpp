#include "cli/internal/option_table.h"

#include <string>

#include "cli/internal/command_runs.h"

namespace zelvora {
namespace {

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
        .summaryDe = "ein Ergebnis über den Werten zweier Eingaben, als Tabelle oder Bild",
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
steht dort ein "*").
)",
        .afterEn = R"(Without an option: an aligned table; on a terminal losses red, gains green and
the first profitable cell of each row bold (without colours or with NO_COLOR
that cell ends with "*").
)",
        .examples = "  zelvora grid ROMAN.DAT --rows Verkaufsauflage=1000..5000/500 "
                    "--cols Ladenpreis=14..24/2\n",
        .oneExample = true,
        .run = RunGridCommand,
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
Standardeingabe. Jeder Wert muss der Eingaberegel genügen; eine fehlerhafte
Zeile wird mit Zeile, Spalte und Grund genannt und nicht geschrieben
(Exit-Status 1). Jede Datei wird wie mit F5 ganz oder gar nicht geschrieben.
)",
        .aboutEn =
            R"(The way back from a spreadsheet: reads a table as "zelvora table --csv
--details" (also --tsv, --german, --json) writes it and a spreadsheet saves it
again (quoted or not, CR LF or LF, with or without a byte order mark, the '
before texts), and writes one calculation file NAME.DAT per row: the name from
the column Datei, title, inputs and detail items from their columns; results
are not read. Without the detail columns their defaults apply. TABLE - reads
standard input. Every value must pass the entry rule; a bad row is named with
its line, column and reason and not written (exit status 1). Each file is
written whole or not at all, as F5 writes it.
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
Datum und Uhrzeit), in den ORDNER (sonst in den aktuellen Ordner).
)",
        .aboutEn = R"(Writes the report TOMPRENA.DRK, its Windows copy TOMPRENA.TXT and the print
TOMPRENA.PDF for the calculation in FILE, as F8 does after loading it (the date
and time aside), into DIR (else into the current folder).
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
        .summaryDe = "eine Grafik wie mit F3 oder F7 als PNG-Datei",
        .summaryEn = "a graph as F3 or F7 draws it, as a PNG file",
        .aboutDe =
            R"(Schreibt die Grafik, die das Programm nach dem Laden der DATEI mit F7 (mit --db:
F3) und diesen Antworten zeigt, als PNG-Datei: dieselben Pixel wie TOMPRENA.PNG.
Reichen die Daten für die gewählte Grafik nicht, steht die Meldung des Programms
auf der Fehlerausgabe; Exit-Status 1.
)",
        .aboutEn = R"(Writes the graph that the program shows after loading FILE and F7 (with --db:
F3) with these answers, as a PNG file: the same pixels as TOMPRENA.PNG. When the
data are not enough for the chosen graph, the program's message goes to
standard error; exit status 1.
)",
        .examples = "  zelvora graph ROMAN.DAT --axis V --scale G --setting 4 --out roman.png\n",
        .oneExample = true,
        .run = RunGraphCommand,
    },
};

// The output-format options of a command that writes a table (FormatOf reads them): CSV, TSV
// and JSON exclude each other, the German form is CSV or TSV. What --json and --german write
// depends on the command, so their descriptions are its own.
constexpr OptionSpec CsvOption(std::string_view command) {
  return {.command = command,
          .name = "--csv",
          .de = "CSV nach RFC 4180 (Komma, Dezimalpunkt)",
          .en = "CSV as in RFC 4180 (comma, decimal point)",
          .group = 1};
}

constexpr OptionSpec TsvOption(std::string_view command) {
  return {.command = command,
          .name = "--tsv",
          .de = "durch Tabulatoren getrennt",
          .en = "tab-separated",
          .group = 1};
}

constexpr OptionSpec JsonOption(std::string_view command, std::string_view de,
                                std::string_view en) {
  return {.command = command, .name = "--json", .de = de, .en = en, .group = 1};
}

constexpr OptionSpec GermanOption(std::string_view command, std::string_view de,
                                  std::string_view en) {
  return {.command = command, .name = "--german", .de = de, .en = en, .excludes = "--json"};
}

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
     .valueDe = "DATEI.png",
     .valueEn = "FILE.png",
     .de = "die PNG-Datei",
     .en = "the PNG file",
     .required = true},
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
    {.command = "grid",
     .name = "--png",
     .kind = OptionKind::kValue,
     .valueDe = "BILD.png",
     .valueEn = "IMAGE.png",
     .de = "eine Wärmekarte in den 16 Farben des Programms statt Text",
     .en = "a heat map in the program's 16 colours instead of text",
     .excludes = "--csv --tsv --json --german"},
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

bool ParsedCommand::Flag(std::string_view name) const {
  return given.contains(name);
}

std::string ParsedCommand::Text(std::string_view name) const {
  const auto found = given.find(name);
  return found == given.end() || found->second.empty() ? "" : found->second.front();
}

std::vector<std::string> ParsedCommand::Texts(std::string_view name) const {
  const auto found = given.find(name);
  return found == given.end() ? std::vector<std::string>{} : found->second;
}

int ParsedCommand::Number(std::string_view name) const {
  const std::string text = Text(name);
  return text.empty() ? 0 : std::stoi(text);
}

std::span<const CommandSpec> Commands() {
  return kCommands;
}

std::span<const OptionSpec> Options() {
  return kOptions;
}

std::vector<const OptionSpec*> OptionsOf(std::string_view command) {
  std::vector<const OptionSpec*> options;
  for (const OptionSpec& option : kOptions) {
    if (option.command == command) options.push_back(&option);
  }
  return options;
}

TableFormat FormatOf(const ParsedCommand& parsed) {
  return parsed.Flag("--json")                             ? TableFormat::kJson
         : parsed.Flag("--tsv")                            ? TableFormat::kTsv
         : parsed.Flag("--csv") || parsed.Flag("--german") ? TableFormat::kCsv
                                                           : TableFormat::kText;
}

}  // namespace zelvora
