/*
 * Builds the German and English help from the option table: the program's page, a page for each
 * command and the hint printed after a usage error. HelpText chooses the page. A command's page
 * joins the wrapped usage line, the description, the aligned option list and the examples, so a
 * new command or option in the table appears here without a change to this code. GermanLocale
 * tells the language from the environment.
 */
#include "cli/help_texts.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "cli/internal/option_table.h"

namespace zelvora {
namespace {

// Ends with the heading of the command list, which HelpText appends directly.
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
TOMPRENA.PDF und TOMPRENA.PNG. Das Terminal braucht 80 Spalten und 24 Zeilen
(mit 33 Zeilen ist alles zugleich zu sehen); über ssh starten Sie es mit
"ssh -t RECHNER zelvora".

Tasten: F1 Hilfe, F2 Titel, F3/F7 Grafiken, F4 rechnen, F5 sichern, F6 laden,
F8 Bericht, F9 Stückrechnung, F10 sichern und beenden, Tab Einzelposten,
Bild auf/ab Grafikeinstellung. Alt-1 ... Alt-0 wirken wie F1 ... F10.

Befehle:
)";

// The line end right after the opening parenthesis makes the blank line below the command list.
constexpr const char* kProgramEndDe = R"(
"zelvora BEFEHL --help" beschreibt einen Befehl.

Exit-Status: 0 erledigt; 1 eine Datei war fehlerhaft oder nicht lesbar, oder
kein Terminal; 2 falscher Aufruf.
)";

// Has the same layout as the German text; a change to one belongs in the other too.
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
80 columns and 24 rows (33 rows show everything at once); over ssh, start it
with "ssh -t HOST zelvora".

Keys: F1 help, F2 title, F3/F7 graphs, F4 compute, F5 save, F6 load,
F8 report, F9 per copy, F10 save and end, Tab detail items, PgUp/PgDn graph
setting. Alt-1 ... Alt-0 work as F1 ... F10.

Commands:
)";

constexpr const char* kProgramEndEn = R"(
"zelvora COMMAND --help" describes a command.

Exit status: 0 done; 1 a file was bad or could not be read, or no terminal;
2 usage error.
)";

constexpr std::size_t kHelpWidth = 79;

// "[--csv | --tsv]", "--out DIR", "PATH..." as the usage line shows them.
std::string UsageWord(const OptionSpec& option, bool german) {
  // Brackets mean optional and dots repeatable. A required, repeatable positional gives "PATH...",
  // an optional, repeatable option "[--name VALUE]...".
  const std::string_view value = german ? option.valueDe : option.valueEn;
  if (option.kind == OptionKind::kPositional) {
    std::string word(value);
    if (!option.many) return option.required ? word : "[" + word + "]";
    return option.required ? word + "..." : "[" + word + "...]";
  }
  std::string word(option.name);
  if (option.kind == OptionKind::kValue) word += " " + std::string(value);
  if (option.many) return option.required ? word + "..." : "[" + word + "]...";
  return option.required ? word : "[" + word + "]";
}

// Breaks between words only, so "--out DIR" stays together; a word too long for a line is not
// split.
std::string UsageLine(const CommandSpec& spec, bool german) {
  const std::vector<std::string> words = UsageWords(spec.name, german);
  const std::string start =
      std::string(german ? "Aufruf: zelvora " : "usage: zelvora ") + std::string(spec.name);
  std::string text = start;
  std::size_t lineStart = 0;
  for (const std::string& word : words) {
    // The 1 is the blank before the word: after 70 characters a word of 8 still fits, one of 9
    // starts a new line.
    if (text.size() - lineStart + 1 + word.size() > kHelpWidth) {
      text += "\n";
      lineStart = text.size();
      // Indents by the length of the start, so that after the blank added below the words stand
      // under the first one: for "usage: zelvora grid", 19 + 1 blanks.
      text += std::string(start.size(), ' ');
    }
    text += " " + word;
  }
  return text + "\n";
}

