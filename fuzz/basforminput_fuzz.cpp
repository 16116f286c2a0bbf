// Fuzzes the line editor with key sequences: every call must end on an ending key with a text of
// the field's width, and the screen must hold the text in the field.
#include <cstdint>
#include <cstdlib>

#include "console/virtual_console.h"
#include "forminput/basforminput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  using namespace zelvora;
  VirtualConsole con;
  con.Screen().SetMode(43);
  // First byte: field width 1..65; then keys, a byte 0 introducing an extended key.
  const int width = data[0] % 65 + 1;
  for (std::size_t i = 1; i < size; ++i) {
    if (data[i] == 0 && i + 1 < size) {
      con.Keys({KeyString::Extended(data[++i])});
    } else {
      con.Keys({KeyString::Char(data[i])});
    }
  }
  con.Keys({kEnter});
  std::string field(static_cast<std::size_t>(width), 'x');
  try {
    const KeyString key = BASFORMINPUT(con, field, 5, 80 - width + 1, 79, 31);
    if (field.size() != static_cast<std::size_t>(width)) std::abort();
    if (key.IsEmpty()) std::abort();
    const std::string shown = con.Screen().RowBytes(5, 80 - width + 1, 80);
    const std::size_t end = field.find_last_not_of(' ');
    const std::string trimmed = end == std::string::npos ? "" : field.substr(0, end + 1);
    if (shown.substr(0, trimmed.size()) != trimmed) std::abort();
  } catch (const ProgramEnded&) {
    std::abort();
  }
  return 0;
}
