/*
 * Splits a table that comes in pieces into rows, fills a Calculation from each and hands it on, or
 * refuses the row with a message. State::Decide collects the beginning until it shows the form;
 * after that the pieces go to a DelimitedStream, which calls Record, or to JsonEntries, which
 * calls Entry. Both fill their rows through State::Row, where a RowError thrown during the filling
 * becomes the refusal. The row, its given numbers and its notes are storage shared by all rows, so
 * the receiver must be done with a row when it returns. Finish must follow the last Feed: it
 * settles a table too short to decide earlier.
 */
#include "cli/internal/import_reader.h"

#include <array>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>

#include "base/cp437.h"
#include "base/message_text.h"
#include "cli/internal/cell_text.h"
#include "cli/internal/delimited_stream.h"
#include "cli/internal/delimited_text.h"
#include "cli/internal/item_names.h"
#include "cli/internal/spreadsheet_number.h"
#include "cli/internal/table_columns.h"
#include "cli/internal/table_details.h"
#include "cli/internal/table_header.h"
#include "cli/internal/typed_values.h"
#include "files/calc_file_names.h"

namespace zelvora {
// The parts of the reader, apart from the names of the other files.
namespace import_reading {

using Json = nlohmann::json;

// Why a row is refused: the column it is about (none for the row as a whole) and the reason.
struct RowError {
  std::string column;
  std::string reason;
};

std::string Quoted(std::string_view text) {
  return "\"" + MessageText(text) + "\"";
}

// A text cell without the "'" that "table" puts before a text a spreadsheet would take for a
// formula (and before a text that begins with "'").
std::string_view WithoutFormulaGuard(std::string_view cell) {
  // The quote goes only before a character of this set: "'=1+1" gives "=1+1" and "''a" gives "'a",
  // while "'abc" and a lone "'" stay as they are.
  if (cell.size() >= 2 && cell[0] == '\'' &&
      std::string_view("=+-@\t\r'").find(cell[1]) != std::string_view::npos) {
    cell.remove_prefix(1);
  }
  return cell;
}

// Runs step; a RowError without a column it throws is named with column.
template <typename Step>
void InColumn(const std::string& column, Step&& step) {
  try {
    step();
  } catch (RowError& e) {
    // The innermost column wins. The error is caught by reference, so the rethrow passes on the
    // same object with the column filled in.
    if (e.column.empty()) e.column = column;
    throw;
  }
}

// A text of at most width characters, padded with blanks to it; note tells of characters taken
// in their close form.
std::string FixedText(std::string_view utf8, std::size_t width, const char* what,
                      std::string& note) {
  // Codepage 437 has one byte a character, so the size checked below counts characters and not
  // UTF-8 bytes: "Maß" counts 3, not 4.
  const std::optional<Cp437Cell> cell = CellAsCp437(utf8);
  if (!cell)
    throw RowError{
        "", std::string(what) + " " + Quoted(utf8) + " hat Zeichen außerhalb von Codepage 437"};
  if (cell->text.size() > width) {
    throw RowError{"", std::string(what) + " hat " + std::to_string(cell->text.size()) +
                           " Zeichen, höchstens " + std::to_string(width) + " sind möglich"};
  }
  if (cell->changed) {
    note = std::string(what) + " " + Quoted(utf8) + " wird als " + Quoted(ToUtf8(cell->text)) +
           " übernommen";
  }
  std::string padded = cell->text;
  padded.resize(width, ' ');
  return padded;
}

// Throws without a column, so callers run it inside InColumn, which adds the name.
void CheckEntryRule(double v, std::string_view given) {
  if (const std::string refusal = EntryRuleRefusal(v); !refusal.empty()) {
    throw RowError{"", Quoted(given) + " wird nicht angenommen (" + refusal + ")"};
  }
}

// The base name a file cell names (its last path part, which must fit NAME.DAT) and that part.
void ReadFileName(std::string_view cell, ImportedRow& row) {
  // Either slash ends a folder part: "a/b\C.DAT" gives "C.DAT". The folders are dropped, so the
  // cell gives only a name and the receiver of the row chooses the folder.
  const std::size_t slash = cell.find_last_of("/\\");
  const std::string_view name = slash == std::string_view::npos ? cell : cell.substr(slash + 1);
  const std::optional<std::string> base = CalculationBaseName(name);
  if (!base || !IsLegalNameText(*base)) {
    throw RowError{"Datei", Quoted(cell) + " ist kein Name einer Kalkulationsdatei (NAME.DAT)"};
  }
  // The row is changed only after the name has passed. base is what the import compares names by;
  // fileName keeps the spelling of the table for a new file.
  row.base = *base;
  row.fileName = name;
}

// The detail columns follow the fixed ones in pairs of label and value, with k counting from 1:
// item 1 has the offsets 0 and 1 behind kTableColumnCount, item 2 has 2 and 3.
const std::string& DetailLabelColumn(int k) {
  return ColumnNamesWithDetails()[static_cast<std::size_t>(kTableColumnCount + 2 * (k - 1))];
}
const std::string& DetailValueColumn(int k) {
  return ColumnNamesWithDetails()[static_cast<std::size_t>(kTableColumnCount + 2 * (k - 1) + 1)];
}

// What a row's numbers were given as, for the check of the summed inputs.
struct GivenNumbers {
  // Indexed like DetailItems from 1; element 0 belongs to no item.
  std::array<std::string, kDetailCount + 1> detailPlain;  // plain decimal texts
  std::array<std::string, kInputCount> inputText;         // the cells as given
  std::array<bool, kInputCount> inputGiven{};             // a value, not an empty cell
  // inputText may keep cells of the row before: it is read only where inputGiven is set, and the
  // filling that sets the flag writes the text too. An item the row does not give counts as "0" in
  // the decimal sum.
  void Clear() {
    for (std::string& p : detailPlain) p = "0";
    inputGiven.fill(false);
  }
};

// An input whose detail items hold amounts is their sum: another value is refused with both.
// An input equal to the sum in decimal arithmetic ("3.30" for 2.40 + 0.90) is the sum the form
// adds up on every load.
void CheckSummedInputs(Calculation& calc, const GivenNumbers& given, DecimalMark mark) {
  // The input that each group of five items adds up to: items 1 to 5 go to input 6, 6 to 10 to
  // input 7, 11 to 15 to input 18 and 16 to 20 to input 19.
  constexpr int kTargets[4] = {6, 7, 18, 19};
  for (int group = 0; group < 4; ++group) {
    double sum = 0;  // added as the form adds the group
    for (int i = group * 5 + 1; i <= group * 5 + 5; ++i) sum += calc.DetailItems[i].value;
    // A group that adds up to nothing leaves its input as given, so an amount without detail items
    // is kept.
    if (!(sum > 0)) continue;
    const auto target = static_cast<std::size_t>(kTargets[group]);
    double& input = calc.InputItems[target].value;
    if (given.inputGiven[target] && input != sum) {
      // The doubles may differ by binary rounding alone, so the decimal sum of the texts has the
      // last word. The range is half open: for group 1 it covers items 6 to 10.
      const auto first = given.detailPlain.begin() + group * 5 + 1;
      const std::optional<double> exact = SumOfPlainNumbers({first, first + 5});
      if (!exact || *exact != input) {
        throw RowError{InputColumnNames()[target],
                       Quoted(given.inputText[target]) + " weicht von der Summe der " +
                           "Einzelposten (" + NumberInForm(exact ? *exact : sum, mark) + ") ab"};
      }
    }
    // This also fills an input that was left empty, and replaces one that matched only in decimal
    // arithmetic by the double sum itself.
    input = sum;
  }
}

// The start of every row: assigned over the row before, whose strings keep their storage.
const Calculation& BlankCalculation() {
  // Built once, on the first call; the rows copy from it, so it must stay unchanged.
  static const Calculation blank = NewCalculation();
  return blank;
}

// --- CSV, TSV and the German form -----------------------------------------------------------

struct DelimitedTable {
  TableHeader header;
  DecimalMark mark = DecimalMark::kPoint;
  // With -1 there is no such column, and Record then does not look for a sum row.
  int fileAt = -1;  // the header cell of the file column
};

// Needs as many fields as the header has columns, which Record checks before; the loop indexes the
// fields without a test. The first bad cell ends the row by a RowError.
void FillDelimitedRow(const DelimitedTable& table, const StreamRecord& record, ImportedRow& row,
                      GivenNumbers& given, std::vector<std::string>& notes) {
  row.calc = BlankCalculation();
  given.Clear();
  // Reads a number cell; whether it held a value, not only blanks.
  const auto number = [&](const std::string& cell, const std::string& column, double& into,
                          std::string* plain) {
    bool value = false;
    InColumn(column, [&] {
      const SpreadsheetNumber n = ReadSpreadsheetNumber(cell, table.mark);
      if (!n.failure.empty()) throw RowError{"", n.failure};
      CheckEntryRule(n.value, cell);
      // Minus zero compares equal to 0 and becomes plain zero here, so that no "-0" gets into the
      // calculation.
      into = n.value == 0 ? 0 : n.value;
      if (plain) *plain = n.plain;
      // An empty cell reads as a number without failure but does not count as given, so
      // CheckSummedInputs may fill that input without a refusal.
      value = !n.empty;
    });
    return value;
  };
  std::string note;
  // Files the note under its column and empties it for the next cell, because FixedText leaves
  // note alone when it changed no character.
  const auto noted = [&](const std::string& column) {
    if (note.empty()) return;
    notes.push_back("Spalte " + column + ": " + note);
    note.clear();
  };
  for (std::size_t c = 0; c < table.header.columns.size(); ++c) {
    const ImportColumn column = table.header.columns[c];
    const std::string& cell = record.fields[c];
    // Means something only for the kinds that have an index; the ignored, result, file and title
    // cases do not use it.
    const auto at = static_cast<std::size_t>(column.index);
    switch (column.kind) {
      case ImportColumn::Kind::kIgnored:
      // Result cells are passed over unread, so a changed result has no effect on the row.
      case ImportColumn::Kind::kResult: break;
      case ImportColumn::Kind::kFile: ReadFileName(WithoutFormulaGuard(cell), row); break;
      case ImportColumn::Kind::kTitle:
        InColumn("Titel", [&] {
          row.calc.TitleLine = FixedText(WithoutFormulaGuard(cell), kTitleWidth, "Der Titel", note);
        });
        noted("Titel");
        break;
      case ImportColumn::Kind::kInput:
        given.inputGiven[at] =
            number(cell, InputColumnNames()[at], row.calc.InputItems[at].value, nullptr);
        // Kept as written in the table, because a refusal of a wrong sum quotes it.
        given.inputText[at] = cell;
        break;
      case ImportColumn::Kind::kDetailLabel:
        InColumn(DetailLabelColumn(column.index), [&] {
          row.calc.DetailItems[at].label =
              FixedText(WithoutFormulaGuard(cell), kDetailLabelWidth, "Die Bezeichnung", note);
        });
        noted(DetailLabelColumn(column.index));
        break;
      case ImportColumn::Kind::kDetailValue:
        number(cell, DetailValueColumn(column.index), row.calc.DetailItems[at].value,
               &given.detailPlain[at]);
        break;
    }
  }
  // Must come after the loop: the columns may stand in any order, so only now are all items and
  // inputs known.
  CheckSummedInputs(row.calc, given, table.mark);
}

// --- JSON -----------------------------------------------------------------------------------

// A JSON value as a number of the table, or refused naming what it is.
double JsonNumber(const Json& v, std::string& plain) {
  if (!v.is_number()) throw RowError{"", v.dump() + " ist keine Zahl"};
  const double value = v.get<double>();
  // An integer named with every digit as given, also beyond a double's 17.
  plain = v.is_number_integer() ? v.dump() : ShortestNumber(value);
  CheckEntryRule(value, plain);
  return value == 0 ? 0 : value;
}

// The reference points into v and lasts only as long as the parsed entry.
const std::string& JsonText(const Json& v) {
  if (!v.is_string()) throw RowError{"", v.dump() + " ist kein Text"};
  return v.get_ref<const std::string&>();
}

// The refusal names no column itself: inside InColumn it gets one, elsewhere it stands for the row
// as a whole.
const Json& Required(const Json& object, const char* key) {
  const auto found = object.find(key);
  if (found == object.end()) throw RowError{"", std::string("der Schlüssel ") + key + " fehlt"};
  return *found;
}

struct JsonNotes {
  std::set<std::string> named;  // the unknown keys already noted, each once a table
  std::vector<std::string>* out = nullptr;
  void Unknown(const std::string& where, const std::string& key) {
    // where is part of the name, so the same key at the top level and inside "Eingaben" counts as
    // two.
    if (named.insert(where + key).second) {
      out->push_back("der Schlüssel " + Quoted(key) + where +
                     " ist keiner der bekannten und wird nicht gelesen");
    }
  }
};

// "Datei", "Titel" and "Eingaben" must be there, "Einzelposten" may be missing. The first fault
// found ends the row, so the order of the steps decides which one is reported.
void FillJsonRow(const Json& object, ImportedRow& row, GivenNumbers& given,
                 std::vector<std::string>& notes, JsonNotes& unknown) {
  row.calc = BlankCalculation();
  given.Clear();
  if (!object.is_object()) throw RowError{"", "keine Kalkulation (kein JSON-Objekt)"};
  // "Ergebnisse" is listed so that it brings no note, but its content is not read, just like the
  // result columns of a delimited table.
  static const std::set<std::string> kKeys{"Datei", "Titel", "Eingaben", "Ergebnisse",
                                           "Einzelposten"};
  for (const auto& [key, v] : object.items()) {
    if (!kKeys.contains(key)) unknown.Unknown("", key);
  }
  InColumn("Datei", [&] { ReadFileName(WithRawBytes(JsonText(Required(object, "Datei"))), row); });
  std::string note;
  InColumn("Titel", [&] {
    row.calc.TitleLine =
        FixedText(JsonText(Required(object, "Titel")), kTitleWidth, "Der Titel", note);
  });
  if (!note.empty()) notes.push_back("Spalte Titel: " + note);
  const Json& inputs = Required(object, "Eingaben");
  if (!inputs.is_object()) throw RowError{"Eingaben", inputs.dump() + " ist kein JSON-Objekt"};
  // Held back until every input is known to be there, since one of them may be a misspelled input
  // and then serves as the hint in the refusal below.
  std::vector<std::string> others;  // keys that name no input
  for (const auto& [key, value] : inputs.items()) {
    const Json& v = value;  // a name of its own, for the lambda below
    const ImportColumn column = ColumnOfHeaderName(key);
    if (column.kind != ImportColumn::Kind::kInput) {
      others.push_back(key);
      continue;
    }
    const auto at = static_cast<std::size_t>(column.index);
    const std::string& name = InputColumnNames()[at];
    // A parsed object holds each key once, so a second hit means two different spellings that
    // ColumnOfHeaderName maps to the same input.
    if (given.inputGiven[at]) {
      throw RowError{name, "der Schlüssel " + Quoted(key) + " nennt die Eingabe ein zweites Mal"};
    }
    InColumn(name, [&] {
      row.calc.InputItems[at].value = JsonNumber(v, given.inputText[at]);
      given.inputGiven[at] = true;
    });
  }
  // Every input needs its key, even one that is the sum of detail items. The first missing one is
  // named, together with the first unknown key whose nearest column name it is.
  for (std::size_t i = 0; i < kInputCount; ++i) {
    if (given.inputGiven[i]) continue;
    std::string reason = "Eingaben hat keinen Schlüssel " + InputColumnNames()[i];
    for (const std::string& key : others) {
      if (NearestColumnName(key) == InputColumnNames()[i]) {
        reason += " (ist " + Quoted(key) + " gemeint?)";
        break;
      }
    }
    throw RowError{"", reason};
  }
  for (const std::string& key : others) unknown.Unknown(" in Eingaben", key);
  // Without the array the items keep the values of the blank calculation. With it, each number
  // from 1 to kDetailCount must occur exactly once, in any order.
  if (const auto items = object.find("Einzelposten"); items != object.end()) {
    if (!items->is_array()) throw RowError{"Einzelposten", items->dump() + " ist kein Array"};
    std::array<bool, kDetailCount + 1> seen{};
    for (const Json& item : *items) {
      if (!item.is_object()) throw RowError{"Einzelposten", item.dump() + " ist kein JSON-Objekt"};
      const Json& nr = Required(item, "Nr");
      // Anything but a number becomes 0 and fails the range test. The range is tested before the
      // cast to int, which is undefined for a double that does not fit. 2.0 passes as item 2; 2.5
      // is refused.
      const double k = nr.is_number() ? nr.get<double>() : 0;
      if (!(k >= 1 && k <= kDetailCount && k == static_cast<int>(k))) {
        throw RowError{"Einzelposten", "Nr " + nr.dump() + " gibt es nicht"};
      }
      const int n = static_cast<int>(k);
      if (seen[static_cast<std::size_t>(n)]) {
        throw RowError{"Einzelposten", "Nr " + nr.dump() + " steht zweimal da"};
      }
      seen[static_cast<std::size_t>(n)] = true;
      InColumn(DetailLabelColumn(n), [&] {
        row.calc.DetailItems[n].label = FixedText(JsonText(Required(item, "Bezeichnung")),
                                                  kDetailLabelWidth, "Die Bezeichnung", note);
      });
      if (!note.empty()) notes.push_back("Spalte " + DetailLabelColumn(n) + ": " + note);
      note.clear();
      InColumn(DetailValueColumn(n), [&] {
        row.calc.DetailItems[n].value =
            JsonNumber(Required(item, "Wert"), given.detailPlain[static_cast<std::size_t>(n)]);
      });
    }
    // Repeated numbers were refused above, so a gap here is an item that the array does not have.
    for (int n = 1; n <= kDetailCount; ++n) {
      if (!seen[static_cast<std::size_t>(n)]) {
        throw RowError{"Einzelposten", "Nr " + std::to_string(n) + " fehlt"};
      }
    }
  }
  // JSON writes its numbers with a point, so the sum in the message is written that way too.
  CheckSummedInputs(row.calc, given, DecimalMark::kPoint);
}

// The entries of a JSON array one at a time, each held only until it is read.
class JsonEntries {
 public:
  // The usual way is kBeforeArray, kBeforeEntry, kInEntry, kAfterEntry, then back to kBeforeEntry
  // at a comma or on to kDone at "]". The class only finds where entries begin and end; whether an
  // entry is valid JSON is left to the parser in State::Entry.
  enum class Phase { kBeforeArray, kBeforeEntry, kAfterEntry, kInEntry, kDone, kStopped };
  std::function<void(std::size_t, const std::string&)> take;  // the entry's number and text
  std::function<void(std::string)> fail;                      // the table refused from here on

