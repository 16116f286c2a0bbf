/*
 * Turns report lines into Windows text: each line is copied, its German letters are recoded, and
 * form feed lines are put between pages.
 */
#include "report/internal/windows_text.h"

#include <array>
#include <utility>

namespace zelvora {
namespace {

// Code page 437 code and Windows-1252 code, in the order Ä, Ö, Ü, ä, ö, ü, ß.
constexpr std::array<std::pair<unsigned char, unsigned char>, 7> kWindowsLetters = {{
    {0x8E, 0xC4},
    {0x99, 0xD6},
    {0x9A, 0xDC},
    {0x84, 0xE4},
    {0x94, 0xF6},
    {0x81, 0xFC},
    {0xE1, 0xDF},
}};

}  // namespace

void ToWindowsLetters(std::string& line) {
  // No Windows code here equals a DOS code in the table, so no letter is converted twice.
  for (const auto& [dos, windows] : kWindowsLetters) {
    for (char& c : line) {
      if (static_cast<unsigned char>(c) == dos) c = static_cast<char>(windows);
    }
  }
}

ReportLines WindowsTextLines(const ReportLines& report) {
  ReportLines out;
  out.reserve(report.size() + report.size() / ReportPageLines + 1);
  out.emplace_back();
  int counter = 0;
  for (std::size_t i = 0; i < report.size(); ++i) {
    std::string line = report[i];
    ToWindowsLetters(line);
    out.push_back(std::move(line));
    // Counts report lines only, not the empty first line. A report of exactly two pages gets one
    // form feed, none at its end.
    if (++counter == ReportPageLines) {
      counter = 0;
      if (i + 1 < report.size()) out.push_back(kFormFeedLine);
    }
  }
  return out;
}

}  // namespace zelvora
