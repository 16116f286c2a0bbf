/*
 * Reads the grid's arguments, computes one result over two input ranges and writes it as a table
 * or as heat map files. RunGridCommand copies the parsed options into GridArguments, and RunGrid
 * takes them from there to the exit status. ParseGridArguments checks everything that can be
 * judged without the calculation file, so that usage errors come before any file is read.
 */
#include "cli/grid_command.h"

#include <cstdlib>

#include "base/message_text.h"
#include "base/messages.h"
#include "base/program_end.h"
#include "cli/help_texts.h"
#include "cli/internal/calc_sources.h"
#include "cli/internal/command_runs.h"
#include "cli/internal/display_text.h"
#include "cli/internal/grid_format.h"
#include "cli/internal/grid_picture.h"
#include "cli/internal/item_names.h"
#include "cli/internal/option_table.h"
#include "cli/internal/picture_files.h"
#include "cli/internal/table_columns.h"
#include "cli/internal/typed_values.h"
#include "cli/internal/usage_errors.h"

namespace zelvora {
namespace {

namespace fs = std::filesystem;

// One side of the grid. A range that is too long leaves failure empty and values unfilled; count
// alone tells of it.
struct Axis {
  int input = -1;
  std::vector<double> values;
  long long count = 0;
  std::string failure;
};

// Takes the text apart at its first '=': the input's name before it, the range behind it. The
// order of the checks decides which of several errors is reported.
Axis AxisOf(const std::string& text, const char* option) {
  Axis axis;
  const std::size_t equals = text.find('=');
  if (equals == std::string::npos) {
    axis.failure =
        std::string(option) + " \"" + MessageText(text) + "\" ist nicht EINGABE=VON..BIS/SCHRITT";
    return axis;
  }
  const NameMatch input = InputNamed(text.substr(0, equals));
  if (input.index < 0) {
    axis.failure = std::string(option) + ": " + input.failure;
    return axis;
  }
  ValueRange range = ParseValueRange(text.substr(equals + 1), kMaxGridSide);
  axis.input = input.index;
  const std::string& inputName = InputColumnNames()[static_cast<std::size_t>(input.index)];
  // The first value is named first when the form would not take it, whatever else the range
  // holds: -9000000000000..9000000000000/1 is refused for its -9000000000000, as given.
  if (range.first) {
    if (const std::string refusal = TypedValueRefusal(*range.first); !refusal.empty()) {
      axis.failure = std::string(option) + ": " + inputName + " " + MessageText(range.firstGiven) +
                     " nimmt das Formular nicht an (" + refusal + ")";
      return axis;
    }
  }
  // Set before the length check, because ParseGridArguments needs the count of a range it refuses.
  axis.count = range.count;
  if (range.count > static_cast<long long>(kMaxGridSide)) return axis;  // the grid names both
  if (!range.failure.empty()) {
    axis.failure = std::string(option) + ": " + range.failure;
    return axis;
  }
  // A range can start with an admitted value and still run into a refused one, so each value is
  // tried.
  for (const double v : range.values) {
    if (const std::string refusal = TypedValueRefusal(v); !refusal.empty()) {
      axis.failure = std::string(option) + ": " + inputName + " " + ShortestNumber(v) +
                     " nimmt das Formular nicht an (" + refusal + ")";
      return axis;
    }
  }
  axis.values = std::move(range.values);
  return axis;
}

}  // namespace

// On failure the request is empty and must not be used.
ParsedGrid ParseGridArguments(const GridArguments& a) {
  ParsedGrid parsed;
  Axis rows = AxisOf(a.rows, "--rows");
  if (!rows.failure.empty()) return {{}, rows.failure};
  Axis cols = AxisOf(a.cols, "--cols");
  if (!cols.failure.empty()) return {{}, cols.failure};
  // ComputeGrid writes the column's value after the row's, so with one input for both the row's
  // value would be lost.
  if (rows.input == cols.input) {
    return {{},
            "--rows und --cols nennen dieselbe Eingabe " +
                InputColumnNames()[static_cast<std::size_t>(rows.input)]};
  }
  // Checked only after both axes are read, so that the message can give both sides, for example
  // 300 × 20. It must come before the values are used, since a side that is too long has none.
  if (rows.count > static_cast<long long>(kMaxGridSide) ||
      cols.count > static_cast<long long>(kMaxGridSide)) {
    return {{},
            "das Raster hätte " + std::to_string(rows.count) + " × " + std::to_string(cols.count) +
                " Zellen, höchstens " + std::to_string(kMaxGridSide) + " × " +
                std::to_string(kMaxGridSide) + " sind möglich"};
  }
  const NameMatch result = ResultNamed(a.show);
  if (result.index < 0) return {{}, "--show: " + result.failure};
  if (!a.size.empty() && a.png.empty()) return {{}, "--size gilt nur mit --png"};
  // A width of 0 is how ParsePixelSize reports an unusable size.
  if (!a.size.empty() && ParsePixelSize(a.size).width == 0) {
    return {{}, "--size: " + a.size + " ist keine Größe BREITExHÖHE von 100x100 bis 8000x8000"};
  }
  parsed.request = {rows.input, std::move(rows.values), cols.input, std::move(cols.values),
                    result.index};
  return parsed;
}

// Parses the arguments itself, so it can be called without RunGridCommand.
int RunGrid(const GridArguments& a, CommandStreams& io) {
  const ParsedGrid parsed = ParseGridArguments(a);
  if (!parsed.failure.empty()) {
    io.err << "zelvora: " << parsed.failure << "\n";
    return kExitUsage;
  }
  const std::string shown = DisplayFileName(a.file);  // in the grid's heading
  const std::string named = MessageText(a.file);      // in a message
  LoadedCalculation loaded = LoadCalculationAsForm(a.file);
  if (!loaded.calc) {
    io.err << "zelvora: " << Fill(loaded.failure, named) << "\n";
    return kExitFileFailed;
  }
  // ComputeGrid sums the detail items again for each cell. A chosen input that is such a sum would
  // lose its grid value, and all cells along that axis would be equal.
  if (const std::string problem = GridProblem(*loaded.calc, parsed.request); !problem.empty()) {
    io.err << "zelvora: " << named << ": " << problem << "\n";
    return kExitFileFailed;
  }
  Grid grid;
  try {
    grid = ComputeGrid(*loaded.calc, parsed.request);
  } catch (const PlatformFailure& failure) {
    io.err << "zelvora: " << named << ": " << FailureText(failure) << "\n";
    return kExitFileFailed;
  }
  PixelSize size{kHeatMapPngWidth, kHeatMapPngHeight};
  // The text has passed ParseGridArguments, so the size is usable here.
  if (!a.size.empty()) size = ParsePixelSize(a.size);
  const std::string title = DisplayFileName(fs::path(a.file).filename().string());
  // A status means the command ends here; without one the grid goes to standard output as text.
  if (const std::optional<int> status =
          WritePictureFiles(io, a.png, a.pdf, a.svg, [&](PictureFormat format) {
            return RenderHeatMap(HeatMapOf(grid, title), format, size.width, size.height);
          })) {
    return *status;
  }
  const char* noColor = std::getenv("NO_COLOR");
  // NO_COLOR turns colours off only when it is set and not empty.
  const bool colours = io.outIsTerminal && (noColor == nullptr || *noColor == '\0');
  io.out << FormatGrid(grid, {a.table, colours, shown});
  // Flushed before the test, as a full disk or closed pipe may show only when the buffer is
  // written.
  io.out.flush();
  if (!io.out) {
    io.err << "zelvora: Ausgabe kann nicht geschrieben werden\n";
    return kExitFileFailed;
  }
  return kExitDone;
}

int RunGridCommand(const ParsedCommand& parsed, CommandStreams& io, bool german) {
  GridArguments a;
  a.file = parsed.Text("FILE");
  a.rows = parsed.Text("--rows");
  a.cols = parsed.Text("--cols");
  a.show = parsed.Text("--show");
  a.table.format = FormatOf(parsed);
  // This flag shapes the table; the parameter german chooses the language of the help hint.
  a.table.german = parsed.Flag("--german");
  a.png = parsed.Text("--png");
  a.pdf = parsed.Text("--pdf");
  a.svg = parsed.Text("--svg");
  a.size = parsed.Text("--size");
  // Parsed here already, so that a usage error can be followed by the hint to the command's help;
  // RunGrid has no such hint.
  if (const ParsedGrid grid = ParseGridArguments(a); !grid.failure.empty()) {
    io.err << "zelvora: " << grid.failure << "\n" << HelpHint("grid", german);
    return kExitUsage;
  }
  return RunGrid(a, io);
}

}  // namespace zelvora