  // The phase lives in the members, so a piece may end anywhere, even inside a string or after a
  // backslash. A stop in the middle of a piece drops the rest of it.
  void Feed(std::string_view piece) {
    for (std::size_t i = 0; i < piece.size() && phase_ != Phase::kStopped; ++i) Byte(piece[i]);
  }
  void Finish() {
    switch (phase_) {
      case Phase::kInEntry:
        // entry_ counts the completed entries, so the one that breaks off has the next number.
        Stop("Eintrag " + std::to_string(entry_ + 1) +
             ": die Tabelle endet mitten im Eintrag (abgeschnitten)");
        break;
      case Phase::kBeforeArray:
      case Phase::kBeforeEntry:
      case Phase::kAfterEntry:
        Stop("die Tabelle endet vor dem Ende des JSON-Arrays (abgeschnitten)");
        break;
      case Phase::kDone:
      case Phase::kStopped: break;
    }
  }
  bool Stopped() const { return phase_ == Phase::kStopped; }

 private:
  static bool Blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
  void Stop(std::string why) {
    // Set before fail is called, so Stopped() is already true for whoever gets the message. The
    // text of the unfinished entry is released, as none will follow.
    phase_ = Phase::kStopped;
    entryText_.clear();
    entryText_.shrink_to_fit();
    fail(std::move(why));
  }
  void Complete() {
    ++entry_;
    // The text is lent only for the call; clearing it afterwards keeps its storage for the next
    // entry.
    take(entry_, entryText_);
    entryText_.clear();
    phase_ = Phase::kAfterEntry;
  }
  void Byte(char c) {
    switch (phase_) {
      case Phase::kBeforeArray:
        if (Blank(c)) return;
        if (c != '[') return Stop("die Tabelle ist kein gültiges JSON");
        phase_ = Phase::kBeforeEntry;
        return;
      case Phase::kBeforeEntry:
        if (Blank(c)) return;
        if (c == ']') {
          // "[]" is a complete table without entries, but "[1,]" is refused.
          if (afterComma_) return Stop("die Tabelle ist kein gültiges JSON");
          phase_ = Phase::kDone;
          return;
        }
        phase_ = Phase::kInEntry;
        entryText_ = c;
        // A bracket opens depth 1, while a bare value or a string starts at depth 0 and ends by
        // other rules. In [{"a":"]"},5] the first entry ends at "}", where the depth is back to 0;
        // the "]" in the string does not count.
        depth_ = c == '{' || c == '[' ? 1 : 0;
        inString_ = c == '"';
        escaped_ = false;
        return;
      case Phase::kInEntry:
        if (depth_ == 0 && !inString_ && (c == ',' || c == ']' || Blank(c))) {
          Complete();  // a bare value ends where the array goes on
          // Complete has set kAfterEntry, so the same character is now judged there: in "[5]" the
          // "]" first ends the entry 5 and then the array.
          return Byte(c);
        }
        // Bounds the memory for one entry: a quote or bracket that is never closed would otherwise
        // collect the rest of the table.
        if (entryText_.size() >= kMaxRecordBytes) {
          return Stop("Eintrag " + std::to_string(entry_ + 1) +
                      ": der Eintrag ist länger als 1 MiB; der Rest der Tabelle wird nicht "
                      "gelesen");
        }
        entryText_ += c;
        // Inside a string only the backslash and the closing quote matter. The character after a
        // backslash is skipped, so the string "a\"b" ends at its last quote.
        if (inString_) {
          if (escaped_) {
            escaped_ = false;
          } else if (c == '\\') {
            escaped_ = true;
          } else if (c == '"') {
            inString_ = false;
            // A string that is itself the entry ends here; one inside an object or array does not.
            if (depth_ == 0) Complete();
          }
          return;
        }
        if (c == '"') inString_ = true;
        if (c == '{' || c == '[') ++depth_;
        if ((c == '}' || c == ']') && --depth_ == 0) Complete();
        return;
      case Phase::kAfterEntry:
        if (Blank(c)) return;
        if (c == ',') {
          phase_ = Phase::kBeforeEntry;
          // Never needs a reset: after the first entry, kBeforeEntry is reached only through a
          // comma.
          afterComma_ = true;
          return;
        }
        if (c == ']') {
          phase_ = Phase::kDone;
          return;
        }
        return Stop("nach Eintrag " + std::to_string(entry_) + " ist die Tabelle kein gültiges " +
                    "JSON");
      case Phase::kDone:
        // Blanks and line ends after the closing bracket are allowed.
        if (!Blank(c)) Stop("nach dem Ende des JSON-Arrays folgt noch Text");
        return;
      case Phase::kStopped: return;
    }
  }

