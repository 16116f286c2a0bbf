#include "cli/man_page.h"

#include <vector>

#include "cli/help_texts.h"
#include "cli/internal/option_table.h"

namespace zelvora {
namespace {

// Text for roff: backslashes doubled as \e, a minus that starts a word (an option) as \-, and a
// line that would begin with a control character protected by \&.
std::string RoffText(std::string_view text) {
  std::string out;
  bool wordStart = true;
  bool lineStart = true;
  for (const char c : text) {
    if (lineStart && (c == '.' || c == '\'')) out += "\\&";
    if (c == '\\') {
      out += "\\e";
    } else if (c == '-' && (wordStart || out.ends_with("\\-"))) {
      out += "\\-";
    } else {
      out += c;
    }
    lineStart = c == '\n';
    wordStart = c == ' ' || c == '\n' || c == '[' || c == '(' || c == '|' || c == '"';
  }
  return out;
}

// One usage word in roff fonts: option names bold, value names italic, brackets, bars and dots
// roman.
std::string RoffUsageWord(std::string_view word) {
  std::string out;
  std::size_t i = 0;
  while (i < word.size()) {
    const std::size_t end = word.find_first_of(" []|.", i);
    if (end == i) {
      if (word[i] == ' ') {
        out += ' ';
      } else {
        out += "\\fR";
        out += word[i];
      }
      ++i;
      continue;
    }
    const std::string_view piece = word.substr(i, end == std::string_view::npos ? end : end - i);
    out += piece.starts_with('-') ? "\\fB" : "\\fI";
    out += RoffText(piece);
    i += piece.size();
  }
  return out + "\\fR";
}

std::string RoffUsage(const CommandSpec& spec, bool german) {
  std::string line = "\\fBzelvora " + std::string(spec.name) + "\\fR";
  for (const std::string& word : UsageWords(spec.name, german)) line += " " + RoffUsageWord(word);
  return line + "\n";
}

// Help text as roff: its lines filled, an empty line a new paragraph, an indented line kept on a
// line of its own.
std::string RoffParagraphs(std::string_view text) {
  std::string out;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = text.substr(start, end - start);
    if (line.empty()) {
      out += ".PP\n";
    } else if (line.starts_with(' ')) {
      out += ".br\n" + RoffText(line.substr(line.find_first_not_of(' '))) + "\n";
    } else {
      out += RoffText(line) + "\n";
    }
    start = end + 1;
  }
  return out;
}

// An option's description on one line: its continuation lines joined.
std::string JoinedDescription(std::string_view text) {
  std::string out;
  for (const char c : text) {
    if (c == '\n') {
      if (!out.empty()) out += ' ';
    } else {
      out += c;
    }
  }
  return out;
}

std::string RoffOptions(const CommandSpec& spec, bool german) {
  std::string out;
  for (const OptionSpec* option : OptionsOf(spec.name)) {
    if (option->kind == OptionKind::kPositional) continue;
    // The tag line of .TP: the name bold, a value's name italic after a blank.
    if (option->kind == OptionKind::kValue) {
      out += ".TP\n.BI \"" + RoffText(option->name) + " \" " +
             RoffText(german ? option->valueDe : option->valueEn);
    } else {
      out += ".TP\n.B " + RoffText(option->name);
    }
    out += "\n" + RoffText(JoinedDescription(german ? option->de : option->en)) + "\n";
  }
  return out;
}

std::string RoffExamples(const CommandSpec& spec, bool german) {
  std::string out = ".PP\n";
  if (german) {
    out += spec.oneExample ? "Beispiel:\n" : "Beispiele:\n";
  } else {
    out += spec.oneExample ? "Example:\n" : "Examples:\n";
  }
  out += ".PP\n.RS\n.nf\n";
  std::size_t start = 0;
  const std::string_view examples = spec.examples;
  while (start < examples.size()) {
    std::size_t end = examples.find('\n', start);
    if (end == std::string_view::npos) end = examples.size();
    std::string_view line = examples.substr(start, end - start);
    if (line.starts_with("  ")) line.remove_prefix(2);
    out += RoffText(line) + "\n";
    start = end + 1;
  }
  return out + ".fi\n.RE\n";
}

}  // namespace

std::string ManSynopsis(bool german) {
  std::string out;
  for (const CommandSpec& spec : Commands()) out += ".br\n" + RoffUsage(spec, german);
  return out;
}

std::string ManCommands(bool german) {
  std::string out;
  for (const CommandSpec& spec : Commands()) {
    out += ".SS " + std::string(spec.name) + "\n";
    out += RoffUsage(spec, german) + ".PP\n";
    out += RoffText(german ? spec.summaryDe : spec.summaryEn) + ".\n.PP\n";
    out += RoffParagraphs(german ? spec.aboutDe : spec.aboutEn);
    out += RoffOptions(spec, german);
    const std::string_view after = german ? spec.afterDe : spec.afterEn;
    if (!after.empty()) out += ".PP\n" + RoffParagraphs(after);
    out += RoffExamples(spec, german);
  }
  return out;
}

std::string ManPageFromTemplate(std::string_view manTemplate, bool german) {
  std::string page(manTemplate);
  for (const auto& [marker, part] :
       {std::pair<std::string, std::string>{"@SYNOPSIS@\n", ManSynopsis(german)},
        std::pair<std::string, std::string>{"@COMMANDS@\n", ManCommands(german)}}) {
    const std::size_t at = page.find(marker);
    if (at == std::string::npos) return "";
    page.replace(at, marker.size(), part);
  }
  return page;
}

}  // namespace zelvora
