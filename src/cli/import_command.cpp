#include "cli/import_command.h"

#include <fstream>
#include <iterator>
#include <set>
#include <sstream>

#include "base/cp437.h"
#include "base/program_end.h"
#include "cli/internal/calc_sources.h"
#include "cli/internal/display_text.h"
#include "cli/internal/import_table.h"
#include "files/calc_file_format.h"
#include "files/calc_file_names.h"
#include "files/folder_files.h"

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
  const auto refuse = [&](const ImportedRow& row, const std::string& why) {
    io.err << "zelvora: " << shown << ": " << place << row.line << ", Spalte Datei: " << why
           << "\n";
    failed = true;
  };
  const auto exists = [&](const ImportedRow& row, const fs::path& file) {
    refuse(row, DisplayFileName(file.string()) + " gibt es schon (--force ersetzt sie)");
  };
  const auto notWritten = [&](const ImportedRow& row, const PlatformFailure& failure) {
    refuse(row,
           ToUtf8(row.base) + ".DAT kann nicht geschrieben werden (" + FailureText(failure) + ")");
  };
  std::vector<std::string> bases;
  bases.reserve(imported.rows.size());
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
  std::vector<FolderFile> toWrite;
  std::vector<const ImportedRow*> rowOf;  // the row of each file to write
  toWrite.reserve(imported.rows.size());
  rowOf.reserve(imported.rows.size());
  for (std::size_t i = 0; i < imported.rows.size(); ++i) {
    const ImportedRow& row = imported.rows[i];
    const fs::path& file = files[i];
    if (file.empty()) {
      notWritten(row, FailureWithNumber(FailureNumber::BadFileName, row.base));
      continue;
    }
    if (!written.insert(UpperCase437(row.base)).second) {
      refuse(row,
             DisplayFileName(file.filename().string()) + " steht schon in einer früheren Zeile");
      continue;
    }
    if (!force && onDisk.contains(file.filename().string())) {
      exists(row, file);
      continue;
    }
    toWrite.push_back({file, CalculationFileText(row.calc), force});
    rowOf.push_back(&row);
  }
  const std::vector<FolderFileResult> results = WriteFolderFiles(outDir, toWrite);
  for (std::size_t i = 0; i < results.size(); ++i) {
    if (results[i].exists) exists(*rowOf[i], toWrite[i].file);
    if (results[i].failure) notWritten(*rowOf[i], *results[i].failure);
  }
  return failed ? kExitFileFailed : kExitDone;
}

}  // namespace zelvora
