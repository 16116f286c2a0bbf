// Names of calculation files: the name text of the file name dialog (8 characters, code page
// 437), the rule that admits it, the entry of the title selection list (base name padded to 8,
// then ".DAT"), and the files of the working directory that count as calculation files.
//
// The working directory's names are matched without regard to case, as on the file systems the
// files come from: a name typed as abc is written as ABC.DAT, but an existing abc.dat is the file
// that is replaced or read. Names go to the file system as UTF-8.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace zelvora {

constexpr std::size_t kNameTextWidth = 8;
constexpr std::size_t kEntryWidth = 12;
constexpr std::size_t kMaxListedFiles = 1000;

// Code page 437 text in upper case: a-z and the accented letters that have a capital in code
// page 437 (ä Ä, ö Ö, ü Ü, é É, ç Ç, å Å, æ Æ, ñ Ñ).
std::string UpperCase437(std::string_view text);

// The text without its trailing blanks.
std::string_view WithoutTrailingBlanks(std::string_view text);

// Whether the dialog admits a name text: its first character, in upper case, is "A" or later,
// and no character is "/" or a control character (a name that could reach outside the working
// directory).
bool IsLegalNameText(std::string_view nameText);

// The list entry of a base name: padded with blanks to 8 characters, then ".DAT".
std::string ListEntry(std::string_view base);

// The base name of a calculation file (code page 437) if fileName (as the file system holds it)
// fits the mask: 1 to 8 characters up to the first ".", then the extension DAT in any case. A
// UTF-8 name is converted; one with characters outside code page 437 does not fit. A name that
// is not UTF-8 counts as code page 437 bytes, as a DOS or Windows system writes them.
std::optional<std::string> CalculationBaseName(std::string_view fileName);

// A calculation file of the directory: its list entry and its name on disk.
struct CalculationFileEntry {
  std::string entry;     // 12 characters, code page 437
  std::string fileName;  // the name as the file system holds it
};

// The regular files of dir that fit the mask, in German dictionary order of their base names
// (ASMCOLLATE: case ignored, umlauts with their base letters, ß as SS), names that collate
// equal in byte order. Throws PlatformFailure when the directory cannot be read.
std::vector<CalculationFileEntry> AllCalculationFiles(const std::filesystem::path& dir);

// The names on disk of AllCalculationFiles(dir), in its order, packed into one text so that a
// folder of any size costs a few bytes a file.
class CalculationFileNames {
 public:
  explicit CalculationFileNames(const std::filesystem::path& dir);
  std::size_t size() const { return starts_.size(); }
  std::string_view operator[](std::size_t i) const;

 private:
  std::string text_;  // per file: key length, collation key, base name, 0, name on disk, 0
  std::vector<std::uint32_t> starts_;  // where each file's name on disk starts, in order
};

// The first 1000 of AllCalculationFiles: the title selection list.
std::vector<CalculationFileEntry> ListCalculationFiles(const std::filesystem::path& dir);

// The file that a name text stands for: the text without trailing blanks plus ".DAT", matched
// without regard to case against the names in dir (an exact upper-case name first, else the
// first in byte order); a name not present is the upper-case form. A name with a "." in it is
// refused with failure 64, like a file system for base names and extensions would.
std::filesystem::path CalculationFilePath(const std::filesystem::path& dir,
                                          std::string_view nameText);

// CalculationFilePath for many name texts, the directory read once (when the object is made);
// a name with a "." gives an empty path.
class CalculationFilePaths {
 public:
  explicit CalculationFilePaths(const std::filesystem::path& dir);
  std::filesystem::path PathOf(std::string_view nameText) const;

 private:
  std::filesystem::path dir_;
  // Each upper-case name on disk: the exact upper-case spelling if there is one, else the first.
  std::unordered_map<std::string, std::string> onDisk_;
};

}  // namespace zelvora
