#include "cli/import_command.h"

#include <unistd.h>

#include <fstream>
#include <iterator>
#include <set>
#include <sstream>

#include "base/cp437.h"
#include "base/program_end.h"
#include "cli/calc_sources.h"
#include "cli/display_text.h"
#include "cli/import_table.h"
#include "files/calc_file_format.h"
#include "files/calc_file_names.h"
#include "files/replace_files.h"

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
  // Every temporary file first, one sync for all of them, then the renames.
  struct Pending {
    fs::path temporary, file;
    const ImportedRow* row;
  };
  std::vector<Pending> pending;
  const auto refuse = [&](const ImportedRow& row, const std::string& why) {
    io.err << "zelvora: " << shown << ": " << place << row.line << ", Spalte Datei: " << why
           << "\n";
    failed = true;
  };
  std::vector<std::string> bases;
  for (const ImportedRow& row : imported.rows) bases.push_back(row.base);
  std::vector<fs::path> files;
  std::set<std::string> onDisk;  // the names the folder held before
  try {
    files = CalculationFilePaths(outDir, bases);
    for (const fs::directory_entry& e : fs::directory_iterator(outDir, ec)) {
      onDisk.insert(e.path().filename().string());
    }
  } catch (const PlatformFailure& failure) {
    io.err << "zelvora: " << DisplayFileName(outDir.string()) << " kann nicht gelesen werden ("
           << FailureText(failure) << ")\n";
    return kExitFileFailed;
  }
  for (std::size_t i = 0; i < imported.rows.size(); ++i) {
    const ImportedRow& row = imported.rows[i];
    try {
      const fs::path& file = files[i];
      if (file.empty()) throw FailureWithNumber(FailureNumber::BadFileName, row.base);
      const std::string name = DisplayFileName(file.filename().string());
      if (!written.insert(UpperCase437(row.base)).second) {
        refuse(row, name + " steht schon in einer früheren Zeile");
        continue;
      }
      if (!force && onDisk.contains(file.filename().string())) {
        refuse(row, DisplayFileName(file.string()) + " gibt es schon (--force ersetzt sie)");
        continue;
      }
      pending.push_back(
          {WriteUnsyncedTemporaryFile(file, CalculationFileText(row.calc)), file, &row});
    } catch (const PlatformFailure& failure) {
      refuse(row, ToUtf8(row.base) + ".DAT kann nicht geschrieben werden (" + FailureText(failure) +
                      ")");
    }
  }
  try {
    if (!pending.empty()) SyncFileSystemOf(outDir);
  } catch (const PlatformFailure& failure) {
    for (const Pending& p : pending) ::unlink(p.temporary.c_str());
    io.err << "zelvora: " << DisplayFileName(outDir.string()) << " kann nicht geschrieben werden ("
           << FailureText(failure) << ")\n";
    return kExitFileFailed;
  }
  for (const Pending& p : pending) {
    try {
      RenameTemporary(p.temporary, p.file);
    } catch (const PlatformFailure& failure) {
      refuse(*p.row, DisplayFileName(p.file.filename().string()) +
                         " kann nicht geschrieben werden (" + FailureText(failure) + ")");
    }
  }
  if (!pending.empty()) SyncFolder(outDir);
  return failed ? kExitFileFailed : kExitDone;
}

}  // namespace zelvora
