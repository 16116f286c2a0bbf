// Calculation files on disk: reading the first lines of a file, reading a calculation file into a
// Calculation, and saving one so that a failure never costs the old file: the new text goes into
// a temporary file in the same directory, is flushed to the disk and then renamed over the old
// one. Every failure throws PlatformFailure with its failure number.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "files/calc_file_format.h"
#include "model/calculation.h"

namespace zelvora {

// The first lines (at most maxLines) of a regular file, read with the line rules of
// LineCollector, from no more than the first kCalculationFileBytes + 1 bytes: when those end
// before the lines are complete, *cut is set (when given) and the lines so far are returned. A
// file that is not a regular file fails with 75.
std::vector<FileLine> ReadFileLines(const std::filesystem::path& file, std::size_t maxLines,
                                    bool* cut = nullptr);

// Reads a calculation file into calc (see ApplyCalculationLines); the file is closed on return.
// A file longer than a calculation file can be is none (calc is then unchanged).
FileCheck ReadCalculationFile(const std::filesystem::path& file, Calculation& calc);
// The same for the file called name in the folder open as the descriptor folder (openat), so that
// the folder's path is not looked up again for each of its files.
FileCheck ReadCalculationFileIn(int folder, const std::string& name, Calculation& calc);

// Writes the 67 lines of calc as file with ReplaceFile: a read-only file fails with 70 and is
// left as it is, a name that is a directory, pipe or device fails with 75, a link is replaced.
// On any failure the old file is unchanged and no temporary file is left behind.
void WriteCalculationFile(const std::filesystem::path& file, const Calculation& calc);

}  // namespace zelvora
