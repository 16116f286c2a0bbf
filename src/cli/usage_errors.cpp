/*
 * Checks the values given to options and puts English usage errors into German. ValueCheckFailure
 * returns an empty string for a good value and otherwise the message in the language asked for.
 * GermanUsageError knows an error only by its wording, so a text worded differently ends in the
 * general form on its last line, with the English inside.
 */
#include "cli/internal/usage_errors.h"

#include <charconv>
#include <string_view>

#include "pdf/picture_surface.h"

namespace zelvora {
namespace {

bool StartsWith(const std::string& text, std::string_view start) {
  // rfind from position 0 can match only at the start, so the rest of the text is not searched.
  return text.rfind(start, 0) == 0;
}

// a and b have to be capitals, since only value is raised to upper case: l (108) becomes L (76).
bool OneOf(const std::string& value, char a, char b) {
  if (value.size() != 1) return false;
  const char c = value[0] >= 'a' && value[0] <= 'z' ? static_cast<char>(value[0] - 32) : value[0];
  return c == a || c == b;
}

std::string PictureFileFailure(const std::string& value, PictureFormat format, const char* ending,
                               bool german) {
  if (PictureFormatOf(value) == format) return "";
  return german ? value + " endet nicht auf " + ending : value + " does not end in " + ending;
}

}  // namespace

// An accepted width is at least 100, which is why ValueCheckFailure can test for a width above 0.
PixelSize ParsePixelSize(const std::string& value) {
  const std::size_t x = value.find_first_of("xX");
  if (x == std::string::npos) return {};
  int width = 0, height = 0;
  const char* end = value.data() + value.size();
  const auto w = std::from_chars(value.data(), value.data() + x, width);
  const auto h = std::from_chars(value.data() + x + 1, end, height);
  // Both numbers must fill their part: 800x600px stops at the p and is refused. The error codes
  // are needed too, as in x600 the empty width ends right at the x, and a number too large for int
  // is still read to its end.
  if (w.ptr != value.data() + x || h.ptr != end || w.ec != std::errc{} || h.ec != std::errc{}) {
    return {};
  }
  // from_chars takes a minus sign, so negative sizes are refused here.
  if (width < 100 || width > 8000 || height < 100 || height > 8000) return {};
  return {width, height};
}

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
    case ValueCheck::kPngFile:
      return PictureFileFailure(value, PictureFormat::kPng, ".png", german);
    case ValueCheck::kPdfFile:
      return PictureFileFailure(value, PictureFormat::kPdf, ".pdf", german);
    case ValueCheck::kSvgFile:
      return PictureFileFailure(value, PictureFormat::kSvg, ".svg", german);
    case ValueCheck::kGraphFile:
      if (PictureFormatOf(value)) return "";
      return german ? value + " ist keine PNG-, PDF- oder SVG-Datei (.png, .pdf oder .svg)"
                    : value + " is no PNG, PDF or SVG file (.png, .pdf or .svg)";
    case ValueCheck::kPixelSize:
      if (ParsePixelSize(value).width > 0) return "";
      return german ? value + " ist keine Größe BREITExHÖHE von 100x100 bis 8000x8000"
                    : value + " is no size WIDTHxHEIGHT from 100x100 to 8000x8000";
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
  // Has to come before the test for " is required", which would otherwise leave "A subcommand" in
  // the German text.
  if (english == "A subcommand is required") return "ein Befehl fehlt";
  // "--out: 1 required TEXT missing", "--setting: At Most 1 required but received 2"
  const std::size_t colon = english.find(": ");
  // Without a colon this is the whole text, so the two tests that use name check for the colon
  // first.
  const std::string name = english.substr(0, colon);
  if (colon != std::string::npos && english.ends_with(" missing"))
    return name + " braucht einen Wert";
  if (colon != std::string::npos && english.find(": At Most ") == colon) {
    return name + " steht mehr als einmal";
  }
  if (english.ends_with(" is required")) {
    // 12 is the length of " is required", as 10 below is that of " excludes "; each number must
    // change with its text.
    return english.substr(0, english.size() - 12) + " fehlt";
  }
  // "--tsv excludes --csv"
  if (const std::size_t at = english.find(" excludes "); at != std::string::npos) {
    return english.substr(0, at) + " und " + english.substr(at + 10) + " schließen einander aus";
  }
  return "falscher Aufruf (" + english + ")";
}

}  // namespace zelvora
