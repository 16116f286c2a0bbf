#include "cli/internal/import_table.h"

#include <array>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>

#include "base/cp437.h"
#include "base/message_text.h"
#include "cli/internal/delimited_text.h"
#include "cli/internal/item_names.h"
#include "cli/internal/table_columns.h"
#include "cli/internal/table_details.h"
#include "cli/internal/typed_values.h"
#include "files/calc_file_names.h"

namespace zelvora {
namespace {

using Json = nlohmann::json;

// What a column of the table holds.
struct Column {
  enum class Kind { kIgnored, kFile, kTitle, kInput, kDetailLabel, kDetailValue };
  Kind kind = Kind::kIgnored;
  int index = 0;  // the input, or the detail item from 1
};

// Where each column stands in a row: the position of the cell of a kind and index, or -1.
struct ColumnPlaces {
  std::array<std::array<int, kInputCount + 1>, 6> at;
  ColumnPlaces() {
    for (auto& kind : at) kind.fill(-1);
  }
  int& operator()(Column c) {
    return at[static_cast<std::size_t>(c.kind)][static_cast<std::size_t>(c.index)];
  }
  int operator()(Column::Kind kind, int index) const {
    return at[static_cast<std::size_t>(kind)][static_cast<std::size_t>(index)];
  }
};

// A cell's problem, to be named with its place.
struct CellError {
  std::string reason;
};

// A text cell without the "'" that "table" puts before a text a spreadsheet would take for a
// formula (and before a text that begins with "'").
std::string_view WithoutFormulaGuard(std::string_view cell) {
  if (cell.size() >= 2 && cell[0] == '\'' &&
      std::string_view("=+-@\t\r'").find(cell[1]) != std::string_view::npos) {
    cell.remove_prefix(1);
  }
  return cell;
}

// UTF-8 as code page 437, or nothing when a character has no place there.
std::optional<std::string> StrictCp437(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  std::size_t pos = 0;
  while (pos < utf8.size()) {
    const char ascii = utf8[pos];
    if (ascii >= 0x20 && ascii < 0x7F) {
      out += ascii;
      ++pos;
      continue;
    }
    const std::size_t start = pos;
    const char32_t c = DecodeUtf8(utf8, pos);
    const std::optional<unsigned char> b = UnicodeToCp437(c);
    if (!b || (c == 0xFFFD && utf8.substr(start, pos - start) != "\xEF\xBF\xBD")) {
      return std::nullopt;
    }
    out += static_cast<char>(*b);
  }
  return out;
}

// A cell's text in a message, its control characters escaped.
std::string Quoted(std::string_view text) {
  return "\"" + MessageText(text) + "\"";
}

// A text of at most width characters, padded with blanks to it.
std::string FixedText(std::string_view utf8, std::size_t width, const char* what) {
  const std::optional<std::string> text = StrictCp437(utf8);
  if (!text)
    throw CellError{std::string(what) + " " + Quoted(utf8) +
                    " hat Zeichen außerhalb von Codepage 437"};
  if (text->size() > width) {
    throw CellError{std::string(what) + " hat " + std::to_string(text->size()) +
                    " Zeichen, höchstens " + std::to_string(width) + " sind möglich"};
  }
  std::string padded = *text;
  padded.resize(width, ' ');
  return padded;
}

double Value(std::string_view cell) {
  std::string_view trimmed = cell;
  while (!trimmed.empty() && trimmed.front() == ' ') trimmed.remove_prefix(1);
  if (trimmed.empty()) return 0;
  const std::optional<double> v = ParseNumber(cell);
  if (!v) throw CellError{Quoted(cell) + " ist keine Zahl"};
  if (const std::string refusal = EntryRuleRefusal(*v); !refusal.empty()) {
    throw CellError{Quoted(cell) + " wird nicht angenommen (" + refusal + ")"};
  }
  return *v;
}

// The base name a file cell names: its last path part, which must fit NAME.DAT.
std::string BaseName(std::string_view cell) {
  const std::size_t slash = cell.find_last_of("/\\");
  const std::string_view name = slash == std::string_view::npos ? cell : cell.substr(slash + 1);
  const std::optional<std::string> base = CalculationBaseName(name);
  if (!base || !IsLegalNameText(*base)) {
    throw CellError{Quoted(cell) + " ist kein Name einer Kalkulationsdatei (NAME.DAT)"};
  }
  return *base;
}

Column ColumnOfName(const std::string& name) {
  const std::vector<std::string>& names = ColumnNamesWithDetails();
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (names[i] != name) continue;
    const int c = static_cast<int>(i);
    if (c == 0) return {Column::Kind::kFile, 0};
    if (c == 1) return {Column::Kind::kTitle, 0};
    if (c < 2 + kInputCount) return {Column::Kind::kInput, c - 2};
    if (c < kTableColumnCount) return {};
    const int d = c - kTableColumnCount;
    return {d % 2 == 0 ? Column::Kind::kDetailLabel : Column::Kind::kDetailValue, d / 2 + 1};
  }
  return {};
}

// A new calculation, the start of every row: assigned over the row of the line before, whose
// strings keep their storage, so that a table of many rows costs no allocation per label.
const Calculation& BlankCalculation() {
  static const Calculation blank = NewCalculation();
  return blank;
}

// Fills row from its cells: cell(kind, index) gives the cell or nullptr when the table has no
// such column; the text cells of CSV and TSV are guarded. Throws CellError naming the column.
template <typename CellOf>
void FillRow(const CellOf& cell, bool guarded, ImportedRow& row) {
  const auto text = [guarded](const std::string& c) {
    return guarded ? WithoutFormulaGuard(c) : std::string_view(c);
  };
  row.calc = BlankCalculation();
  // Runs step; a CellError it throws is named with its column, which column() gives (built
  // only then: a table of many rows would otherwise build every column name for every row).
  const auto take = [&](const auto& column, auto&& step) {
    try {
      step();
    } catch (const CellError& e) {
      throw CellError{"Spalte " + std::string(column()) + ": " + e.reason};
    }
  };
  const auto fixed = [](const char* name) { return [name] { return std::string(name); }; };
  const std::string* file = cell(Column::Kind::kFile, 0);
  take(fixed("Datei"), [&] { row.base = BaseName(file ? text(*file) : ""); });
  if (const std::string* title = cell(Column::Kind::kTitle, 0)) {
    take(fixed("Titel"),
         [&] { row.calc.TitleLine = FixedText(text(*title), kTitleWidth, "Der Titel"); });
  }
  for (int i = 0; i < kInputCount; ++i) {
    if (const std::string* v = cell(Column::Kind::kInput, i)) {
      take([i] { return InputColumnNames()[static_cast<std::size_t>(i)]; },
           [&] { row.calc.InputItems[i].value = Value(*v); });
    }
  }
  for (int k = 1; k <= kDetailCount; ++k) {
    if (const std::string* label = cell(Column::Kind::kDetailLabel, k)) {
      take([k] { return "Bezeichnung " + std::to_string(k); },
           [&] {
             row.calc.DetailItems[k].label =
                 FixedText(text(*label), kDetailLabelWidth, "Die Bezeichnung");
           });
    }
    if (const std::string* v = cell(Column::Kind::kDetailValue, k)) {
      take([k] { return "Wert " + std::to_string(k); },
           [&] { row.calc.DetailItems[k].value = Value(*v); });
    }
  }
}

ImportedTable FromDelimited(std::string_view text, const std::function<void(ImportedRow&)>& take) {
  ImportedTable table;
  ColumnPlaces places;
  ImportedRow row;  // filled anew for every line
  bool header = true;
  bool hasFile = true;
  ForEachRecord(text, DetectSeparator(text), [&](const DelimitedRecord& record) {
    if (header) {
      header = false;
      for (std::size_t c = 0; c < record.fields.size(); ++c) {
        const Column column = ColumnOfName(record.fields[c]);
        if (column.kind != Column::Kind::kIgnored && places(column) < 0)
          places(column) = static_cast<int>(c);
      }
      if (places(Column::Kind::kFile, 0) < 0) {
        hasFile = false;
        table.failures.push_back("Zeile " + std::to_string(record.line) +
                                 ": die Kopfzeile hat keine Spalte Datei");
      }
      return;
    }
    if (!hasFile) return;
    const auto cell = [&](Column::Kind kind, int index) -> const std::string* {
      static const std::string empty;
      const int c = places(kind, index);
      if (c < 0) return nullptr;
      return static_cast<std::size_t>(c) < record.fields.size()
                 ? &record.fields[static_cast<std::size_t>(c)]
                 : &empty;
    };
    if (const std::string* file = cell(Column::Kind::kFile, 0); file && *file == "Summe") return;
    try {
      FillRow(cell, true, row);
      row.line = record.line;
      take(row);
    } catch (const CellError& e) {
      table.failures.push_back("Zeile " + std::to_string(record.line) + ", " + e.reason);
    }
  });
  if (header) table.failures.push_back("die Tabelle ist leer");
  return table;
}

ImportedTable FromJson(std::string_view text, const std::function<void(ImportedRow&)>& take) {
  ImportedTable table;
  table.json = true;
  Json array;
  try {
    array = Json::parse(text);
  } catch (const Json::exception&) {
    table.failures.push_back("die Tabelle ist kein gültiges JSON");
    return table;
  }
  if (!array.is_array()) {
    table.failures.push_back("die JSON-Tabelle ist kein Array von Kalkulationen");
    return table;
  }
  std::size_t entry = 0;
  ImportedRow row;  // filled anew for every entry
  for (const Json& object : array) {
    ++entry;
    if (object.is_object() && object.contains("Summe")) continue;
    // Each value as the text a delimited table would hold, so that both forms share one path.
    std::vector<std::string> held;
    held.reserve(2 + kInputCount + 2 * kDetailCount);
    ColumnPlaces places;
    const auto hold = [&](Column column, const Json& v) {
      if (v.is_string()) {
        held.push_back(v.get<std::string>());
      } else if (v.is_number_integer()) {
        held.push_back(v.dump());  // every digit as given, also beyond a double's 17
      } else if (v.is_number()) {
        held.push_back(ShortestNumber(v.get<double>()));
      } else {
        held.push_back("?" + v.dump());
      }
      places(column) = static_cast<int>(held.size() - 1);
    };
    try {
      if (!object.is_object()) throw CellError{"keine Kalkulation (kein JSON-Objekt)"};
      if (object.contains("Datei")) hold({Column::Kind::kFile, 0}, object["Datei"]);
      if (object.contains("Titel")) hold({Column::Kind::kTitle, 0}, object["Titel"]);
      if (object.contains("Eingaben") && object["Eingaben"].is_object()) {
        for (const auto& [name, v] : object["Eingaben"].items()) {
          const Column c = ColumnOfName(name);
          if (c.kind == Column::Kind::kInput) hold(c, v);
        }
      }
      if (object.contains("Einzelposten") && object["Einzelposten"].is_array()) {
        for (const Json& item : object["Einzelposten"]) {
          if (!item.is_object() || !item.contains("Nr") || !item["Nr"].is_number_integer()) {
            throw CellError{"Einzelposten ohne Nr"};
          }
          // Compared at the width JSON read it with, and named as given: 999999999999 is no
          // item (an int would have made it -727379969).
          const Json& nr = item["Nr"];
          constexpr auto kLast = static_cast<std::uint64_t>(kDetailCount);
          const bool known =
              nr.is_number_unsigned()
                  ? nr.get<std::uint64_t>() >= 1 && nr.get<std::uint64_t>() <= kLast
                  : nr.get<std::int64_t>() >= 1 && nr.get<std::int64_t>() <= kDetailCount;
          if (!known) throw CellError{"Einzelposten Nr " + nr.dump() + " gibt es nicht"};
          const int k = static_cast<int>(nr.get<std::int64_t>());
          if (item.contains("Bezeichnung"))
            hold({Column::Kind::kDetailLabel, k}, item["Bezeichnung"]);
          if (item.contains("Wert")) hold({Column::Kind::kDetailValue, k}, item["Wert"]);
        }
      }
      const auto cell = [&](Column::Kind kind, int index) -> const std::string* {
        const int at = places(kind, index);
        return at < 0 ? nullptr : &held[static_cast<std::size_t>(at)];
      };
      FillRow(cell, false, row);
      row.line = entry;
      take(row);
    } catch (const CellError& e) {
      table.failures.push_back("Eintrag " + std::to_string(entry) + ", " + e.reason);
    }
  }
  return table;
}

}  // namespace

ImportedTable ImportTable(std::string_view text, const std::function<void(ImportedRow&)>& take) {
  text = WithoutByteOrderMark(text);
  const std::size_t first = text.find_first_not_of(" \t\r\n");
  if (first != std::string_view::npos && text[first] == '[') return FromJson(text, take);
  return FromDelimited(text, take);
}

}  // namespace zelvora
