// The commands and their options as one table: what CLI11 is told and what the help texts say
// both come from here, in German and English. A new option is one row of Options(); a new
// command one row of Commands(), its options' rows and its run function (command_runs.h).
#pragma once

#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cli/command_streams.h"
#include "cli/internal/table_format.h"

namespace zelvora {

enum class OptionKind {
  kFlag,        // --db
  kValue,       // --out DIR
  kPositional,  // FILE, after the options or between them
};

// A value's rule, checked while parsing; a value that breaks it is a usage error.
enum class ValueCheck {
  kNone,
  kSetting,  // a whole number 1 ... 9
  kAxis,     // L or V, either case
  kScale,    // G or S, either case
  kPngFile,  // a file name ending in .png, either case
  kPdfFile,
  kSvgFile,
  kGraphFile,  // .png, .pdf or .svg
  kPixelSize,  // WIDTHxHEIGHT, each 100 to 8000
};

struct OptionSpec {
  std::string_view command;  // the subcommand it belongs to
  std::string_view name;     // "--csv"; a positional's English name ("FILE")
  OptionKind kind = OptionKind::kFlag;
  // The value's name in the help ("ORDNER" / "DIR", "1..9"); a positional's name in each language.
  std::string_view valueDe{}, valueEn{};
  // The description in the option list; a "\n" starts a continuation line, a leading one puts
  // the description below the option.
  std::string_view de{}, en{};
  bool required = false;
  bool many = false;  // a positional taking one or more values; an option given more than once
  // Options of the same group above 0 exclude each other; the usage line shows [--a | --b].
  int group = 0;
  std::string_view excludes{};  // names of further options it excludes, blank-separated
  ValueCheck check = ValueCheck::kNone;
  std::string_view fallback{};  // the value when the option is not given
};

// What the command line gave one subcommand, by option name (a flag holds one "" per use, an
// option not given its fallback when it has one).
struct ParsedCommand {
  std::map<std::string, std::vector<std::string>, std::less<>> given;
  bool Flag(std::string_view name) const;
  // The first value, or "" when there is none.
  std::string Text(std::string_view name) const;
  std::vector<std::string> Texts(std::string_view name) const;
  // The first value as a number (checked while parsing), or 0.
  int Number(std::string_view name) const;
};

using RunFunction = int (*)(const ParsedCommand&, CommandStreams&, bool german);

struct CommandSpec {
  std::string_view name;
  std::string_view summaryDe{}, summaryEn{};  // its line in the program's help
  // The help between the usage line and the option list, and after the option list.
  std::string_view aboutDe{}, aboutEn{};
  std::string_view afterDe{}, afterEn{};
  std::string_view examples{};  // the same in both languages
  bool oneExample = false;      // "Beispiel:" instead of "Beispiele:"
  RunFunction run = nullptr;
};

std::span<const CommandSpec> Commands();
std::span<const OptionSpec> Options();
// The options of one command in the table's order.
std::vector<const OptionSpec*> OptionsOf(std::string_view command);

// The output format the format options (--csv, --tsv, --json, --german) of a command choose:
// text when none is given, CSV for --german alone.
TableFormat FormatOf(const ParsedCommand& parsed);

}  // namespace zelvora