  Phase phase_ = Phase::kBeforeArray;
  std::string entryText_;
  std::size_t entry_ = 0;
  int depth_ = 0;
  bool inString_ = false, escaped_ = false, afterComma_ = false;
};

}  // namespace import_reading

using namespace import_reading;

// The stream callbacks set up in Decide hold this object's address, so it lives behind a pointer
// and must stay where it is.
struct ImportReader::State {
  enum class Form { kUnknown, kDelimited, kJson };
  std::function<void(ImportedRow&)> take;
  std::function<void(const ImportMessage&)> say;
  Form form = Form::kUnknown;
  std::string start;  // the table's beginning while its form is not known
  bool byteOrderMark = false;
  bool stopped = false;
  bool anyRecord = false;
  ImportedRow row;  // filled anew for every row
  GivenNumbers given;
  std::vector<std::string> notes;
  DelimitedTable table;
  std::optional<DelimitedStream> delimited;
  JsonEntries json;
  JsonNotes jsonNotes;

  void Refuse(const std::string& text) { say({text, true}); }
  void Note(const std::string& text) { say({text, false}); }

  // Only a row that was filled completely reaches take, after its notes have been said. A refused
  // row brings just its refusal, and the reading goes on with the next one.
  void Row(const std::string& place, const auto& fill) {
    notes.clear();
    try {
      fill();
    } catch (const RowError& e) {
      Refuse(place + (e.column.empty() ? ": " : ", Spalte " + e.column + ": ") + e.reason);
      return;
    }
    for (const std::string& note : notes) Note(place + ", " + note);
    take(row);
  }

