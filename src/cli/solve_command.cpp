// "zelvora solve": the smallest value of an input at which a result reaches a target.
#include "cli/solve_command.h"

#include "base/message_text.h"
#include "base/messages.h"
#include "base/program_end.h"
#include "cli/help_texts.h"
#include "cli/internal/calc_sources.h"
#include "cli/internal/command_runs.h"
#include "cli/internal/display_text.h"
#include "cli/internal/item_names.h"
#include "cli/internal/option_table.h"
#include "cli/internal/solve.h"
#include "cli/internal/table_columns.h"
#include "cli/internal/typed_values.h"

namespace zelvora {
namespace {

// The request is complete only while failure is empty; a failed parse returns a default request
// with it.
struct ParsedSolve {
  SolveRequest request;
  std::string failure;
};

// Reads the input name, then the result name, then the number, and stops at the first that fails,
// so one message is given at a time.
ParsedSolve ParseSolve(const SolveArguments& a) {
  ParsedSolve parsed;
  const NameMatch input = InputNamed(a.input);
  if (input.index < 0) return {{}, "--for: " + input.failure};
  parsed.request.input = input.index;
  const std::size_t equals = a.target.find('=');
  // Position 0 means that the result name is missing. The first '=' splits the text: "Gewinn=500"
  // gives "Gewinn" and "500", and any further '=' stays in the number part for ParseNumber to
  // judge.
  if (equals == std::string::npos || equals == 0) {
    return {{}, "--target \"" + MessageText(a.target) + "\" ist nicht ERGEBNIS=WERT"};
  }
  const NameMatch result = ResultNamed(a.target.substr(0, equals));
  if (result.index < 0) return {{}, "--target: " + result.failure};
  parsed.request.result = result.index;
  const std::string number = a.target.substr(equals + 1);
  const std::optional<double> value = ParseNumber(number);
  if (!value) return {{}, "--target: \"" + MessageText(number) + "\" ist keine Zahl"};
  parsed.request.target = *value;
  return parsed;
}

}  // namespace

// Runs parse, load and search in this order, each with its own message, so the search sees only a
// resolved request and a loaded calculation.
int RunSolve(const SolveArguments& a, CommandStreams& io) {
  const ParsedSolve parsed = ParseSolve(a);
  if (!parsed.failure.empty()) {
    io.err << "zelvora: " << parsed.failure << "\n";
    return kExitUsage;
  }
  const std::string shown = MessageText(a.file);
  LoadedCalculation loaded = LoadCalculationAsForm(a.file);
  if (!loaded.calc) {
    io.err << "zelvora: " << Fill(loaded.failure, shown) << "\n";
    return kExitFileFailed;
  }
  SolveOutcome outcome;
  try {
    outcome = SolveForTarget(*loaded.calc, parsed.request);
  } catch (const PlatformFailure& failure) {
    io.err << "zelvora: " << shown << ": " << FailureText(failure) << "\n";
    return kExitFileFailed;
  }
  const SolveRequest& r = parsed.request;
  // No value means that none of the scanned steps reached the target. The message gives the
  // results at both ends of the range, so the user can judge how far off the target is; the status
  // is the same as for an unreadable file.
  if (!outcome.value) {
    const std::string& input = InputColumnNames()[static_cast<std::size_t>(r.input)];
    const std::string& result = ResultColumnNames()[static_cast<std::size_t>(r.result)];
    io.err << "zelvora: " << shown << ": " << result << " " << ShortestNumber(r.target)
           << " wird mit " << input << " von " << ShortestNumber(outcome.low) << " bis "
           << ShortestNumber(outcome.high) << " nicht erreicht (" << result << " bei "
           << ShortestNumber(outcome.low) << ": " << ShortestNumber(outcome.resultAtLow) << ", bei "
           << ShortestNumber(outcome.high) << ": " << ShortestNumber(outcome.resultAtHigh) << ")\n";
    return kExitFileFailed;
  }
  // Only the number and a line end go out, so a script can take the output as it is; german
  // changes just the decimal mark.
  return Emit(io, ShortestNumber(*outcome.value, a.german ? ',' : '.') + "\n", false);
}

int RunSolveCommand(const ParsedCommand& parsed, CommandStreams& io, bool german) {
  // The braces fill SolveArguments by position, so these values must keep the order of its
  // members: file, input, target, german.
  const int status = RunSolve(
      {parsed.Text("FILE"), parsed.Text("--for"), parsed.Text("--target"), parsed.Flag("--german")},
      io);
  if (status == kExitUsage) io.err << HelpHint("solve", german);
  return status;
}

}  // namespace zelvora
