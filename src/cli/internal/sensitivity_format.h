// The sensitivity as text: an aligned table with a bar per input for the terminal, or CSV, TSV,
// the German spreadsheet form and JSON with the columns Eingabe, Wert, Wert minus, Wert plus,
// Ergebnis minus and Ergebnis plus; a side the entry rule would not keep stays empty (null).
#pragma once

#include <string>

#include "cli/internal/sensitivity.h"
#include "cli/internal/table_format.h"

namespace zelvora {

// The column names, in their order.
inline constexpr const char* kSensitivityColumns[] = {
    "Eingabe", "Wert", "Wert minus", "Wert plus", "Ergebnis minus", "Ergebnis plus"};

// How many characters the longest bar has on each side of the base.
inline constexpr int kSensitivityBarWidth = 12;

// options.format and options.german as for the table; the other options are not used.
std::string FormatSensitivity(const Sensitivity& s, const TableOptions& options);

}  // namespace zelvora