  void Record(const StreamRecord& record) {
    const std::string place = "Zeile " + std::to_string(record.line);
    if (!anyRecord) {
      anyRecord = true;
      table.header = ReadTableHeader(record.fields);
      // A problem of the header record goes before the other failures, so it is said first and
      // also stops the reading.
      if (!record.problem.empty())
        table.header.failures.insert(table.header.failures.begin(), record.problem);
      for (const std::string& failure : table.header.failures) Refuse(place + ": " + failure);
      for (const std::string& note : table.header.notes) Note(place + ", " + note);
      for (std::size_t c = 0; c < table.header.columns.size(); ++c) {
        if (table.header.columns[c].kind == ImportColumn::Kind::kFile)
          table.fileAt = static_cast<int>(c);
      }
      // With a bad header no row can be matched to columns, so nothing after it is read.
      stopped = stopped || !table.header.failures.empty();
      return;
    }
    // The stream may still deliver records of the piece in hand after the header has failed.
    if (stopped) return;
    if (!record.problem.empty()) return Refuse(place + ": " + record.problem);
    const std::size_t width = table.header.columns.size();
    // The sum row is no calculation. It is passed over before the checks for an open quote and the
    // width, so it may have fewer or more cells than the header.
    if (table.fileAt >= 0 && static_cast<std::size_t>(table.fileAt) < record.fields.size() &&
        record.fields[static_cast<std::size_t>(table.fileAt)] == "Summe") {
      return;
    }
    if (record.openQuote) {
      return Refuse(place + ": die Tabelle endet in einer Zelle in Anführungszeichen " +
                    "(abgeschnitten)");
    }
    if (record.fields.size() != width) {
      return Refuse(place + ": die Zeile hat " + std::to_string(record.fields.size()) +
                    " Zellen, die Kopfzeile " + std::to_string(width) +
                    (record.ended ? "" : " (die Tabelle endet mitten in der Zeile)"));
    }
    Row(place, [&] {
      FillDelimitedRow(table, record, row, given, notes);
      row.line = record.line;
    });
  }

