// "zelvora graph": the graph F3 or F7 shows for one calculation file, as a PNG file.
#include "cli/graph_command.h"

#include "base/message_text.h"
#include "base/messages.h"
#include "base/program_end.h"
#include "cli/internal/calc_sources.h"
#include "cli/internal/command_runs.h"
#include "cli/internal/graph_output.h"
#include "cli/internal/option_table.h"
#include "files/replace_files.h"
#include "pdf/graph_file.h"

namespace zelvora {
namespace {

namespace fs = std::filesystem;

// The first letter decides, in either case; an empty answer gives a blank, which matches no
// choice.
char Capital(const std::string& answer) {
  const char c = answer.empty() ? ' ' : answer[0];
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

}  // namespace

// The ending and the folder are checked before the calculation is loaded, so that a bad --out
// fails without any computing. A wrong ending is a usage error, everything after it a file
// failure.
int RunGraph(const std::string& file, const GraphChoice& choice, int graphSetting,
             const fs::path& png, CommandStreams& io) {
  const std::optional<PictureFormat> format = PictureFormatOf(png);
  if (!format) {
    io.err << "zelvora: --out: " << MessageText(png.string())
           << " ist keine PNG-, PDF- oder SVG-Datei (.png, .pdf oder .svg)\n";
    return kExitUsage;
  }
  if (FolderMissing(io, png.parent_path())) return kExitFileFailed;
  LoadedCalculation loaded = LoadCalculationAsForm(file);
  if (!loaded.calc) {
    NameFailure(io, file, loaded.failure);
    return kExitFileFailed;
  }
  // The calculation is moved out here; loaded.calc must not be used for its contents below.
  const GraphPng picture = DrawGraphFile(std::move(*loaded.calc), choice, graphSetting, *format);
  if (!picture.lacking.empty()) {
    std::string message = picture.lacking;
    // Cuts trailing blanks; for a message of blanks alone, npos + 1 is 0 and everything goes.
    message.erase(message.find_last_not_of(' ') + 1);
    NameFailure(io, file, "#: " + message);
    return kExitFileFailed;
  }
  try {
    ReplaceFile(png, picture.png);
  } catch (const PlatformFailure& failure) {
    NameFailure(io, png.string(), std::string(kNotWritten) + " (" + FailureText(failure) + ")");
    return kExitFileFailed;
  }
  return kExitDone;
}

int RunGraphCommand(const ParsedCommand& parsed, CommandStreams& io, bool /*german*/) {
  // "v" or "V" for --axis gives 1, the quantity graph; anything else, also no answer, gives 0, the
  // price graph. Likewise --scale counts only when it starts with S.
  const GraphChoice choice{parsed.Flag("--db"), Capital(parsed.Text("--axis")) == 'V' ? 1 : 0,
                           Capital(parsed.Text("--scale")) == 'S'};
  return RunGraph(parsed.Text("FILE"), choice, parsed.Number("--setting"), parsed.Text("--out"),
                  io);
}

}  // namespace zelvora