// The options with their descriptions, the help flag last; continuation lines indented.
std::string OptionList(const CommandSpec& spec, bool german) {
  struct Row {
    std::string left;
    std::string_view text;
  };
  std::vector<Row> rows;
  for (const OptionSpec* option : OptionsOf(spec.name)) {
    // Positional arguments appear in the usage line alone.
    if (option->kind == OptionKind::kPositional) continue;
    std::string left(option->name);
    if (option->kind == OptionKind::kValue) {
      left += " " + std::string(german ? option->valueDe : option->valueEn);
    }
    rows.push_back({left, german ? option->de : option->en});
  }
  rows.push_back({"-h, --help", german ? "diese Hilfe" : "this help"});
  // A description that begins with a line end starts below its option, which then does not
  // widen the column.
  std::size_t width = 0;
  for (const Row& row : rows) {
    if (!row.text.starts_with('\n')) width = std::max(width, row.left.size());
  }
  std::string text;
  for (const Row& row : rows) {
    text += "  " + row.left;
    // Pads to the widest option plus a gap of two blanks.
    if (!row.text.starts_with('\n')) text += std::string(width + 2 - row.left.size(), ' ');
    for (const char c : row.text) {
      text += c;
      // Two blanks of margin, the column and the gap of two: with a width of 10, continuation
      // lines start after 14 blanks.
      if (c == '\n') text += std::string(width + 4, ' ');
    }
    text += "\n";
  }
  return text;
}

std::string CommandHelp(const CommandSpec& spec, bool german) {
  std::string text = UsageLine(spec, german) + "\n";
  text += german ? spec.aboutDe : spec.aboutEn;
  text += "\n" + OptionList(spec, german);
  const std::string_view after = german ? spec.afterDe : spec.afterEn;
  if (!after.empty()) text += std::string(after) + "\n";
  // Without a closing text this makes the blank line between the options and the examples.
  if (after.empty()) text += "\n";
  if (german) {
    text += spec.oneExample ? "Beispiel:\n" : "Beispiele:\n";
  } else {
    text += spec.oneExample ? "Example:\n" : "Examples:\n";
  }
  return text + std::string(spec.examples);
}

}  // namespace

// Gives one word for each option or for each group of alternatives.
std::vector<std::string> UsageWords(std::string_view command, bool german) {
  std::vector<std::string> words;
  int openGroup = 0;
  for (const OptionSpec* option : OptionsOf(command)) {
    // Group 0 stands alone. Members of a group must follow one another in the table, or a second
    // pair of brackets opens. The insertion goes before the last character, so the group's first
    // option must end in "]": "[--csv]" becomes "[--csv | --tsv]".
    if (option->group > 0 && option->group == openGroup) {
      // One more alternative inside the brackets of its group.
      words.back().insert(words.back().size() - 1, " | " + std::string(option->name));
      continue;
    }
    openGroup = option->group;
    words.push_back(UsageWord(*option, german));
  }
  return words;
}

// The first variable that is set and not empty decides, in the order POSIX gives them. German is
// the default: it also holds for "C", "POSIX", "C.UTF-8" and when none is set. "de_AT.UTF-8" gives
// German, "en_US.UTF-8" English.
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

// A name that is not in the command table, also an empty one, gets the program's page.
std::string HelpText(std::string_view command, bool german) {
  for (const CommandSpec& spec : Commands()) {
    if (spec.name == command) return CommandHelp(spec, german);
  }
  std::string text = german ? kProgramDe : kProgramEn;
  std::size_t width = 0;
  // The longest name sets the column in which the summaries start, two blanks behind it.
  for (const CommandSpec& spec : Commands()) width = std::max(width, spec.name.size());
  for (const CommandSpec& spec : Commands()) {
    text += "  " + std::string(spec.name) + std::string(width + 2 - spec.name.size(), ' ');
    text += german ? spec.summaryDe : spec.summaryEn;
    text += "\n";
  }
  return text + (german ? kProgramEndDe : kProgramEndEn);
}

// "grid" gives "help: zelvora grid --help"; "zelvora" or an empty name points to the program's own
// help.
std::string HelpHint(std::string_view command, bool german) {
  std::string call = "zelvora ";
  if (command != "zelvora" && !command.empty()) call += std::string(command) + " ";
  return (german ? "Hilfe: " : "help: ") + call + "--help\n";
}

}  // namespace zelvora
