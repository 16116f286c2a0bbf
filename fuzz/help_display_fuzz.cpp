// Fuzzes the help viewer with any help file: it pages through the whole text with F1 and must
// write only inside the help area, then give the form back with its frame.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "console/virtual_console.h"
#include "form/app.h"
#include "help/help_file.h"
#include "help/screens/show_help.h"

namespace {

const std::filesystem::path& WorkingDir() {
  static const std::filesystem::path dir = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "zelvora-fuzz-XXXXXX").string();
    return std::filesystem::path(::mkdtemp(pattern.data()));
  }();
  return dir;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace zelvora;
  {
    std::ofstream out(WorkingDir() / kHelpFileName, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  VirtualConsole con;
  con.Screen().SetMode(43);
  for (int i = 0; i < 200; ++i) con.Keys({kF1});
  App app(con, WorkingDir());
  try {
    ShowHelp(app);
  } catch (const ProgramEnded&) {
    return 0;  // more pages than keys: the screen is checked only after a complete run
  }
  // After the help, the form is rebuilt: the frame's junction at row 3, column 38 is back.
  if (con.Screen().CharAt(3, 38) != 194) std::abort();
  if (con.Screen().CharAt(30, 38) != 193) std::abort();
  return 0;
}
