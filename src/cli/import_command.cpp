#include "cli/import_command.h"

#include <fstream>
#include <iterator>
#include <set>
#include <sstream>

#include "base/cp437.h"
#include "base/program_end.h"
#include "cli/calc_sources.h"
#include "cli/display_text.h"
#include "cli/import_table.h"
#include "files/calc_file_io.h"
#include "files/calc_file_names.h"

namespace zelvora {
namespace {

namespace fs = std::filesystem;

bool ReadAll(std::istream& in, std::string& text) {
  std::ostringstream buffer;
  buffer << in.rdbuf();
  text = std::move(buffer).str();
  return !in.bad();
}

}  // namespace

int RunImport(const std::string& table, const fs::path& outDir, bool force, std::istream& in,
              CommandStreams& io) {
  const std::string shown = table == "-" ? "-" : DisplayFileName(table);
  std::string text;
  bool read = false;
  if (table == "-") {
    read = ReadAll(in, text);
  } else {
    std::ifstream file(table, std::ios::binary);
    read = file && ReadAll(file, text);
  }
  if (!read) {
    io.err << "zelvora: " << shown << " kann nicht gelesen werden\n";
    return kExitFileFailed;
  }
  const ImportedTable imported = ImportTable(text);
  for (const std::string& failure : imported.failures) {
    io.err << "zelvora: " << shown << ": " << failure << "\n";
  }
  bool failed = !imported.failures.empty();
  std::error_code ec;
  fs::create_directories(outDir, ec);
  if (!fs::is_directory(outDir, ec)) {
    io.err << "zelvora: der Ordner " << DisplayFileName(outDir.string())
           << " kann nicht angelegt werden\n";
    return kExitFileFailed;
  }
  const char* place = imported.json ? "Eintrag " : "Zeile ";
  std::set<std::string> written;  // upper-case base names of this run
  for (const ImportedRow& row : imported.rows) {
    const auto refuse = [&](const std::string& why) {
      io.err << "zelvora: " << shown << ": " << place << row.line << ", Spalte Datei: " << why
             << "\n";
      failed = true;
    };
    try {
      const fs::path file = CalculationFilePath(outDir, row.base);
      const std::string name = DisplayFileName(file.filename().string());
      if (!written.insert(UpperCase437(row.base)).second) {
        refuse(name + " steht schon in einer früheren Zeile");
        continue;
      }
      if (!force && fs::symlink_status(file, ec).type() != fs::file_type::not_found) {
        refuse(DisplayFileName(file.string()) + " gibt es schon (--force ersetzt sie)");
        continue;
      }
      try {
        WriteCalculationFile(file, row.calc);
      } catch (const PlatformFailure& failure) {
        refuse(name + " kann nicht geschrieben werden (" + FailureText(failure) + ")");
      }
    } catch (const PlatformFailure& failure) {
      refuse(ToUtf8(row.base) + ".DAT: " + FailureText(failure));
    }
  }
  return failed ? kExitFileFailed : kExitDone;
}

}  // namespace zelvora
