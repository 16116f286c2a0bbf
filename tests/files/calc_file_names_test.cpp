#include "files/calc_file_names.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "base/cp437.h"
#include "base/program_end.h"
#include "files/file_fixture.h"
#include "support/temp_dir.h"

namespace zelvora {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;
using testing::WriteBytes;

TEST(CalculationFileNames, FirstCharacterAndPathSafety) {
  const struct {
    std::string name;
    bool legal;
  } cases[] = {
      {"TOMPRENA", true},
      {"abc     ", true},
      {"_UNTER  ", true},
      {"[KLAMMER", true},
      {Cp437("Äpfel   "), true},
      {"A B     ", true},  // a blank inside the name is kept
      {"Z*?     ", true},
      {"1990    ", false},  // a digit first
      {" ABC    ", false},  // a blank first
      {"        ", false},
      {"", false},
      {"@HOME   ", false},  // "@" is just below "A"
      {".PROFILE", false},
      {"A/../X  ", false},  // would leave the working directory
      {"AB/C    ", false},
      {"A\tB     ", false},
      {std::string("A\x1b[2J   ", 8), false},
      {std::string("AB\0C    ", 8), false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsLegalNameText(c.name), c.legal) << ToUtf8(c.name);
}

TEST(CalculationFileNames, UpperCaseAndEntries) {
  EXPECT_EQ(UpperCase437("abc     "), "ABC     ");
  EXPECT_EQ(UpperCase437(Cp437("äöü éçñ_[ß1")), Cp437("ÄÖÜ ÉÇÑ_[ß1"));
  EXPECT_EQ(ListEntry("ABC"), "ABC     .DAT");
  EXPECT_EQ(ListEntry("TOMPRENA"), "TOMPRENA.DAT");
  EXPECT_EQ(WithoutTrailingBlanks("AB C   "), "AB C");
  EXPECT_EQ(WithoutTrailingBlanks("        "), "");
}

TEST(CalculationFileNames, WhichNamesFitTheMask) {
  const struct {
    std::string fileName;
    std::optional<std::string> base;
  } cases[] = {
      {"ABC.DAT", "ABC"},
      {"abc.dat", "abc"},
      {"Mixed.Dat", "Mixed"},
      {"TOMPRENA.DAT", "TOMPRENA"},
      {"A.DAT", "A"},
      {"NINECHARS.DAT", std::nullopt},
      {".DAT", std::nullopt},
      {".HIDDEN.DAT", std::nullopt},
      {"ABC.DATA", std::nullopt},
      {"ABC.TXT", std::nullopt},
      {"ABC", std::nullopt},
      {"A.B.DAT", std::nullopt},
      {"1990.DAT", "1990"},
      {"\xC3\x84PFEL.DAT", Cp437("ÄPFEL")},  // UTF-8 Ä
      {"\x8ERGER.DAT", Cp437("ÄRGER")},      // not UTF-8: code page 437 Ä
      {"\xE1\x84.DAT", Cp437("ßä")},         // not UTF-8: code page 437 ß ä
      {"\xE2\x82\xAC.DAT", std::nullopt},    // € has no code page 437 byte
  };
  for (const auto& c : cases) EXPECT_EQ(CalculationBaseName(c.fileName), c.base) << c.fileName;
}

// The packed listing of the command line, which has no limit.
std::vector<std::string> PackedNames(const fs::path& dir) {
  const CalculationFileNames packed(dir);
  std::vector<std::string> names;
  for (std::size_t i = 0; i < packed.size(); ++i) names.emplace_back(packed[i]);
  return names;
}

TEST(CalculationFileNames, ListingOfRegularFilesOnly) {
  TempDir dir;
  for (const char* name :
       {"b.dat", "C.DAT", "A.DAT", "Zz.Dat", "a.dat", "LONGNAME9.DAT", "NOTES.TXT", ".HIDE.DAT"}) {
    WriteBytes(dir.path() / name, "x\r\n");
  }
  fs::create_directory(dir.path() / "DIR.DAT");
  ASSERT_EQ(::mkfifo((dir.path() / "PIPE.DAT").c_str(), 0644), 0);
  WriteBytes(dir.path() / "RO.DAT", "x\r\n");
  fs::permissions(dir.path() / "RO.DAT", fs::perms::owner_read);

  const auto list = ListCalculationFiles(dir.path());
  std::vector<std::string> entries, names;
  for (const auto& e : list) {
    entries.push_back(e.entry);
    names.push_back(e.fileName);
  }
  // A.DAT and a.dat collate equal and keep the byte order of their names.
  EXPECT_EQ(names,
            (std::vector<std::string>{"A.DAT", "a.dat", "b.dat", "C.DAT", "RO.DAT", "Zz.Dat"}));
  EXPECT_EQ(PackedNames(dir.path()), names);
  EXPECT_EQ(entries, (std::vector<std::string>{"A       .DAT", "a       .DAT", "b       .DAT",
                                               "C       .DAT", "RO      .DAT", "Zz      .DAT"}));
}

TEST(CalculationFileNames, ListingInGermanDictionaryOrder) {
  // In the order a German reader expects: case ignored, umlauts with their base letters (also
  // when the name comes from a code page 437 system), ß as SS, digits before letters.
  const std::vector<std::string> expected = {
      "a1.dat",     "AAA.DAT",      "ab1.dat",   "Ab2.DAT",  "\x84hre.DAT",  // äHRE
      "Äpfel.DAT",  "\x8ERGER.DAT", "EINS.DAT",  "kurz.dat", "LEER.DAT",
      "Maß.DAT",    "Masse.DAT",    "Mixed.DAT", "Öl.DAT",   "RO.DAT",
      "Straße.DAT", "Strasse1.DAT", "Zebra.dat", "zz9.dat",
  };
  TempDir dir;
  // Created in reverse, so that neither creation nor byte order gives the expected order.
  for (auto it = expected.rbegin(); it != expected.rend(); ++it) WriteBytes(dir.path() / *it, "");
  std::vector<std::string> names;
  for (const auto& e : ListCalculationFiles(dir.path())) names.push_back(e.fileName);
  EXPECT_EQ(names, expected);
  EXPECT_EQ(PackedNames(dir.path()), expected);
}

TEST(CalculationFileNames, ListingStopsAtAThousand) {
  TempDir dir;
  for (int i = 0; i < 1003; ++i) WriteBytes(dir.path() / ("F" + std::to_string(i) + ".DAT"), "");
  const auto list = ListCalculationFiles(dir.path());
  ASSERT_EQ(list.size(), 1000u);
  EXPECT_EQ(list.front().fileName, "F0.DAT");
  // Digit by digit: F0, F1, F10, F100, F1000, …, F996; F997 to F999 are left out.
  EXPECT_EQ(list.back().fileName, "F996.DAT");
  const std::vector<std::string> all = PackedNames(dir.path());
  ASSERT_EQ(all.size(), 1003u);
  EXPECT_EQ(all[999], "F996.DAT");
  EXPECT_EQ(all.back(), "F999.DAT");
}

TEST(CalculationFileNames, NameTextMatchedWithoutRegardToCase) {
  TempDir dir;
  const fs::path& d = dir.path();
  EXPECT_EQ(CalculationFilePath(d, "abc     "), d / "ABC.DAT");
  EXPECT_EQ(CalculationFilePath(d, Cp437("äpfel   ")), d / "\xC3\x84PFEL.DAT");
  EXPECT_EQ(CalculationFilePath(d, "A B     "), d / "A B.DAT");
  WriteBytes(d / "abc.dat", "");
  EXPECT_EQ(CalculationFilePath(d, "ABC     "), d / "abc.dat");
  WriteBytes(d / "aBc.DAT", "");
  EXPECT_EQ(CalculationFilePath(d, "Abc     "), d / "aBc.DAT");  // first in byte order
  WriteBytes(d / "ABC.DAT", "");
  EXPECT_EQ(CalculationFilePath(d, "abc     "), d / "ABC.DAT");  // the exact upper-case name
  try {
    CalculationFilePath(d, "A.B     ");
    ADD_FAILURE() << "a name with a dot was taken";
  } catch (const PlatformFailure& failure) {
    EXPECT_EQ(failure.number, 64);
  }
}

}  // namespace
}  // namespace zelvora
