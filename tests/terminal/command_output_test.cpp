#include "terminal/command_output.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace zelvora {
namespace {

TEST(CharacterSetConverter, EachCharacterBecomesOneOfTheSet) {
  struct Case {
    const char* charset;
    std::string utf8;
    std::string want;
  };
  const Case cases[] = {
      // The set's own letters as its bytes.
      {"ISO-8859-1", "Herstellstückkosten, Größe 200 × 200",
       "Herstellst\xfc"
       "ckkosten, Gr\xf6\xdf"
       "e 200 \xd7 200"},
      // Box lines, blocks and Greek letters of code page 437 as on the full screen.
      {"ISO-8859-1", "┌─═┐│░αΣ≥∞", "+--+|:aS>8"},
      // Others by the system's transliteration, one character for one.
      {"ISO-8859-1", "“Titel” – ‘x’", "\"Titel\" - 'x'"},
      // No single close character: "?" keeps the columns.
      {"ISO-8859-1", "5 € 书 „", "5 ? ? ?"},
      {"ISO-8859-15", "5 € ü", "5 \xa4 \xfc"},
      // A C1 control (a CSI to an 8-bit terminal) and bytes that are no UTF-8.
      {"ISO-8859-1",
       "a\xc2\x9b"
       "1m\xff\xc3",
       "a?1m??"},
      {"ISO-8859-1", "plain ASCII\t\n", "plain ASCII\t\n"},
  };
  for (const Case& c : cases) {
    CharacterSetConverter converter(c.charset);
    EXPECT_EQ(converter.Convert(c.utf8), c.want) << c.charset << " " << c.utf8;
  }
}

TEST(CharacterSetBuffer, ACharacterSplitBetweenWritesArrivesWhole) {
  std::stringbuf target;
  CharacterSetBuffer buffer(target, "ISO-8859-1");
  std::ostream out(&buffer);
  const std::string text = "Stückrechnung ü";
  for (char byte : text) out << byte << std::flush;  // every byte its own write
  EXPECT_EQ(target.str(),
            "St\xfc"
            "ckrechnung \xfc");
  // More than the buffer holds, a character across its edge.
  const std::string before = target.str();
  std::string lines;
  for (int i = 0; i < 2000; ++i) lines += "ä-" + std::to_string(i) + "\n";
  out << lines << std::flush;
  std::string want = before;
  for (int i = 0; i < 2000; ++i) want += "\xe4-" + std::to_string(i) + "\n";
  EXPECT_TRUE(target.str() == want);
}

TEST(CharacterSetBuffer, ATargetThatFailsFailsTheStream) {
  // A target that takes nothing, as a full disk.
  struct Full : std::streambuf {
    int_type overflow(int_type) override { return traits_type::eof(); }
  } full;
  CharacterSetBuffer buffer(full, "ISO-8859-1");
  std::ostream out(&buffer);
  out << "Größe" << std::flush;
  EXPECT_TRUE(out.bad());
}

}  // namespace
}  // namespace zelvora
