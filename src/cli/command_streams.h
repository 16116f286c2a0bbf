// The four subcommands on parsed arguments. Each writes its output only once it is complete (the
// table row by row, so that its memory stays flat), names every file that fails on the error
// stream, and returns the exit status: 0, or 1 when a file failed or the output could not be
// written.
#pragma once

#include <filesystem>
#include <istream>
#include <ostream>
#include <string>
#include <vector>

#include "cli/internal/table_format.h"
#include "cli/table_changes.h"
#include "graph/graph_drawing.h"

namespace zelvora {

// Where the subcommands write.
struct CommandStreams {
  std::ostream& out;
  std::ostream& err;
  bool outIsTerminal = false;
  std::istream* in = nullptr;  // standard input when not given
};

inline constexpr int kExitDone = 0;
inline constexpr int kExitFileFailed = 1;
inline constexpr int kExitUsage = 2;

// Writes text to io.out and flushes it: a stream that cannot take it (a full disk, a closed
// standard output) says "Ausgabe kann nicht geschrieben werden" on io.err and gives 1; else 1 when
// failed, 0 otherwise.
int Emit(CommandStreams& io, const std::string& text, bool failed);

// The folder output goes into, when it is missing or no folder: the failure is named, true.
bool FolderMissing(CommandStreams& io, const std::filesystem::path& dir);

// changes are applied to every calculation after it is loaded (see table_changes.h); a
// calculation they cannot be applied to is named and left out.
int RunTable(const std::vector<std::string>& paths, const TableOptions& options, CommandStreams& io,
             const std::vector<InputChange>& changes = {});
int RunCompare(const std::vector<std::string>& files, CommandStreams& io);
// TOMPRENA.DRK, TOMPRENA.TXT and TOMPRENA.PDF, whose graph page is drawn with graphSetting.
int RunReport(const std::string& file, const std::filesystem::path& outDir, int graphSetting,
              CommandStreams& io);
int RunGraph(const std::string& file, const GraphChoice& choice, int graphSetting,
             const std::filesystem::path& png, CommandStreams& io);

}  // namespace zelvora
