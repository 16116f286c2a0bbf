/*
 * Words the messages for a wrong command line. ValueCheckFailure tests one option value and
 * returns an empty string when it fits. GermanUsageError recognises English messages by their
 * fixed phrases and keeps the option names; a message it does not recognise is quoted whole, so
 * nothing is lost when a wording changes.
 */
#include "cli/internal/usage_errors.h"

#include <string_view>

namespace zelvora {
namespace {

bool StartsWith(const std::string& text, std::string_view start) {
  return text.rfind(start, 0) == 0;
}

// Small ASCII letters are raised before comparing, so a and b must be given as capitals.
bool OneOf(const std::string& value, char a, char b) {
  if (value.size() != 1) return false;
  const char c = value[0] >= 'a' && value[0] <= 'z' ? static_cast<char>(value[0] - 32) : value[0];
  return c == a || c == b;
}

}  // namespace

std::string ValueCheckFailure(ValueCheck check, const std::string& value, bool german) {
  switch (check) {
    case ValueCheck::kNone: return "";
    case ValueCheck::kSetting:
      if (value.size() == 1 && value[0] >= '1' && value[0] <= '9') return "";
      return german ? value + " ist keine Grafikeinstellung 1 bis 9"
                    : value + " is not a graph setting 1 to 9";
    case ValueCheck::kAxis:
      if (OneOf(value, 'L', 'V')) return "";
      return german ? value + " ist weder L noch V" : value + " is neither L nor V";
    case ValueCheck::kScale:
      if (OneOf(value, 'G', 'S')) return "";
      return german ? value + " ist weder G noch S" : value + " is neither G nor S";
  }
  return "";
}

std::string GermanUsageError(const std::string& english) {
  for (const std::string_view start : {"The following argument was not expected: ",
                                       "The following arguments were not expected: "}) {
    if (StartsWith(english, start)) {
      const bool one = start.find("arguments") == std::string_view::npos;
      return (one ? "unerwartetes Argument: " : "unerwartete Argumente: ") +
             english.substr(start.size());
    }
  }
  // Has to come before the general " is required" test, which would turn it into "A subcommand
  // fehlt".
  if (english == "A subcommand is required") return "ein Befehl fehlt";
  // "--out: 1 required TEXT missing", "--setting: At Most 1 required but received 2"
  const std::size_t colon = english.find(": ");
  // Without a colon this is the whole message, so the tests that use the name check for the colon
  // first.
  const std::string name = english.substr(0, colon);
  if (colon != std::string::npos && english.ends_with(" missing"))
    return name + " braucht einen Wert";
  if (colon != std::string::npos && english.find(": At Most ") == colon) {
    return name + " steht mehr als einmal";
  }
  if (english.ends_with(" is required")) {
    // 12 is the length of " is required": "--out is required" becomes "--out fehlt".
    return english.substr(0, english.size() - 12) + " fehlt";
  }
  // "--tsv excludes --csv"
  if (const std::size_t at = english.find(" excludes "); at != std::string::npos) {
    // 10 is the length of " excludes ", so the second name starts right after it.
    return english.substr(0, at) + " und " + english.substr(at + 10) + " schließen einander aus";
  }
  return "falscher Aufruf (" + english + ")";
}

}  // namespace zelvora
