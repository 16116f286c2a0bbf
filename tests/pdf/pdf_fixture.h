// Helpers for the tests of the printed report: the poppler tools run on a written PDF, and
// calculations with and without a graph.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "model/calculation.h"
#include "support/command.h"
#include "support/png_reader.h"
#include "support/worked_examples.h"

namespace zelvora::testing {

inline std::string Quoted(const std::filesystem::path& path) {
  return "'" + path.string() + "'";
}

// The standard output of a shell command; the test fails when it does not succeed.
inline std::string Output(const std::string& command) {
  const CommandResult run = RunCommand(command + " 2>&1");
  EXPECT_EQ(run.status, 0) << command << "\n" << run.output;
  return run.output;
}

// A line without its trailing blanks.
inline std::string TrimRight(std::string text) {
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

// The lines that hold more than blanks and form feeds, without their trailing blanks.
inline std::vector<std::string> NonBlank(const std::vector<std::string>& lines) {
  std::vector<std::string> out;
  for (const std::string& line : lines) {
    const std::string trimmed = TrimRight(line);
    if (trimmed.find_first_not_of(" \f") != std::string::npos) out.push_back(trimmed);
  }
  return out;
}

// All words of a text with single blanks between them.
inline std::string Words(const std::string& text) {
  std::string out;
  std::istringstream in(text);
  for (std::string word; in >> word;) out += (out.empty() ? "" : " ") + word;
  return out;
}

inline std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The value of a "Name:   value" line of pdfinfo.
inline std::string InfoField(const std::string& info, const std::string& name) {
  for (const std::string& line : SplitLines(info)) {
    if (line.rfind(name + ":", 0) != 0) continue;
    const std::size_t value = line.find_first_not_of(' ', name.size() + 1);
    return value == std::string::npos ? "" : line.substr(value);
  }
  return "";
}

// The text of one page as pdftotext lays it out on a grid of the report's character width, so
// that every column of a report line comes out in its own column.
inline std::vector<std::string> PageText(const std::filesystem::path& pdf, int page) {
  const std::string p = std::to_string(page);
  return SplitLines(
      Output("pdftotext -layout -fixed 6.02 -f " + p + " -l " + p + " " + Quoted(pdf) + " -"));
}

// One page rendered by pdftoppm at dpi dots an inch.
inline testing::RgbImage RenderPage(const std::filesystem::path& pdf, int page, int dpi) {
  const std::filesystem::path png = pdf.parent_path() / ("page-" + std::to_string(page) + ".png");
  const std::string p = std::to_string(page);
  Output("pdftoppm -png -singlefile -r " + std::to_string(dpi) + " -f " + p + " -l " + p + " " +
         Quoted(pdf) + " " + Quoted(png.parent_path() / png.stem()));
  std::ifstream in(png, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return testing::DecodePng(bytes.str());
}

constexpr int kProfitRate = 24;    // Gewinnsatz/Np
constexpr int kOverheadRate = 23;  // Gemeinkostensatz/Np

// Worked example A with a target profit of 10 %: both graph kinds have data.
inline Calculation WithBothGraphs() {
  Calculation calc = WorkedExampleA();
  calc.InputItems[kProfitRate].value = 10;
  return calc;
}
// Overhead without a profit target: the price graph lacks data, the quantity graph has it.
inline Calculation WithQuantityGraphOnly() {
  Calculation calc = WorkedExampleA();
  calc.InputItems[kOverheadRate].value = 10;
  return calc;
}

}  // namespace zelvora::testing
