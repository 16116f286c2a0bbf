#include "cli/help_texts.h"

#include <cstdlib>

#include "cli/planning_help.h"

namespace zelvora {
namespace {

constexpr const char* kProgramDe =
    R"(Aufruf: zelvora                 startet die Kalkulation im Terminal
        zelvora BEFEHL ...      wertet Kalkulationsdateien ohne Bildschirm aus
        zelvora -h | --help     zeigt diese Hilfe
        zelvora -V | --version  zeigt die Version

ZELVORA kalkuliert einen Buchtitel: Ladenpreis, Auflage, Rabatt, Herstellung,
Honorare und sonstige Kosten gehen ein; Umsatz, Deckungsbeitrag, Gewinn, Spannen
und zehn Schwellenwerte kommen heraus, bei jeder Eingabe neu gerechnet.

Starten Sie es in dem Ordner mit Ihren Kalkulationsdateien (NAME.DAT) und dem
Hilfetext TOMPRENA.HLP; dort entstehen auch TOMPRENA.DRK, TOMPRENA.TXT,
TOMPRENA.PDF und TOMPRENA.PNG. Das Terminal braucht 80 Spalten und 33 Zeilen;
über ssh starten Sie es mit "ssh -t RECHNER zelvora".

Tasten: F1 Hilfe, F2 Titel, F3/F7 Grafiken, F4 rechnen, F5 sichern, F6 laden,
F8 Bericht, F9 Stückrechnung, F10 sichern und beenden, Tab Einzelposten,
Bild auf/ab Grafikeinstellung. Alt-1 ... Alt-0 wirken wie F1 ... F10.

Befehle:
  table    Tabelle vieler Kalkulationen als Text, CSV, TSV oder JSON
  compare  Kalkulationen nebeneinander, Unterschiede markiert
  report   TOMPRENA.DRK, TOMPRENA.TXT und TOMPRENA.PDF wie mit F8
  graph    eine Grafik wie mit F3 oder F7 als PNG-Datei
  grid     ein Ergebnis über Werten zweier Eingaben, als Tabelle oder Bild
  import   Kalkulationsdateien aus einer Tabelle von table

"zelvora BEFEHL --help" beschreibt einen Befehl.

Exit-Status: 0 erledigt; 1 eine Datei war fehlerhaft oder nicht lesbar, oder
kein Terminal; 2 falscher Aufruf.
)";

constexpr const char* kProgramEn =
    R"(usage: zelvora                 starts the calculation in the terminal
       zelvora COMMAND ...    works on calculation files without a screen
       zelvora -h | --help    shows this help
       zelvora -V | --version shows the version

ZELVORA calculates one book title: price, print run, discounts, production,
royalties and other costs go in; revenue, contribution margin, profit, margins
and ten break-even thresholds come out, recomputed at every entry.

Start it in the folder that holds your calculation files (NAME.DAT) and the
help text TOMPRENA.HLP; the report files TOMPRENA.DRK, TOMPRENA.TXT and
TOMPRENA.PDF and the graph TOMPRENA.PNG are written there. The terminal needs
80 columns and 33 rows; over ssh, start it with "ssh -t HOST zelvora".

Keys: F1 help, F2 title, F3/F7 graphs, F4 compute, F5 save, F6 load,
F8 report, F9 per copy, F10 save and end, Tab detail items, PgUp/PgDn graph
setting. Alt-1 ... Alt-0 work as F1 ... F10.

Commands:
  table    a table of many calculations as text, CSV, TSV or JSON
  compare  calculations side by side, differences marked
  report   TOMPRENA.DRK, TOMPRENA.TXT and TOMPRENA.PDF as F8 writes them
  graph    a graph as F3 or F7 draws it, as a PNG file
  grid     one result over values of two inputs, as a table or an image
  import   calculation files from a table that table wrote

"zelvora COMMAND --help" describes a command.

Exit status: 0 done; 1 a file was bad or could not be read, or no terminal;
2 usage error.
)";

constexpr const char* kTableDe =
    R"(Aufruf: zelvora table [--csv | --tsv | --json] [--german] [--details]
                     [--set ÄNDERUNG]... [--sum] [--columns NAME,...] PFAD...

