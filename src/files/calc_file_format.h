// The calculation file as text: 67 lines with CR LF line ends (the title line of 65 characters,
// the 26 input values, then label and value of the 20 detail items), and the rules by which such a
// text is read back into a Calculation. Pure: no files, no screen.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "model/calculation.h"

namespace zelvora {

constexpr std::size_t kCalculationFileLines = 67;
// The most bytes a calculation file (with the name line of an emergency copy) can hold: its lines
// are under 70 characters; the rest is room for files written by hand.
constexpr std::size_t kCalculationFileBytes = 8 * 1024;
// Longest part of one line that is kept; the rest of a longer line is skipped to its line end.
constexpr std::size_t kKeptLineBytes = 64 * 1024;

// A value as a file line: NumberText followed by one blank (" 12.5 ", "-.5 ", " 1D+15 ").
std::string NumberLine(double v);

// Line 1: the title cut or padded with blanks to its 65 characters.
std::string TitleFileLine(const std::string& title);

// The complete file text of a Calculation, 67 lines, each ending with CR LF.
std::string CalculationFileText(const Calculation& calc);

// Whether a and b hold the same title, input values and detail labels and values: the parts a
// calculation file stores (results are not compared).
bool SameStoredContent(const Calculation& a, const Calculation& b);

// One line of a text file, without its line end. `length` is its full length; `text` holds at
// most kKeptLineBytes of it.
struct FileLine {
  std::string text;
  std::size_t length = 0;
};

// Splits a text file into lines as it is read: a line ends at CR (an LF directly after it belongs
// to the line end) or at a lone LF; an unfinished last line counts as a line. Stops taking bytes
// once maxLines lines are complete.
class LineCollector {
 public:
  explicit LineCollector(std::size_t maxLines) : maxLines_(maxLines) {
    lines_.reserve(maxLines < 128 ? maxLines : 128);
  }
  // Takes the next bytes of the file; returns false once no more lines are wanted.
  bool Feed(std::string_view bytes);
  // The end of the file: returns the lines collected.
  std::vector<FileLine> Finish();

 private:
  void EndLine();
  std::size_t maxLines_;
  std::vector<FileLine> lines_;
  FileLine current_;
  bool pending_ = false;  // bytes of an unfinished line have been taken
  bool afterCr_ = false;  // the last byte taken was a CR
};

// The lines of a whole text held in memory (for tests and small texts).
std::vector<FileLine> SplitFileLines(std::string_view bytes,
                                     std::size_t maxLines = kCalculationFileLines);

enum class FileCheck {
  kValid,               // the first line is a title of 65 characters
  kEmpty,               // no line at all; the Calculation is unchanged
  kNotCalculationFile,  // the first line has another length
};

// Reads the lines of a calculation file into calc: line 1 is the title; input values whose line
// is missing keep their value; each detail item gets its default label unless its label line has
// the label's length, and the value 0 unless it has a value line. Lines after the 67th are not
// looked at. The title length is checked after everything has been taken over.
FileCheck ApplyCalculationLines(const std::vector<FileLine>& lines, Calculation& calc);
// The same for lines held whole as texts.
FileCheck ApplyCalculationLines(std::span<const std::string_view> lines, Calculation& calc);

// Passes every input value and detail amount through the entry value rule, so that values from
// a file are admitted like typed ones.
void ClampLoadedValues(Calculation& calc);

}  // namespace zelvora
