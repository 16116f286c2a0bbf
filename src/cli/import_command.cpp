#include "cli/import_command.h"

#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <set>
#include <sstream>

#include "base/cp437.h"
#include "base/message_text.h"
#include "base/program_end.h"
#include "cli/internal/calc_sources.h"
#include "cli/internal/command_runs.h"
#include "cli/internal/import_table.h"
#include "cli/internal/option_table.h"
#include "files/calc_file_format.h"
#include "files/calc_file_names.h"
#include "files/folder_files.h"

namespace zelvora {
namespace {

namespace fs = std::filesystem;

std::string Exists(const fs::path& file) {
  return MessageText(file.string()) + " gibt es schon (--force ersetzt sie)";
}

bool ReadAll(std::istream& in, std::string& text) {
  std::ostringstream buffer;
  buffer << in.rdbuf();
  text = std::move(buffer).str();
  return !in.bad();
}

// The table's text, from the file or from in for "-".
bool ReadTable(const std::string& table, std::istream& in, std::string& text) {
  if (table == "-") return ReadAll(in, text);
  std::ifstream file(table, std::ios::binary);
  return file && ReadAll(file, text);
}

// The folder the files go into, made when missing: the paths of its calculation files and the
// names it held before.
struct OutFolder {
  std::optional<CalculationFilePaths> paths;
  std::set<std::string> onDisk;
  std::string failure;  // why there is no such folder (UTF-8), or empty
};

OutFolder OpenOutFolder(const fs::path& outDir) {
  OutFolder out;
  std::error_code ec;
  fs::create_directories(outDir, ec);
  if (!fs::is_directory(outDir, ec)) {
    out.failure = "der Ordner " + MessageText(outDir.string()) + " kann nicht angelegt werden";
    return out;
  }
  try {
    out.paths.emplace(outDir);
    for (const fs::directory_entry& e : fs::directory_iterator(outDir, ec)) {
      out.onDisk.insert(e.path().filename().string());
    }
  } catch (const PlatformFailure& failure) {
    out.failure =
        MessageText(outDir.string()) + " kann nicht gelesen werden (" + FailureText(failure) + ")";
  }
  return out;
}

// A row that gives no file: its line and why (UTF-8).
struct Refusal {
  std::size_t line;
  std::string why;
};

// A row whose file was handed to the writer.
struct Handed {
  std::size_t line;
  std::string base;
  fs::path file;
};

std::string NotWritten(const std::string& base, const PlatformFailure& failure) {
  return ToUtf8(base) + ".DAT kann nicht geschrieben werden (" + FailureText(failure) + ")";
}

}  // namespace

int RunImport(const std::string& table, const fs::path& outDir, bool force, std::istream& in,
              CommandStreams& io) {
  const std::string shown = table == "-" ? "-" : MessageText(table);
  std::string text;
  if (!ReadTable(table, in, text)) {
    io.err << "zelvora: " << shown << " kann nicht gelesen werden\n";
    return kExitFileFailed;
  }
  const auto tableFailures = [&](const ImportedTable& imported) {
    for (const std::string& failure : imported.failures) {
      io.err << "zelvora: " << shown << ": " << failure << "\n";
    }
  };
  const OutFolder out = OpenOutFolder(outDir);
  if (!out.failure.empty()) {
    tableFailures(ImportTable(text, [](ImportedRow&) {}));
    io.err << "zelvora: " << out.failure << "\n";
    return kExitFileFailed;
  }

  // Each good row's file is handed to the writer as soon as the row is read, so that files are
  // written while the rest of the table is read.
  std::vector<Refusal> refused;
  std::vector<Handed> handed;   // the row of each file handed to the writer
  std::set<std::string> named;  // upper-case base names of this run
  FolderWriter writer(outDir);
  const ImportedTable imported = ImportTable(text, [&](ImportedRow& row) {
    const fs::path file = out.paths->PathOf(row.base);
    if (file.empty()) {
      refused.push_back(
          {row.line,
           NotWritten(row.base, FailureWithNumber(FailureNumber::BadFileName, row.base))});
    } else if (!named.insert(UpperCase437(row.base)).second) {
      refused.push_back({row.line, MessageText(file.filename().string()) +
                                       " steht schon in einer früheren Zeile"});
    } else if (!force && out.onDisk.contains(file.filename().string())) {
      refused.push_back({row.line, Exists(file)});
    } else {
      writer.Add({file, CalculationFileText(row.calc), force});
      handed.push_back({row.line, row.base, file});
    }
  });
  const std::vector<FolderFileResult> results = writer.Finish();

  tableFailures(imported);
  for (std::size_t i = 0; i < results.size(); ++i) {
    if (results[i].exists) refused.push_back({handed[i].line, Exists(handed[i].file)});
    if (results[i].failure) {
      refused.push_back({handed[i].line, NotWritten(handed[i].base, *results[i].failure)});
    }
  }
  const char* place = imported.json ? "Eintrag " : "Zeile ";
  for (const Refusal& r : refused) {
    io.err << "zelvora: " << shown << ": " << place << r.line << ", Spalte Datei: " << r.why
           << "\n";
  }
  return imported.failures.empty() && refused.empty() ? kExitDone : kExitFileFailed;
}

int RunImportCommand(const ParsedCommand& parsed, CommandStreams& io, bool /*german*/) {
  return RunImport(parsed.Text("TABLE"), parsed.Text("--out"), parsed.Flag("--force"),
                   io.in ? *io.in : std::cin, io);
}

}  // namespace zelvora