Eine Zeile je Kalkulation: Datei, Titel, die 26 Eingaben und die 26 Ergebnisse
in der Reihenfolge des Formulars, gerechnet wie im Programm nach F6. PFAD ist
eine Kalkulationsdatei oder ein Ordner (dessen Kalkulationsdateien in der
Reihenfolge der Titelauswahl). Zahlen stehen so kurz, wie es ohne Verlust geht.

  --csv       CSV nach RFC 4180 (Komma, Dezimalpunkt)
  --tsv       durch Tabulatoren getrennt
  --json      JSON: je Kalkulation Datei, Titel, Eingaben, Ergebnisse und die
              20 Einzelposten mit Nr, Bezeichnung und Wert
  --german    für deutsche Tabellenprogramme: Semikolon, Dezimalkomma, UTF-8
              mit Byte Order Mark (CSV; mit --tsv Tabulatoren und Dezimalkomma)
  --details   die 20 Einzelposten als Spalten Bezeichnung 1, Wert 1, ... (für
              zelvora import)
  --set EINGABE=WERT | EINGABE*=FAKTOR | EINGABE+=BETRAG
              ändert eine Eingabe jeder Kalkulation nach dem Laden (nach dem
              Aufsummieren der Einzelposten) und rechnet neu; die Dateien
              bleiben, wie sie sind; mehrmals möglich
  --sum       eine letzte Zeile Summe mit den Summen der Beträge und Auflagen
  --columns NAME,...
              nur diese Spalten, in dieser Reihenfolge (Namen wie bei grid)
  -h, --help  diese Hilfe
Ohne Option: eine ausgerichtete Tabelle für das Terminal.

Eine fehlerhafte Datei wird auf der Fehlerausgabe genannt, die anderen werden
ausgegeben; Exit-Status 1.

Beispiele:
  zelvora table kalkulation/
  zelvora table --german kalkulation/ > saison.csv
  zelvora table --json ROMAN.DAT SACHBUCH.DAT
  zelvora table --set Var.Herstellstückkosten*=1.08 --sum --columns Datei,Umsatz,Gewinn kalkulation/
)";

constexpr const char* kTableEn =
    R"(usage: zelvora table [--csv | --tsv | --json] [--german] [--details]
                     [--set CHANGE]... [--sum] [--columns NAME,...] PATH...

One row per calculation: file, title, the 26 inputs and the 26 results in the
form's order, computed as the program does after F6. PATH is a calculation file
or a folder (its calculation files in the order of the title list). Numbers are
written as short as they can be without loss.

  --csv       CSV as in RFC 4180 (comma, decimal point)
  --tsv       tab-separated
  --json      JSON: for each calculation Datei, Titel, Eingaben, Ergebnisse and
              the 20 detail items (Einzelposten) with Nr, Bezeichnung and Wert
  --german    for German spreadsheet programs: semicolons, decimal commas,
              UTF-8 with a byte order mark (CSV; with --tsv tabs, decimal commas)
  --details   the 20 detail items as columns Bezeichnung 1, Wert 1, ... (for
              zelvora import)
  --set INPUT=VALUE | INPUT*=FACTOR | INPUT+=AMOUNT
              changes an input of every calculation after loading (after the
              detail sums are folded in) and computes again; the files stay as
              they are; may be repeated
  --sum       a last row Summe with the sums of the amounts and copies
  --columns NAME,...
              only these columns, in this order (names as for grid)
  -h, --help  this help
Without an option: an aligned table for the terminal.

A bad file is named on standard error, the others are written; exit status 1.

Examples:
  zelvora table kalkulation/
  zelvora table --german kalkulation/ > saison.csv
  zelvora table --json ROMAN.DAT SACHBUCH.DAT
  zelvora table --set Var.Herstellstückkosten*=1.08 --sum --columns Datei,Umsatz,Gewinn kalkulation/
)";

constexpr const char* kCompareDe = R"(Aufruf: zelvora compare DATEI DATEI [DATEI...]

Die Eingaben und Ergebnisse mehrerer Kalkulationen nebeneinander, eine Spalte je
Datei mit ihrem Titel darüber, die Werte wie im Formular. Zeilen mit
unterschiedlichen Werten sind markiert: fett im Terminal, sonst mit "*". Bei
zwei Dateien zeigt eine letzte Spalte die Differenz (zweite minus erste).

  -h, --help  diese Hilfe

Beispiel:
  zelvora compare HARDCOV.DAT PAPERBCK.DAT
)";

constexpr const char* kCompareEn = R"(usage: zelvora compare FILE FILE [FILE...]

The inputs and results of several calculations side by side, one column per
file headed by its title, the values as on the form. Rows whose values differ
are marked: bold on a terminal, "*" otherwise. For two files a last column
shows the difference (second minus first).

  -h, --help  this help

