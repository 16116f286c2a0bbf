#include "cli/import_command.h"

#include <deque>
#include <fstream>
#include <iostream>
#include <optional>
#include <set>

#include "base/cp437.h"
#include "base/message_text.h"
#include "base/program_end.h"
#include "cli/internal/calc_sources.h"
#include "cli/internal/command_runs.h"
#include "cli/internal/folder_name_set.h"
#include "cli/internal/import_reader.h"
#include "cli/internal/option_table.h"
#include "files/calc_file_format.h"
#include "files/calc_file_names.h"
#include "files/folder_files.h"
#include "files/hidden_file_table.h"

namespace zelvora {
namespace {

namespace fs = std::filesystem;

std::string Exists(const fs::path& file) {
  return MessageText(file.string()) + " gibt es schon (--force ersetzt sie)";
}

// The table is read in pieces of this size, each handed to the reader before the next is read.
constexpr std::size_t kReadPiece = 64 * 1024;

// Feeds the reader from in up to the end of the text or until the reader needs no more; false
// when in could not be read.
bool FeedReader(std::istream& in, ImportReader& reader) {
  std::string piece(kReadPiece, '\0');
  while (!reader.Stopped() && in) {
    in.read(piece.data(), static_cast<std::streamsize>(piece.size()));
    const auto n = static_cast<std::size_t>(in.gcount());
    if (n > 0) reader.Feed(std::string_view(piece.data(), n));
  }
  reader.Finish();
  return !in.bad();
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
  std::ifstream tableFile;
  if (table != "-") tableFile.open(table, std::ios::binary);
  std::istream& source = table == "-" ? in : tableFile;
  const auto unreadable = [&] {
    io.err << "zelvora: " << shown << " kann nicht gelesen werden\n";
    return kExitFileFailed;
  };
  if (!source) return unreadable();
  bool failed = false;
  const auto say = [&](const ImportMessage& message) {
    io.err << "zelvora: " << shown << ": " << message.text << "\n";
    failed = failed || message.refusal;
  };
  const OutFolder out = OpenOutFolder(outDir);
  if (!out.failure.empty()) {
    // What is wrong with the table too, so that one run names everything.
    ImportReader reader([](ImportedRow&) {}, say);
    FeedReader(source, reader);
    io.err << "zelvora: " << out.failure << "\n";
    return kExitFileFailed;
  }

  // Each good row's file is handed to the writer as soon as the row is read, so that files are
  // written while the rest of the table is read; the results come back a group at a time.
  std::deque<Handed> handed;  // the rows of the files handed to the writer, not yet done
  FolderNameSet named;        // the files of this run, as the folder sees them
  // Interrupted (Ctrl-C, kill, a hang-up), the writer's hidden files go before the program ends.
  const HiddenFilesRemovedOnEndingSignals removedOnSignals;
  FolderWriter writer(outDir);
  bool json = false;
  const auto refuse = [&](std::size_t line, const std::string& why) {
    io.err << "zelvora: " << shown << ": " << (json ? "Eintrag " : "Zeile ") << line
           << ", Spalte Datei: " << why << "\n";
    failed = true;
  };
  const auto done = [&](const std::vector<FolderFileResult>& results) {
    for (const FolderFileResult& result : results) {
      const Handed& h = handed.front();
      if (result.exists) refuse(h.line, Exists(h.file));
      if (result.failure) refuse(h.line, NotWritten(h.base, *result.failure));
      handed.pop_front();
    }
  };
  ImportReader* reading = nullptr;
  ImportReader reader(
      [&](ImportedRow& row) {
        json = reading->IsJson();
        fs::path file = out.paths->PathOf(row.base);
        if (file.empty()) {
          return refuse(row.line, NotWritten(row.base, FailureWithNumber(FailureNumber::BadFileName,
                                                                         row.base)));
        }
        if (!named.Insert(row.base)) {
          return refuse(row.line, MessageText(row.fileName) +
                                      " ist dieselbe Datei wie eine in einer früheren Zeile");
        }
        const bool exists = out.onDisk.contains(file.filename().string());
        if (!force && exists) return refuse(row.line, Exists(file));
        // A new file gets the name as the table gives it, byte for byte.
        if (!exists) file = outDir / row.fileName;
        writer.Add({file, CalculationFileText(row.calc), force});
        handed.push_back({row.line, row.base, file});
        done(writer.TakeDone());
      },
      say);
  reading = &reader;
  const bool read = FeedReader(source, reader);
  json = reader.IsJson();
  done(writer.Finish());
  if (!read) {
    unreadable();
    failed = true;
  }
  return failed ? kExitFileFailed : kExitDone;
}

int RunImportCommand(const ParsedCommand& parsed, CommandStreams& io, bool /*german*/) {
  return RunImport(parsed.Text("TABLE"), parsed.Text("--out"), parsed.Flag("--force"),
                   io.in ? *io.in : std::cin, io);
}

}  // namespace zelvora
