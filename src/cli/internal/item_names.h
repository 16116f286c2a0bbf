// Inputs, results and table columns named on the command line: by the column name the table
// gives them (case, dots and blanks ignored, a unique beginning is enough: "Ladenpreis",
// "verkaufsaufl", "Var.Herstellstückkosten") or, for inputs and results, by their number in the
// form ("I0", "R10").
#pragma once

#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace zelvora {

// The index of the name in names, or the German message (UTF-8) why it names none or several.
// what says what was looked for ("Eingabe", "Ergebnis", "Spalte").
struct NameMatch {
  int index = -1;
  std::string failure;
};
NameMatch MatchName(std::string_view name, const std::vector<std::string>& names,
                    std::string_view what);

// An input (0..25) or a result (0..25) by its column name or "I<n>" / "R<n>".
NameMatch InputNamed(std::string_view name);
NameMatch ResultNamed(std::string_view name);

// A column of the table with its detail columns (an index into ColumnNamesWithDetails): by its
// name, or an input or result by its number.
NameMatch ColumnNamed(std::string_view name);

// The column names of the inputs and the results (UTF-8), as the table heads them.
const std::vector<std::string>& InputColumnNames();
const std::vector<std::string>& ResultColumnNames();

}  // namespace zelvora