Example:
  zelvora compare HARDCOV.DAT PAPERBCK.DAT
)";

constexpr const char* kReportDe = R"(Aufruf: zelvora report DATEI [--out ORDNER] [--setting 1..9]

Schreibt den Bericht TOMPRENA.DRK, seine Windows-Fassung TOMPRENA.TXT und den
Druck TOMPRENA.PDF für die Kalkulation der DATEI, wie F8 nach dem Laden (bis auf
Datum und Uhrzeit), in den ORDNER (sonst in den aktuellen Ordner).

  --out ORDNER    wohin die Dateien kommen
  --setting 1..9  die Grafikeinstellung für die Grafikseite des Drucks, sonst 1
  -h, --help      diese Hilfe

Beispiel:
  for f in kalkulation/*.DAT; do
    mkdir -p berichte/$(basename $f .DAT)
    zelvora report $f --out berichte/$(basename $f .DAT)
  done
)";

constexpr const char* kReportEn = R"(usage: zelvora report FILE [--out DIR] [--setting 1..9]

Writes the report TOMPRENA.DRK, its Windows copy TOMPRENA.TXT and the print
TOMPRENA.PDF for the calculation in FILE, as F8 does after loading it (the date
and time aside), into DIR (else into the current folder).

  --out DIR       where the files go
  --setting 1..9  the graph setting for the graph page of the print, else 1
  -h, --help      this help

Example:
  for f in kalkulation/*.DAT; do
    mkdir -p berichte/$(basename $f .DAT)
    zelvora report $f --out berichte/$(basename $f .DAT)
  done
)";

constexpr const char* kGraphDe =
    R"(Aufruf: zelvora graph DATEI --axis L|V --scale G|S [--db] [--setting 1..9]
                     --out DATEI.png

Schreibt die Grafik, die das Programm nach dem Laden der DATEI mit F7 (mit --db:
F3) und diesen Antworten zeigt, als PNG-Datei: dieselben Pixel wie TOMPRENA.PNG.
Reichen die Daten für die gewählte Grafik nicht, steht die Meldung des Programms
auf der Fehlerausgabe; Exit-Status 1.

  --axis L|V       L(adenpreis) oder V(erkaufsauflage) auf der X-Achse
  --scale G|S      G(esamtkosten) oder S(tückkosten)
  --db             die DB-Grafik (F3) statt der Grafik (F7)
  --setting 1..9   die Grafikeinstellung (Bild auf/ab), sonst 1
  --out DATEI.png  die PNG-Datei
  -h, --help       diese Hilfe

Beispiel:
  zelvora graph ROMAN.DAT --axis V --scale G --setting 4 --out roman.png
)";

constexpr const char* kGraphEn =
    R"(usage: zelvora graph FILE --axis L|V --scale G|S [--db] [--setting 1..9]
                    --out FILE.png

Writes the graph that the program shows after loading FILE and F7 (with --db:
F3) with these answers, as a PNG file: the same pixels as TOMPRENA.PNG. When the
data are not enough for the chosen graph, the program's message goes to
standard error; exit status 1.

  --axis L|V       L (retail price) or V (copies sold) on the x axis
  --scale G|S      G (totals) or S (per copy)
  --db             the contribution margin graph (F3) instead of F7's
  --setting 1..9   the graph setting (PgUp/PgDn), else 1
  --out FILE.png   the PNG file
  -h, --help       this help

Example:
  zelvora graph ROMAN.DAT --axis V --scale G --setting 4 --out roman.png
)";

}  // namespace

bool GermanLocale() {
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') continue;
    const std::string_view locale(value);
    if (locale == "C" || locale == "POSIX" || locale.rfind("C.", 0) == 0) return true;
    return locale.rfind("de", 0) == 0;
  }
  return true;
}

std::string HelpText(std::string_view command, bool german) {
  if (std::string planning = PlanningHelpText(command, german); !planning.empty()) return planning;
  if (command == "table") return german ? kTableDe : kTableEn;
  if (command == "compare") return german ? kCompareDe : kCompareEn;
  if (command == "report") return german ? kReportDe : kReportEn;
  if (command == "graph") return german ? kGraphDe : kGraphEn;
  return german ? kProgramDe : kProgramEn;
}

std::string HelpHint(std::string_view command, bool german) {
  std::string call = "zelvora ";
  if (command != "zelvora" && !command.empty()) call += std::string(command) + " ";
  return (german ? "Hilfe: " : "help: ") + call + "--help\n";
}

}  // namespace zelvora
