// The sensitivity as text: an aligned table with a bar per input for the terminal (the input, its
// value and the two results), or CSV, TSV,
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

// The aligned table fits its bars into 80 columns: the longest bar has what is left on each side
// of the base, at least 4 and at most 20 characters.
inline constexpr int kSensitivityLineWidth = 80;
inline constexpr int kSensitivityBarMin = 4;
inline constexpr int kSensitivityBarMax = 20;

// options.format and options.german as for the table; the other options are not used.
std::string FormatSensitivity(const Sensitivity& s, const TableOptions& options);

}  // namespace zelvora
