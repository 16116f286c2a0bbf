// The help text file "TOMPRENA.HLP": code page 437 lines, read a block at a time for the help
// viewer, so that no file, however large or strange, costs more than one block of memory. The
// file is the one in the working folder, else the copy installed beside the program.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace zelvora {

inline const std::string kHelpFileName = "TOMPRENA.HLP";
// A help line shows its first 74 characters, columns 4 to 77.
constexpr int kHelpLineWidth = 74;

// Splits text into lines: a line ends at CR, and an LF right after it belongs to the line end.
// A lone LF ends a line too, so that a help text saved with Unix line ends still reads line by
// line. There is no line after a final line end.
std::vector<std::string> SplitHelpLines(const std::string& bytes);

// The help file, line by line by the rule above, each line cut to its first kHelpLineWidth
// characters. Only one block of the file is held at a time.
class HelpFileReader {
 public:
  // Opens file for reading (without waiting on a pipe); anything but a regular file, or a file
  // that cannot be opened, throws a PlatformFailure.
  explicit HelpFileReader(const std::filesystem::path& file);
  ~HelpFileReader();
  HelpFileReader(const HelpFileReader&) = delete;
  HelpFileReader& operator=(const HelpFileReader&) = delete;

  // The next line, or false at the end of the file. A read failure throws a PlatformFailure.
  bool NextLine(std::string& line);

 private:
  bool Fill();
  int fd_ = -1;
  std::string name_;
  std::vector<char> block_;
  std::size_t pos_ = 0;
  std::size_t end_ = 0;
  bool afterCr_ = false;  // the last byte taken was a CR
};

// The copies of the help file that come with the program, from the folder of the running
// executable: ../share/zelvora/TOMPRENA.HLP (installed), then ../data/TOMPRENA.HLP (the source
// tree's, for the program built into build/). Empty when the executable cannot be found.
std::vector<std::filesystem::path> HelpFilesBesideProgram();

// The help file to show: TOMPRENA.HLP of dir if it is a readable plain file (whether or not it
// may be written), else the first of HelpFilesBesideProgram that is one; nothing when none is.
std::optional<std::filesystem::path> FindHelpFile(const std::filesystem::path& dir);

}  // namespace zelvora