  void Entry(std::size_t entry, const std::string& text) {
    const std::string place = "Eintrag " + std::to_string(entry);
    Json object;
    try {
      // Only this entry is lost when the parser throws: JsonEntries has already found its end, so
      // the next one is read as usual.
      object = Json::parse(WithRawByteEscapes(text));
    } catch (const Json::exception&) {
      return Refuse(place + ": der Eintrag ist kein gültiges JSON");
    }
    // The sum entry is no calculation and is skipped without a message, like the sum row of a
    // delimited table.
    if (object.is_object() && object.contains("Summe")) return;
    Row(place, [&] {
      FillJsonRow(object, row, given, notes, jsonNotes);
      row.line = entry;
    });
  }

  // Decides the form once the table's beginning shows it (or the table ends: last).
  void Decide(bool last) {
    // Waits while the bytes so far could still become a byte order mark, which a small first piece
    // may cut in two.
    if (start.size() < 3 && std::string_view("\xEF\xBB\xBF").starts_with(start) && !last) return;
    // Decide runs again with each piece until the form is known; the flag keeps a second mark from
    // being removed.
    if (!byteOrderMark && start.starts_with("\xEF\xBB\xBF")) {
      byteOrderMark = true;
      start.erase(0, 3);
    }
    const std::size_t first = start.find_first_not_of(" \t\r\n");
    // Blanks alone decide nothing, but they are collected only up to the record limit.
    if (first == std::string::npos && !last && start.size() < kMaxRecordBytes) return;
    if (first != std::string::npos && start[first] == '[') {
      // Set before the text is fed, because entries may be handed out during that call and their
      // receiver asks IsJson().
      form = Form::kJson;
      jsonNotes.out = &notes;
      json.take = [this](std::size_t entry, const std::string& text) { Entry(entry, text); };
      json.fail = [this](std::string why) { Refuse(why); };
      json.Feed(start);
    } else {
      // The separator from the first record, which must be there whole.
      bool quoted = false, ended = false;
      for (std::size_t i = first == std::string::npos ? start.size() : first; i < start.size();
           ++i) {
        // A doubled quote switches the state twice and changes nothing. A line break inside a
        // quoted header cell does not end the record.
        if (start[i] == '"') quoted = !quoted;
        if (!quoted && (start[i] == '\r' || start[i] == '\n')) {
          ended = true;
          break;
        }
      }
      // Half a header could hide the separator, so more text is awaited, up to the record limit.
      if (!ended && !last && start.size() <= kMaxRecordBytes) return;
      form = Form::kDelimited;
      const char separator = DetectSeparator(start);
      // Semicolons, or tabs in a table with a byte order mark, mean decimal commas as in "3,5";
      // with other separators, or tabs without the mark, it is "3.5".
      table.mark = separator == ';' || (separator == '\t' && byteOrderMark) ? DecimalMark::kComma
                                                                            : DecimalMark::kPoint;
      delimited.emplace(separator, [this](const StreamRecord& record) { Record(record); });
      delimited->Feed(start);
    }
    // The collected beginning was passed on whole, so its storage can go; later pieces bypass it.
    start.clear();
    start.shrink_to_fit();
  }
};

ImportReader::ImportReader(std::function<void(ImportedRow&)> take,
                           std::function<void(const ImportMessage&)> say)
    : state_(std::make_unique<State>()) {
  state_->take = std::move(take);
  state_->say = std::move(say);
}

// Defined here because the unique_ptr needs the complete State to delete it.
ImportReader::~ImportReader() = default;

void ImportReader::Feed(std::string_view piece) {
  State& s = *state_;
  switch (s.form) {
    case State::Form::kUnknown:
      s.start.append(piece);
      // When this settles the form, Decide has fed the collected text itself, so the piece must
      // not be fed a second time.
      s.Decide(false);
      break;
    case State::Form::kDelimited: s.delimited->Feed(piece); break;
    case State::Form::kJson: s.json.Feed(piece); break;
  }
}

void ImportReader::Finish() {
  State& s = *state_;
  // With last set, Decide no longer waits, so the form is known for the switch below. An empty
  // table becomes a delimited one without records and is refused as empty.
  if (s.form == State::Form::kUnknown) s.Decide(true);
  switch (s.form) {
    case State::Form::kUnknown: break;
    case State::Form::kDelimited:
      s.delimited->Finish();
      if (!s.anyRecord) s.Refuse("die Tabelle ist leer");
      break;
    case State::Form::kJson: s.json.Finish(); break;
  }
}

bool ImportReader::Stopped() const {
  const State& s = *state_;
  // True after a failed header or when a stream has given up. One refused row does not count, so
  // the caller goes on feeding.
  return s.stopped || (s.delimited && s.delimited->Stopped()) || s.json.Stopped();
}

// False as long as the form is undecided, so the answer counts only from the first row on or after
// Finish.
bool ImportReader::IsJson() const {
  return state_->form == State::Form::kJson;
}

// For a table already in memory: the whole text is one piece, and all calls to take and say happen
// before this returns.
void ImportTable(std::string_view text, const std::function<void(ImportedRow&)>& take,
                 const std::function<void(const ImportMessage&)>& say) {
  ImportReader reader(take, say);
  reader.Feed(text);
  reader.Finish();
}

}  // namespace zelvora
