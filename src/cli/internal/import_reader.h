// Reading a calculation table back, as a stream: the CSV, TSV or German form that "table"
// writes (with or without the detail columns, as a spreadsheet saves it again) or its JSON
// form, one calculation a row. Every value is read exactly as the table means it or its row is
// refused with its line, column and reason; a header that lacks a column refuses the table.
// Memory stays bounded whatever the size of the table. Pure: no files.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "model/calculation.h"

namespace zelvora {

struct ImportedRow {
  std::size_t line = 0;  // CSV and TSV: the line the row begins on; JSON: the entry, from 1
  std::string base;      // the base name of the file, code page 437 ("ROMAN")
  std::string fileName;  // the file's name as the table gives it, its bytes ("Roman.dat")
  Calculation calc;      // title, inputs, detail labels and values; results 0
};

// A message about the table (German, UTF-8, "Zeile 5, Spalte Ladenpreis: ..."): a refusal of a
// row or of the table, or a note about what was read (a column left out, a text taken in the
// close form of its characters).
struct ImportMessage {
  std::string text;
  bool refusal = true;
};

class ImportReader {
 public:
  // take gets each good row as soon as it is read, in the table's order; say each message.
  ImportReader(std::function<void(ImportedRow&)> take,
               std::function<void(const ImportMessage&)> say);
  ~ImportReader();
  ImportReader(const ImportReader&) = delete;
  ImportReader& operator=(const ImportReader&) = delete;

  void Feed(std::string_view piece);
  void Finish();
  // Nothing more of the table will be read: the rest can be left unread.
  bool Stopped() const;
  // Rows are counted as entries of a JSON array, not as lines.
  bool IsJson() const;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

// The whole table at once.
void ImportTable(std::string_view text, const std::function<void(ImportedRow&)>& take,
                 const std::function<void(const ImportMessage&)>& say);

}  // namespace zelvora
