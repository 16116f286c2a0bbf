/*
 * Writes the commands' output and names their failures on the error stream, giving the matching
 * exit status.
 */
#include "cli/command_streams.h"

#include "base/message_text.h"
#include "base/messages.h"

namespace zelvora {

namespace fs = std::filesystem;

int Emit(CommandStreams& io, const std::string& text, bool failed) {
  io.out << text;
  // The flush brings out errors of buffered text before the stream is tested; a failed write gives
  // 1 whatever failed says.
  io.out.flush();
  if (!io.out) return OutputFailed(io);
  return failed ? kExitFileFailed : kExitDone;
}

int OutputFailed(CommandStreams& io) {
  io.err << "zelvora: Ausgabe kann nicht geschrieben werden\n";
  return kExitFileFailed;
}

void NameFailure(CommandStreams& io, const std::string& file, std::string_view message) {
  io.err << "zelvora: " << Fill(message, MessageText(file)) << "\n";
}

bool FolderMissing(CommandStreams& io, const fs::path& dir) {
  std::error_code ec;
  // An empty path counts as the current folder.
  if (fs::is_directory(dir.empty() ? fs::path(".") : dir, ec)) return false;
  const bool exists = fs::exists(dir, ec);
  NameFailure(io, dir.string(), exists ? "# ist kein Ordner" : "Ordner # nicht gefunden");
  return true;
}

}  // namespace zelvora
