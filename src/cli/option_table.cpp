#include "cli/option_table.h"

#include <string>

#include "cli/command_runs.h"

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
ein ' davor, damit kein Tabellenprogramm sie als Formel ausführt.
)",
        .aboutEn =
            R"(One row per calculation: file, title, the 26 inputs and the 26 results in the
form's order, computed as the program does after F6. PATH is a calculation file
or a folder (its calculation files in the order of the title list). Numbers are
written as short as they can be without loss. Texts that begin with =, +, -, @,
a tab or a CR get a ' before them in CSV and TSV, so that no spreadsheet runs
them as a formula.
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
)",
        .run = RunTableCommand,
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

constexpr OptionSpec kOptions[] = {
    // table
    {.command = "table",
     .name = "--csv",
     .de = "CSV nach RFC 4180 (Komma, Dezimalpunkt)",
     .en = "CSV as in RFC 4180 (comma, decimal point)",
     .group = 1},
    {.command = "table",
     .name = "--tsv",
     .de = "durch Tabulatoren getrennt",
     .en = "tab-separated",
     .group = 1},
    {.command = "table",
     .name = "--json",
     .de = "JSON: je Kalkulation Datei, Titel, Eingaben, Ergebnisse und die\n"
           "20 Einzelposten mit Nr, Bezeichnung und Wert",
     .en = "JSON: for each calculation Datei, Titel, Eingaben, Ergebnisse and\n"
           "the 20 detail items (Einzelposten) with Nr, Bezeichnung and Wert",
     .group = 1},
    {.command = "table",
     .name = "--german",
     .de = "für deutsche Tabellenprogramme: Semikolon, Dezimalkomma, UTF-8\n"
           "mit Byte Order Mark (CSV; mit --tsv Tabulatoren und Dezimalkomma)",
     .en = "for German spreadsheet programs: semicolons, decimal commas,\n"
           "UTF-8 with a byte order mark (CSV; with --tsv tabs, decimal commas)",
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

}  // namespace zelvora
