/*
 * Holds the help of two commands as finished text in German and English and picks one by command
 * name and language. The constants are raw string literals, so line breaks, indentation and
 * quotation marks reach the reader just as they stand here. Nothing is built from the option
 * handling, so a change to an option, a limit or a default has to be carried into both languages
 * by hand.
 */
#include "cli/planning_help.h"

namespace zelvora {
namespace {

// The text starts directly after the opening parenthesis, which keeps a blank line from being
// printed first, and its last line break belongs to it. Parentheses and quotation marks may be
// used freely as long as a closing parenthesis is never followed at once by a quotation mark: that
// pair ends the literal.
constexpr const char* kGridDe =
    R"(Aufruf: zelvora grid DATEI --rows EINGABE=VON..BIS/SCHRITT
                    --cols EINGABE=VON..BIS/SCHRITT [--show ERGEBNIS]
                    [--csv | --tsv | --json] [--german] [--png BILD.png]

Ein Ergebnis der Kalkulation in DATEI für jede Kombination zweier Eingaben: jede
Zelle ist die Kalkulation mit diesen beiden Werten, eingetippt wie im Formular
und gerechnet wie dort. Eine EINGABE oder ein ERGEBNIS heißt wie die Spalte der
Tabelle (Groß- und Kleinschreibung, Punkte und Leerzeichen zählen nicht, ein
eindeutiger Anfang genügt: Ladenpreis, Verkaufsaufl, Gewinn) oder nach seiner
Nummer im Formular (I0 bis I25, R0 bis R25). Werte, die das Formular nicht
annimmt, werden abgelehnt; höchstens 200 × 200 Zellen.

  --rows EINGABE=VON..BIS/SCHRITT  die Werte der Zeilen
  --cols EINGABE=VON..BIS/SCHRITT  die Werte der Spalten
  --show ERGEBNIS  das Ergebnis in den Zellen, sonst Gewinn
  --csv            CSV nach RFC 4180 (Komma, Dezimalpunkt)
  --tsv            durch Tabulatoren getrennt
  --json           JSON mit den Werten der Zeilen, der Spalten und der Zellen
  --german         Semikolon, Dezimalkomma, UTF-8 mit Byte Order Mark
  --png BILD.png   eine Wärmekarte in den 16 Farben des Programms statt Text
  -h, --help       diese Hilfe
Ohne Option: eine ausgerichtete Tabelle; im Terminal Verluste rot, Gewinne grün
und die erste Zelle mit Gewinn jeder Zeile fett (ohne Farben, oder mit NO_COLOR,
steht dort ein "*").

Beispiel:
  zelvora grid ROMAN.DAT --rows Verkaufsauflage=1000..5000/500 --cols Ladenpreis=14..24/2
)";

// Counterpart of kGridDe with the same options in the same order. Option names and column names
// such as Ladenpreis stay untranslated because they are what the user types; placeholders such as
// FILE and INPUT are translated. The example spans 1000 to 5000 in steps of 500 and 14 to 24 in
// steps of 2, which with both ends counted is 9 rows by 6 columns, 54 cells.
constexpr const char* kGridEn =
    R"(usage: zelvora grid FILE --rows INPUT=FROM..TO/STEP
                    --cols INPUT=FROM..TO/STEP [--show RESULT]
                    [--csv | --tsv | --json] [--german] [--png IMAGE.png]

One result of the calculation in FILE for every combination of two inputs: each
cell is the calculation with those two values typed as on the form and computed
as there. An INPUT or RESULT is named as the table's column (case, dots and
blanks ignored, a unique beginning is enough: Ladenpreis, Verkaufsaufl, Gewinn)
or by its number on the form (I0 to I25, R0 to R25). Values the form would not
admit are refused; at most 200 × 200 cells.

  --rows INPUT=FROM..TO/STEP  the values of the rows
  --cols INPUT=FROM..TO/STEP  the values of the columns
  --show RESULT    the result in the cells, else Gewinn
  --csv            CSV as in RFC 4180 (comma, decimal point)
  --tsv            tab-separated
  --json           JSON with the values of the rows, the columns and the cells
  --german         semicolons, decimal commas, UTF-8 with a byte order mark
  --png IMAGE.png  a heat map in the program's 16 colours instead of text
  -h, --help       this help
Without an option: an aligned table; on a terminal losses red, gains green and
the first profitable cell of each row bold (without colours, or with NO_COLOR,
that cell ends with "*").

Example:
  zelvora grid ROMAN.DAT --rows Verkaufsauflage=1000..5000/500 --cols Ladenpreis=14..24/2
)";

// The quoted table command and the column name Datei must match what the table output uses, since
// the text promises that such a table can be read back.
constexpr const char* kImportDe = R"(Aufruf: zelvora import TABELLE --out ORDNER [--force]

Der Weg zurück aus dem Tabellenprogramm: liest eine Tabelle, wie sie
"zelvora table --csv --details" (auch --tsv, --german, --json) schreibt und ein
Tabellenprogramm wieder speichert (mit oder ohne Anführungszeichen, CR LF oder
LF, mit oder ohne Byte Order Mark), und schreibt je Zeile eine Kalkulationsdatei
NAME.DAT in den ORDNER: der Name aus der Spalte Datei, Titel, Eingaben und
Einzelposten aus ihren Spalten; Ergebnisse werden nicht gelesen. Ohne die
Spalten der Einzelposten gelten deren Vorgaben. TABELLE - liest die
Standardeingabe. Jeder Wert muss der Eingaberegel genügen; eine fehlerhafte
Zeile wird mit Zeile, Spalte und Grund genannt und nicht geschrieben
(Exit-Status 1). Jede Datei wird wie mit F5 ganz oder gar nicht geschrieben.

  --out ORDNER  wohin die Dateien kommen (wird angelegt, wenn es ihn nicht gibt)
  --force       vorhandene Dateien ersetzen (sonst bleiben sie, Exit-Status 1)
  -h, --help    diese Hilfe

Beispiel:
  zelvora table --csv --details kalkulation/ | zelvora import - --out kopie/
)";

// RunImportCommand reads what is named here: --out, --force and the operand TABLE, whose key stays
// TABLE even though the German text calls it TABELLE.
constexpr const char* kImportEn = R"(usage: zelvora import TABLE --out DIR [--force]

The way back from a spreadsheet: reads a table as "zelvora table --csv
--details" (also --tsv, --german, --json) writes it and a spreadsheet saves it
again (quoted or not, CR LF or LF, with or without a byte order mark), and
writes one calculation file NAME.DAT per row into DIR: the name from the column
Datei, title, inputs and detail items from their columns; results are not read.
Without the detail columns their defaults apply. TABLE - reads standard input.
Every value must pass the entry rule; a bad row is named with its line, column
and reason and not written (exit status 1). Each file is written whole or not at
all, as F5 writes it.

  --out DIR   where the files go (made when it does not exist)
  --force     replace existing files (else they stay, exit status 1)
  -h, --help  this help

Example:
  zelvora table --csv --details kalkulation/ | zelvora import - --out kopie/
)";

}  // namespace

// The match is exact, so "Grid" finds nothing. Each conditional chooses between two pointers to
// constants, and the std::string made from the chosen one is a copy the caller owns.
std::string PlanningHelpText(std::string_view command, bool german) {
  if (command == "grid") return german ? kGridDe : kGridEn;
  if (command == "import") return german ? kImportDe : kImportEn;
  return "";
}

}  // namespace zelvora
