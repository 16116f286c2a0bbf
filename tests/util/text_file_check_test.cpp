/*
 * Checks a byte translation by table and the test for plain text files that goes with it.
 * BASASCFILE reads a file in batches and answers -1 for plain text, 1 for a refused name, 2 for
 * fewer than two bytes, 3 for a zero byte and 4 for a full batch without CR LF. The batch size is
 * passed by reference and comes back rounded down to a multiple of 1024; a size outside the
 * accepted range ends the program.
 */
#include "util/text_file_check.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "base/cp437.h"
#include "console/virtual_console.h"
#include "support/temp_dir.h"

namespace zelvora {
namespace {

using namespace std::string_literals;

using testing::WriteFile;

TEST(AS7STRXLAT, TranslatesEveryByteByTheTable) {
  std::string table(256, '\0');
  // Mirrors each byte: 'A' is 65 and becomes 190, which is 0xBE. The byte 0xFF reaches entry 255
  // only if it is used as an unsigned index.
  for (int i = 0; i < 256; ++i) table[i] = static_cast<char>(255 - i);
  std::string t = "\0A\xFF"s;
  EXPECT_EQ(AS7STRXLAT(t, table), -1);
  EXPECT_EQ(t, "\xFF\xBE\0"s);

  std::string text = "Zeile\r\n\0\x81"s;
  EXPECT_EQ(AS7STRXLAT(text, TextFileTable()), -1);
  // Ordinary characters turn into zero, CR and LF stay, and a zero byte becomes 1, so the bytes
  // that matter stand out.
  EXPECT_EQ(text, "\0\0\0\0\0\r\n\x01\0"s);

  std::string empty;
  EXPECT_EQ(AS7STRXLAT(empty, table), 1);
  std::string kept = "abc";
  // A table must have exactly 256 entries; 255 and 257 both give 2 and leave the text as it was.
  EXPECT_EQ(AS7STRXLAT(kept, table.substr(0, 255)), 2);
  EXPECT_EQ(AS7STRXLAT(kept, table + "x"), 2);
  EXPECT_EQ(kept, "abc");
}

// n bytes of text lines with CR LF, each line 40 bytes long.
std::string Lines(std::size_t n) {
  std::string t;
  while (t.size() < n) t += std::string(38, 'x') + "\r\n";
  // Cuts the last line if n is no multiple of 40: Lines(1024) is 25 full lines and 24 bytes
  // without a line end.
  t.resize(n);
  return t;
}

TEST(BASASCFILE, TellsPlainTextFromOtherFiles) {
  struct Case {
    const char* what;
    std::string content;
    long batch;
    int expected;
    long batchAfter;
  };
  const std::string noLineEnd(4096, 'x');
  // Each full batch needs its own CR LF, but a shorter last batch does not. The 5000-byte file
  // therefore fails at 4096 and passes at 8192. A pair split between two batches counts for
  // neither, and a batch without a line end gives 4 before a zero byte in the next one is read.
  const Case cases[] = {
      {"one byte", "A", 4096, 2, 4096},
      {"empty", "", 4096, 2, 4096},
      {"two bytes without line end", "AB", 1024, -1, 1024},
      {"a short line", "Zeile\r\n", 1024, -1, 1024},
      {"5000 bytes, none in the first 4096", noLineEnd + Lines(904), 4096, 4, 4096},
      {"the same with batch 5000", noLineEnd + Lines(904), 5000, 4, 4096},
      {"the same in one batch", noLineEnd + Lines(904), 8192, -1, 8192},
      {"no line end at all in the last batch", Lines(1024) + std::string(500, 'y'), 1024, -1, 1024},
      {"lines in every batch", Lines(5000), 1024, -1, 1024},
      {"LF alone is no line end", std::string(2000, 'z') + "\n", 1024, 4, 1024},
      {"CR LF split over two batches", std::string(1023, 'a') + "\r\n" + std::string(1000, 'b'),
       1024, 4, 1024},
      {"a zero byte", "ab\0cd\r\n"s, 1024, 3, 1024},
      {"a zero byte in the second batch", Lines(1024) + "x\r\n\0"s, 1024, 3, 1024},
      {"a zero byte behind a batch without line end", std::string(1024, 'a') + "\0"s, 1024, 4,
       1024},
      {"batch size rounded down", "AB\r\n", 2047, -1, 1024},
      {"the largest batch", "AB\r\n", 31744 + 1023, -1, 31744},
  };
  for (const Case& c : cases) {
    testing::TempDir dir;
    WriteFile(dir.path() / "TEST.TXT", c.content);
    VirtualConsole con;
    long batch = c.batch;
    EXPECT_EQ(BASASCFILE(con, dir.path(), "TEST.TXT", batch), c.expected) << c.what;
    EXPECT_EQ(batch, c.batchAfter) << c.what;
  }
}

TEST(BASASCFILE, NamesThatBASFILETESTRefusesGiveOne) {
  testing::TempDir dir;
  WriteFile(dir.path() / "PLAIN.TXT", "AB\r\n");
  WriteFile(dir.path() / "READONLY.TXT", "AB\r\n");
  // The content equals that of PLAIN.TXT, which passes below, so the lack of write permission
  // alone causes the refusal.
  std::filesystem::permissions(dir.path() / "READONLY.TXT", std::filesystem::perms::owner_read |
                                                                std::filesystem::perms::group_read);
  std::filesystem::create_directory(dir.path() / "FOLDER");
  VirtualConsole con;
  for (const char* name : {"", "READONLY.TXT", "MISSING.TXT", "FOLDER"}) {
    long batch = 1024;
    EXPECT_EQ(BASASCFILE(con, dir.path(), name, batch), 1) << name;
  }
  long batch = 1024;
  EXPECT_EQ(BASASCFILE(con, dir.path(), "PLAIN.TXT", batch), -1);
}

// The message for a memory shortage is held as ready bytes: the same text as the source gives.
TEST(BASASCFILE, TheMemoryMessageIsReadyInCodePage437) {
  EXPECT_EQ(std::string(kNoMemoryMessage), Cp437("FRE unzureichend für BASASCFILE!"));
}

TEST(BASASCFILE, UnusableBatchSizesEndTheProgram) {
  struct Case {
    long batch, stored;
  };
  // Accepted sizes run from 1024 to 31744 after rounding. Rounding goes towards minus infinity, so
  // -5 becomes -1024 and not 0, and the rounded value is stored before the program ends.
  const Case cases[] = {{1023, 0}, {0, 0}, {-5, -1024}, {31744 + 1024, 32768}, {100000, 99328}};
  for (const Case& c : cases) {
    testing::TempDir dir;
    WriteFile(dir.path() / "TEST.TXT", "AB\r\n");
    VirtualConsole con;
    long batch = c.batch;
    EXPECT_THROW(BASASCFILE(con, dir.path(), "TEST.TXT", batch), ProgramEnded) << c.batch;
    EXPECT_EQ(batch, c.stored);
    EXPECT_EQ(con.Screen().RowBytes(1, 1, 20), "Batch-Wert illegal! ") << c.batch;
    EXPECT_EQ(con.Screen().CursorRow(), 2);
  }
}

}  // namespace
}  // namespace zelvora
