#include "cli/import_command.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <optional>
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

std::string Exists(const fs::path& file) {
  return DisplayFileName(file.string()) + " gibt es schon (--force ersetzt sie)";
}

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
  const auto tableFailures = [&](const ImportedTable& imported) {
    for (const std::string& failure : imported.failures) {
      io.err << "zelvora: " << shown << ": " << failure << "\n";
    }
  };
  const auto notMade = [&](const std::string& why) {
    io.err << "zelvora: " << why << "\n";
    return kExitFileFailed;
  };
  std::error_code ec;
  fs::create_directories(outDir, ec);
  if (!fs::is_directory(outDir, ec)) {
    tableFailures(ImportTable(text, [](ImportedRow&) {}));
    return notMade("der Ordner " + DisplayFileName(outDir.string()) +
                   " kann nicht angelegt werden");
  }
  std::optional<CalculationFilePaths> paths;
  std::set<std::string> onDisk;  // the names the folder held before
  try {
    paths.emplace(outDir);
    for (const fs::directory_entry& e : fs::directory_iterator(outDir, ec)) {
      onDisk.insert(e.path().filename().string());
    }
  } catch (const PlatformFailure& failure) {
    tableFailures(ImportTable(text, [](ImportedRow&) {}));
    return notMade(DisplayFileName(outDir.string()) + " kann nicht gelesen werden (" +
                   FailureText(failure) + ")");
  }

  // Each good row's file is handed to the writer as soon as the row is read, so that files are
  // written while the rest of the table is read.
  struct Refusal {
    std::size_t line;
    std::string why;
  };
  std::vector<Refusal> refused;
  struct Handed {
    std::size_t line;
    std::string base;
    fs::path file;
  };
  std::vector<Handed> handed;   // the row of each file handed to the writer
  std::set<std::string> named;  // upper-case base names of this run
  FolderWriter writer(outDir);
  const ImportedTable imported = ImportTable(text, [&](ImportedRow& row) {
    const fs::path file = paths->PathOf(row.base);
    if (file.empty()) {
      refused.push_back(
          {row.line, ToUtf8(row.base) + ".DAT kann nicht geschrieben werden (" +
                         FailureText(FailureWithNumber(FailureNumber::BadFileName, row.base)) +
                         ")"});
    } else if (!named.insert(UpperCase437(row.base)).second) {
      refused.push_back({row.line, DisplayFileName(file.filename().string()) +
                                       " steht schon in einer früheren Zeile"});
    } else if (!force && onDisk.contains(file.filename().string())) {
      refused.push_back({row.line, Exists(file)});
    } else {
      writer.Add({file, CalculationFileText(row.calc), force});
      handed.push_back({row.line, row.base, file});
    }
  });
  const std::vector<FolderFileResult> results = writer.Finish();

  tableFailures(imported);
  const char* place = imported.json ? "Eintrag " : "Zeile ";
  const auto refuse = [&](std::size_t line, const std::string& why) {
    io.err << "zelvora: " << shown << ": " << place << line << ", Spalte Datei: " << why << "\n";
  };
  for (const Refusal& r : refused) refuse(r.line, r.why);
  for (std::size_t i = 0; i < results.size(); ++i) {
    const Handed& h = handed[i];
    if (results[i].exists) refuse(h.line, Exists(h.file));
    if (results[i].failure) {
      refuse(h.line, ToUtf8(h.base) + ".DAT kann nicht geschrieben werden (" +
                         FailureText(*results[i].failure) + ")");
    }
  }
  const bool failed = !imported.failures.empty() || !refused.empty() ||
                      std::any_of(results.begin(), results.end(),
                                  [](const FolderFileResult& r) { return !r.Written(); });
  return failed ? kExitFileFailed : kExitDone;
}

}  // namespace zelvora
