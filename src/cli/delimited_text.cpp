/*
 * Picks the separator of a delimited text from its first line and collects the records a stream
 * splits off it.
 */
#include "cli/internal/delimited_text.h"

#include "cli/internal/delimited_stream.h"

namespace zelvora {

// Separators inside quotes don't count, nor does a line end there stop the scan. A tab wins ties
// and a comma beats an equal number of semicolons: "a;b,c;d" gives ';'.
char DetectSeparator(std::string_view text) {
  std::size_t tabs = 0, semicolons = 0, commas = 0;
  bool quoted = false;
  for (const char c : text) {
    if (c == '"') quoted = !quoted;
    if (quoted) continue;
    if (c == '\r' || c == '\n') break;
    tabs += c == '\t';
    semicolons += c == ';';
    commas += c == ',';
  }
  if (tabs >= semicolons && tabs >= commas && tabs > 0) return '\t';
  return semicolons > commas ? ';' : ',';
}

std::vector<DelimitedRecord> SplitRecords(std::string_view text, char separator) {
  std::vector<DelimitedRecord> records;
  DelimitedStream stream(separator, [&records](const StreamRecord& record) {
    records.push_back({record.line, record.fields});
  });
  stream.Feed(text);
  stream.Finish();
  return records;
}

}  // namespace zelvora
