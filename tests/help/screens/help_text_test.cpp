// The help text that comes with the program: code page 437 lines of at most 74 characters with
// CR LF line ends, made from its UTF-8 source, covering every input, result, key and file.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "base/cp437.h"
#include "base/messages.h"
#include "base/program_end.h"
#include "console/virtual_console.h"
#include "form/screen_layout.h"
#include "help/screens/show_help.h"
#include "model/calculation.h"
#include "support/temp_dir.h"

namespace zelvora {
namespace {

namespace fs = std::filesystem;

// ZELVORA_SOURCE_DIR must be defined by the build as a string literal. The files are read from the
// source tree, not from an installed copy.
const fs::path kSource = fs::path(ZELVORA_SOURCE_DIR) / "data";

// Binary mode keeps CR and LF as they are in the file. A missing file gives an empty string.
std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Splits at CR LF and requires the last line to end with it too; a remainder without it is
// reported and dropped. A lone CR or LF stays inside its line, where the byte check of the first
// test finds it.
std::vector<std::string> ShippedLines() {
  const std::string bytes = ReadBytes(kSource / "TOMPRENA.HLP");
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < bytes.size()) {
    const std::size_t end = bytes.find("\r\n", start);
    if (end == std::string::npos) {
      ADD_FAILURE() << "the help text does not end with CR LF";
      break;
    }
    lines.push_back(bytes.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

// Runs of blanks as one blank, so that "Mindest-Lp  I" is found as "Mindest-Lp I".
std::string CollapseBlanks(const std::string& text) {
  std::string out;
  for (char c : text) {
    // A blank is dropped if the last character kept was a blank, so a run shrinks to its first
    // one.
    if (c == ' ' && !out.empty() && out.back() == ' ') continue;
    out += c;
  }
  return out;
}

// The name in a label: without the marker in front, the dots after it and the trailing blank.
std::string LabelName(std::string label) {
  while (!label.empty() && (label[0] == ' ' || label[0] == '-' || label[0] == '+' ||
                            label[0] == '=' || label[0] == '*')) {
    label.erase(0, 1);
  }
  // Cuts at the first pair of dots or at a dot before a percent sign, whichever leaves less. A
  // label "- Name ....% " loses its marker, is cut to "Name " and ends as "Name".
  for (const char* end : {"..", ".%"}) {
    const std::size_t at = label.find(end);
    if (at != std::string::npos) label.resize(at);
  }
  while (!label.empty() && (label.back() == ' ' || label.back() == '.')) label.pop_back();
  return CollapseBlanks(label);
}

TEST(HelpText, IsCodePage437LinesOfAtMost74Characters) {
  const std::vector<std::string> lines = ShippedLines();
  // An empty or badly truncated file would pass the loop below without checking anything, so a
  // minimum length is required first.
  ASSERT_GT(lines.size(), 200u);
  for (std::size_t n = 0; n < lines.size(); ++n) {
    SCOPED_TRACE(n + 1);
    EXPECT_LE(lines[n].size(), 74u);
    for (char c : lines[n]) {
      const auto b = static_cast<unsigned char>(c);
      // Rejects control characters as well as 255, which in code page 437 is a no-break space and
      // looks just like an ordinary blank.
      EXPECT_TRUE(b >= 32 && b != 127 && b != 255) << "byte " << int{b};
    }
  }
  // Made from the UTF-8 source by the conversion script.
  std::string expected;
  std::istringstream source(ReadBytes(kSource / "help" / "TOMPRENA.HLP.utf8"));
  // getline removes the LF and the loop adds CR LF, so the result is the same whether or not the
  // source ends with a newline.
  for (std::string line; std::getline(source, line);) expected += Cp437(line) + "\r\n";
  EXPECT_EQ(ReadBytes(kSource / "TOMPRENA.HLP"), expected)
      << "run scripts/make-help.sh after changing data/help/TOMPRENA.HLP.utf8";
}

TEST(HelpText, ExplainsEveryInputResultDetailGroupKeyAndFile) {
  std::string text;
  // Lines are joined with a newline that the names do not contain, so a name has to stand whole on
  // one line.
  for (const std::string& line : ShippedLines()) text += CollapseBlanks(line) + "\n";
  std::vector<std::string> names;
  for (int k = 0; k < kInputCount; ++k) names.push_back(LabelName(InputLabel(k)));
  for (int k = 0; k < kResultCount; ++k) names.push_back(LabelName(ResultLabel(k)));
  // Detail labels 1, 6, 11 and 16 stand for their groups. Cutting at " 1" removes the number and
  // what follows it, leaving the name of the group; a label without it is used whole.
  for (int i : {1, 6, 11, 16}) {
    std::string group = DefaultDetailLabel(i);
    names.push_back(group.substr(0, group.find(" 1")));
  }
  for (const char* key :
       {"F1",           "F2",          "F3",          "F4",       "F5",           "F6",
        "F7",           "F8",          "F9",          "F10",      "Tab",          "Shift-Tab",
        "Esc",          "Enter",       "Bild auf",    "Bild ab",  "Pfeil auf",    "Pfeil ab",
        "Einfg",        "Entf",        "Rückschritt", "Pos1",     "Ende",         "Alt-T",
        "Alt-R",        "L/V",         "G/S",         "NAME.DAT", "TOMPRENA.DRK", "TOMPRENA.TXT",
        "TOMPRENA.PNG", "TOMPRENA.HLP"}) {
    // The help text is in code page 437, so names with umlauts such as Rückschritt must be
    // converted before the search.
    names.push_back(Cp437(key));
  }
  for (const std::string& name : names) {
    EXPECT_NE(text.find(name), std::string::npos) << ToUtf8(name);
  }
}

// A message's fixed parts (around each "#") without blanks at their ends.
std::vector<std::string> FixedParts(std::string_view message) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (;;) {
    const std::size_t hash = message.find('#', start);
    // After the last "#" hash is npos, and substr limits the overlong count to the end of the
    // message. "Datei # fehlt" gives the parts "Datei" and "fehlt".
    std::string part = CollapseBlanks(Cp437(message.substr(start, hash - start)));
    const std::size_t first = part.find_first_not_of(' ');
    // A part made of blanks alone is left out, as it would say nothing about the line.
    if (first != std::string::npos) {
      parts.push_back(part.substr(first, part.find_last_not_of(' ') - first + 1));
    }
    if (hash == std::string_view::npos) return parts;
    start = hash + 1;
  }
}

// Whether line holds the parts in their order.
bool HoldsInOrder(const std::string& line, const std::vector<std::string>& parts) {
  std::size_t at = 0;
  for (const std::string& part : parts) {
    at = line.find(part, at);
    if (at == std::string::npos) return false;
    // The next search starts behind the part just found, so parts cannot overlap or match in the
    // wrong order.
    at += part.size();
  }
  return true;
}

TEST(HelpText, QuotesEveryMessageTheProgramShows) {
  std::vector<std::string> lines;
  for (const std::string& line : ShippedLines()) lines.push_back(CollapseBlanks(line));
  for (const MessageEntry& message : kMessages) {
    const std::vector<std::string> parts = FixedParts(message.text);
    // HoldsInOrder accepts any line for an empty list, so a message without fixed text must fail
    // here.
    ASSERT_FALSE(parts.empty()) << message.name;
    // All the parts have to be on a single line; a message wrapped over two lines of the help is
    // not found.
    const bool found = std::any_of(lines.begin(), lines.end(), [&](const std::string& line) {
      return HoldsInOrder(line, parts);
    });
    EXPECT_TRUE(found) << message.name << ": \"" << message.text << "\"";
  }
}

TEST(HelpText, ListsEveryFailureNumber) {
  const std::vector<std::string> lines = ShippedLines();
  // The heading must match the whole line. The search below starts from it, so numbers mentioned
  // earlier in the text do not count.
  const auto heading = std::find(lines.begin(), lines.end(), "Fehlernummern:");
  ASSERT_NE(heading, lines.end());
  for (const int number : kFailureNumbers) {
    char entry[16];
    // The width of three and the two blanks after it keep one number from matching inside another:
    // 7 becomes "  7  ", which is not part of " 17  ".
    std::snprintf(entry, sizeof entry, "%3d  ", number);
    const bool listed = std::any_of(heading, lines.end(), [&](const std::string& line) {
      return line.find(entry) != std::string::npos;
    });
    EXPECT_TRUE(listed) << number;
  }
}

TEST(HelpText, PagesThroughTheViewerOnePageAtATime) {
  const std::vector<std::string> lines = ShippedLines();
  // Rounds up to whole pages of 20 lines: 201 lines make 11 pages.
  const int pages = static_cast<int>((lines.size() + 19) / 20);
  for (int page = 1; page <= pages; ++page) {
    SCOPED_TRACE(page);
    // A new directory, console and app for each page, so no position in the help carries over from
    // the page before.
    testing::TempDir dir;
    fs::copy_file(kSource / "TOMPRENA.HLP", dir.path() / "TOMPRENA.HLP");
    VirtualConsole con;
    con.Screen().SetMode(ScreenLayout::ScreenRows);
    App app(con, dir.path());
    // Page n is reached with n - 1 presses of F1. The next key wait throws and leaves that page on
    // the screen.
    for (int i = 1; i < page; ++i) con.Keys({kF1});
    EXPECT_THROW(ShowHelp(app), ScriptExhausted);
    std::string first = lines[(page - 1) * 20].substr(0, 74);
    // The viewer's area, columns 4 to 77, is 74 cells wide, so a shorter line is filled with
    // blanks before comparing.
    first.resize(74, ' ');
    EXPECT_EQ(con.Screen().RowBytes(4, 4, 77), first);
  }
  // Each page starts with its heading.
  for (int page = 1; page <= pages; ++page) {
    char number[16];
    // The number is padded to two places, so page 3 is looked for as "Seite  3" with two blanks.
    // The lines are used here without collapsing their blanks.
    std::snprintf(number, sizeof number, "Seite %2d", page);
    EXPECT_NE(lines[(page - 1) * 20].find(number), std::string::npos) << page;
  }
}

}  // namespace
}  // namespace zelvora
