// "zelvora sensitivity": each input changed by -p % and +p %, as a table or a tornado chart.
#include "cli/sensitivity_command.h"

#include <cmath>

#include "base/message_text.h"
#include "base/messages.h"
#include "base/program_end.h"
#include "cli/help_texts.h"
#include "cli/internal/calc_sources.h"
#include "cli/internal/command_runs.h"
#include "cli/internal/display_text.h"
#include "cli/internal/item_names.h"
#include "cli/internal/item_units.h"
#include "cli/internal/option_table.h"
#include "cli/internal/picture_files.h"
#include "cli/internal/sensitivity.h"
#include "cli/internal/sensitivity_format.h"
#include "cli/internal/typed_values.h"
#include "pdf/german_number.h"
#include "pdf/tornado_picture.h"

namespace zelvora {
namespace {

namespace fs = std::filesystem;

// The values count only while failure is empty; otherwise failure holds the message for the user.
struct ParsedSensitivity {
  int result = 10;
  double percent = 10;
  std::string failure;
};

// Checks the percentage before the result name, so when both are wrong only the percentage is
// reported.
ParsedSensitivity ParseSensitivity(const SensitivityArguments& a) {
  ParsedSensitivity parsed;
  const std::optional<double> percent = ParseNumber(a.by);
  // Written as !(x > 0) rather than x <= 0, so that a NaN would be refused too. 100 itself is
  // allowed and takes the lower side down to zero.
  if (!percent || !(*percent > 0) || *percent > 100) {
    return {0, 0, "--by \"" + MessageText(a.by) + "\" ist keine Zahl über 0 bis 100"};
  }
  parsed.percent = *percent;
  const NameMatch result = ResultNamed(a.show);
  if (result.index < 0) return {0, 0, "--show: " + result.failure};
  parsed.result = result.index;
  return parsed;
}

// The sign comes from the caller and the number is given a decimal comma: "+" and 2.5 make "+2,5
// %".
std::string PercentLabel(const char* sign, double percent) {
  return sign + ShortestNumber(percent, ',') + " %";
}

}  // namespace

// The bars keep the order of s.rows, which ComputeSensitivity has sorted by falling effect, so the
// widest bar comes first.
TornadoContent TornadoOf(const Sensitivity& s, const std::string& file) {
  TornadoContent chart;
  chart.result = ResultPictureName(s.result);
  chart.unit = ResultUnit(s.result);
  chart.minusLabel = "Eingabe " + PercentLabel("−", s.percent);
  chart.plusLabel = "Eingabe " + PercentLabel("+", s.percent);
  chart.title = file + " – " + chart.result + ", jede Eingabe " + PercentLabel("±", s.percent);
  chart.base = s.base;
  for (const SensitivityRow& row : s.rows) {
    const std::string& unit = InputUnit(row.input);
    // Whole values get no decimals unless the unit is €: 500 in another unit gets 0, while 2.5 and
    // 500 € both get 2.
    const int decimals = row.value == std::floor(row.value) && unit != "€" ? 0 : 2;
    std::string value = GermanNumber(row.value, decimals);
    if (!unit.empty()) value += " " + unit;
    // A side whose changed value was refused stays empty here, which keeps it distinct from a
    // result of 0.
    chart.bars.push_back({InputColumnNames()[static_cast<std::size_t>(row.input)] + " " + value,
                          row.minus ? std::optional<double>(row.minus->result) : std::nullopt,
                          row.plus ? std::optional<double>(row.plus->result) : std::nullopt});
  }
  return chart;
}

// Arguments are checked before the file is loaded, so a wrong option gives the usage status even
// when the file cannot be read.
int RunSensitivity(const SensitivityArguments& a, CommandStreams& io) {
  const ParsedSensitivity parsed = ParseSensitivity(a);
  if (!parsed.failure.empty()) {
    io.err << "zelvora: " << parsed.failure << "\n";
    return kExitUsage;
  }
  const std::string shown = MessageText(a.file);  // in a message
  LoadedCalculation loaded = LoadCalculationAsForm(a.file);
  if (!loaded.calc) {
    io.err << "zelvora: " << Fill(loaded.failure, shown) << "\n";
    return kExitFileFailed;
  }
  Sensitivity s;
  try {
    s = ComputeSensitivity(*loaded.calc, parsed.result, parsed.percent);
  } catch (const PlatformFailure& failure) {
    io.err << "zelvora: " << shown << ": " << FailureText(failure) << "\n";
    return kExitFileFailed;
  }
  // The chart title carries the file name without its folders, whereas messages show the path as
  // given.
  const std::string title = DisplayFileName(fs::path(a.file).filename().string());
  // A returned status means that pictures were requested, written or failed, and ends the command
  // without the table. The chart content is built anew for each requested format.
  if (const std::optional<int> status = WritePictureFiles(
          io, a.png, a.pdf, a.svg,
          [&](PictureFormat format) { return RenderTornado(TornadoOf(s, title), format); })) {
    return *status;
  }
  return Emit(io, FormatSensitivity(s, a.table), false);
}

int RunSensitivityCommand(const ParsedCommand& parsed, CommandStreams& io, bool german) {
  SensitivityArguments a;
  a.file = parsed.Text("FILE");
  a.by = parsed.Text("--by");
  a.show = parsed.Text("--show");
  a.table.format = FormatOf(parsed);
  a.table.german = parsed.Flag("--german");
  a.png = parsed.Text("--png");
  a.pdf = parsed.Text("--pdf");
  a.svg = parsed.Text("--svg");
  const int status = RunSensitivity(a, io);
  // The help hint follows only wrong arguments; a failed file has nothing to do with how the
  // command was typed.
  if (status == kExitUsage) io.err << HelpHint("sensitivity", german);
  return status;
}

}  // namespace zelvora
