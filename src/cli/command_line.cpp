/*
 * Builds a CLI11 parser from the option table, parses the arguments and runs the chosen
 * subcommand. Every row becomes a CLI11 option, and the Registered pairs keep row and option
 * together, so that after the parse ParsedOf can collect the values under the row's name. Help,
 * version and usage errors leave the parser as exceptions and are turned into output and an exit
 * status here.
 */
#include "cli/command_line.h"

#include <CLI/CLI.hpp>
#include <memory>

#include "base/message_text.h"
#include "cli/help_texts.h"
#include "cli/internal/option_table.h"
#include "cli/internal/usage_errors.h"

namespace zelvora {
namespace {

// CLI11 asks this for every help text; the texts come from the option table.
class HelpFormatter : public CLI::FormatterBase {
 public:
  explicit HelpFormatter(bool german) : german_(german) {}
  std::string make_help(const CLI::App* app, std::string, CLI::AppFormatMode) const override {
    return HelpText(app->get_name(), german_);
  }

 private:
  bool german_;
};

// One row of the option table told to CLI11.
CLI::Option* AddOption(CLI::App& sub, const OptionSpec& spec, bool german) {
  CLI::Option* option = nullptr;
  switch (spec.kind) {
    case OptionKind::kFlag: option = sub.add_flag(std::string(spec.name)); break;
    case OptionKind::kValue:
      option = sub.add_option(std::string(spec.name))->type_name("TEXT");
      if (spec.many) option->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
      break;
    case OptionKind::kPositional:
      // The positional is registered under a name that depends on the language; ParsedOf files its
      // values under spec.name, so commands look them up the same way in both.
      option = sub.add_option(std::string(german ? spec.valueDe : spec.valueEn))->type_name("TEXT");
      if (spec.many) option->expected(1, CLI::detail::expected_max_vector_size)->allow_extra_args();
      break;
  }
  if (spec.required) option->required();
  if (spec.check != ValueCheck::kNone) {
    const ValueCheck check = spec.check;
    // A file name's check goes unnamed: its value name is long and CLI11 would repeat it in
    // "1 required TEXT missing".
    const bool fileName = check == ValueCheck::kPngFile || check == ValueCheck::kPdfFile ||
                          check == ValueCheck::kSvgFile || check == ValueCheck::kGraphFile;
    // Both values are captured by copy because CLI11 calls the check during the parse, long after
    // this function has returned. An empty text accepts the value, any other is the error.
    option->check(CLI::Validator(
        [check, german](std::string& value) { return ValueCheckFailure(check, value, german); },
        fileName ? std::string() : std::string(german ? spec.valueDe : spec.valueEn)));
  }
  return option;
}

// The options of one subcommand, registered, with their exclusions.
struct Registered {
  const OptionSpec* spec;
  CLI::Option* option;
};
std::vector<Registered> AddOptions(CLI::App& sub, std::string_view command, bool german) {
  std::vector<Registered> added;
  for (const OptionSpec* spec : OptionsOf(command)) {
    added.push_back({spec, AddOption(sub, *spec, german)});
  }
  // Exclusions need a second pass, since an option can exclude one registered after it. Group 0
  // means no group, and an option is never paired with itself there, which CLI11 would refuse.
  for (const Registered& a : added) {
    for (const Registered& b : added) {
      if (&a != &b && a.spec->group > 0 && a.spec->group == b.spec->group) {
        a.option->excludes(b.option);
      }
    }
    std::string_view names = a.spec->excludes;
    while (!names.empty()) {
      // The list is parted by single spaces: for "--a --b" end is 3 and 4 characters go. At the
      // last name find gives npos, and both limits keep the cut within the text.
      const std::size_t end = std::min(names.find(' '), names.size());
      for (const Registered& b : added) {
        if (b.spec->name == names.substr(0, end)) a.option->excludes(b.option);
      }
      names.remove_prefix(std::min(end + 1, names.size()));
    }
  }
  return added;
}

// An option that was not given appears only if it has a fallback, so a missing entry means neither
// was there.
ParsedCommand ParsedOf(const std::vector<Registered>& options) {
  ParsedCommand parsed;
  for (const Registered& r : options) {
    const std::string name(r.spec->name);
    if (r.option->count() == 0) {
      if (!r.spec->fallback.empty()) parsed.given[name] = {std::string(r.spec->fallback)};
    } else if (r.spec->kind == OptionKind::kFlag) {
      // A flag has no text: given twice, it yields two empty strings, and only their number
      // counts.
      parsed.given[name] = std::vector<std::string>(r.option->count());
    } else {
      parsed.given[name] = r.option->results();
    }
  }
  return parsed;
}

}  // namespace

int RunCommandLine(int argc, const char* const* argv, CommandStreams& io, bool german) {
  CLI::App app("", "zelvora");
  // Formatter and help flag are set before the subcommands are added, because CLI11 hands them
  // down when a subcommand is created.
  app.formatter(std::make_shared<HelpFormatter>(german));
  app.set_help_flag("-h,--help");
  app.set_version_flag("-V,--version", std::string("zelvora ") + ZELVORA_VERSION);
  app.require_subcommand(1);

  struct Sub {
    const CommandSpec* spec;
    CLI::App* app;
    std::vector<Registered> options;
  };
  std::vector<Sub> subs;
  for (const CommandSpec& spec : Commands()) {
    CLI::App* sub = app.add_subcommand(std::string(spec.name));
    subs.push_back({&spec, sub, AddOptions(*sub, spec.name, german)});
  }

  const auto usageError = [&](const std::string& message) {
    std::string command = "zelvora";
    // Only subcommands met in the parse are listed here, so the hint names the chosen command, or
    // the program when there was none.
    for (const CLI::App* sub : app.get_subcommands()) command = sub->get_name();
    // CLI11 names what it was given as it stands: a control byte in it is shown escaped.
    io.err << "zelvora: " << MessageText(message) << "\n" << HelpHint(command, german);
    return kExitUsage;
  };
  try {
    // Help and version requests derive from ParseError as well, so their handlers must stand
    // before the general one.
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    // CLI11 passes this on to the chosen subcommand, so "compare --help" prints the help of
    // compare.
    return Emit(io, app.help(), false);
  } catch (const CLI::CallForVersion& version) {
    return Emit(io, std::string(version.what()) + "\n", false);
  } catch (const CLI::ParseError& e) {
    const bool unknownCommand = app.get_subcommands().empty() && argc > 1 && argv[1][0] != '-';
    if (unknownCommand) {
      return usageError((german ? "unbekannter Befehl " : "unknown command ") +
                        std::string(argv[1]));
    }
    // An argument the command does not know is named before a missing one: CLI11 checks what is
    // required first, and "DATEI fehlt" would hide the mistyped option.
    if (dynamic_cast<const CLI::RequiredError*>(&e) != nullptr) {
      for (const CLI::App* sub : app.get_subcommands()) {
        if (const std::vector<std::string> extra = sub->remaining(); !extra.empty()) {
          // The exception is built only for its English wording, which is also what
          // GermanUsageError takes as input.
          const std::string english = CLI::ExtrasError(extra).what();
          return usageError(german ? GermanUsageError(english) : english);
        }
      }
    }
    // The value checks say why in the help's language already.
    const bool ours = dynamic_cast<const CLI::ValidationError*>(&e) != nullptr;
    return usageError(german && !ours ? GermanUsageError(e.what()) : std::string(e.what()));
  }

  for (const Sub& sub : subs) {
    if (!sub.app->parsed()) continue;
    const ParsedCommand parsed = ParsedOf(sub.options);
    // Commands write to their out in every format; for data formats that out is replaced by
    // dataOut here, while errors stay on err.
    if (io.dataOut != nullptr && FormatOf(parsed) != TableFormat::kText) {
      CommandStreams data{*io.dataOut, io.err, io.outIsTerminal, io.in, io.dataOut};
      return sub.spec->run(parsed, data, german);
    }
    return sub.spec->run(parsed, io, german);
  }
  return kExitUsage;
}

}  // namespace zelvora
