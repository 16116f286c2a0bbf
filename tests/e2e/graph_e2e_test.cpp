#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <string>

#include "e2e/example_entry.h"
#include "e2e/tmux_session.h"

namespace zelvora::testing {
namespace {

// Counts the block and shade characters that the drawing of a graph in a terminal uses.
int BlockCharacters(const std::string& screen) {
  static const char* const kBlocks[] = {"▘", "▝", "▀", "▖", "▌", "▞", "▛", "▗", "▚",
                                        "▐", "▜", "▄", "▙", "▟", "█", "░", "▒", "▓"};
  int n = 0;
  for (const char* block : kBlocks) {
    const std::string b(block);
    for (std::size_t pos = screen.find(b); pos != std::string::npos;
         pos = screen.find(b, pos + 1)) {
      ++n;
    }
  }
  return n;
}

// Reads four bytes from at, highest first, as PNG stores its integers; s must reach at + 4. The
// cast keeps a byte of 0x80 or more from being sign-extended over the bytes before it: 00 00 02 80
// gives 2 << 8 | 128 = 640.
std::uint32_t BigEndian(const std::string& s, std::size_t at) {
  std::uint32_t v = 0;
  for (int i = 0; i < 4; ++i) v = v << 8 | static_cast<unsigned char>(s[at + i]);
  return v;
}

TEST(GraphE2e, FSevenDrawsTheGraphEscBringsTheFormBackAndThePngIsWritten) {
  const auto dir = MakeWorkingFolder("graph");
  TmuxSession tmux(ProgramPath().string(), dir);
  ASSERT_TRUE(tmux.WaitFor("F10 = Ende")) << tmux.Screen();

  ASSERT_TRUE(EnterExampleWithTargetProfit(tmux)) << tmux.Screen();

  tmux.Keys({"F7"});
  ASSERT_TRUE(tmux.WaitFor("L(adenpreis)   V(erkaufsauflage)  L/V:")) << tmux.Screen();
  tmux.Type("L");
  tmux.Keys({"Enter"});
  tmux.Type("G");
  tmux.Keys({"F10"});
  for (int i = 0; i < 50 && BlockCharacters(tmux.Screen()) <= 800; ++i) tmux.Settle();
  const std::string graph = tmux.Screen();
  EXPECT_EQ(graph.find("F10 = Ende"), std::string::npos) << graph;
  EXPECT_EQ(graph.find("Ladenpreis...."), std::string::npos) << graph;
  EXPECT_GT(BlockCharacters(graph), 800) << graph;
  // The drawing covers the window: the box's sides below the title row and above the caption.
  EXPECT_GT(BlockCharacters(tmux.Row(2)), 0) << "top";
  EXPECT_GT(BlockCharacters(tmux.Row(42)), 0) << "bottom";

  // The PNG comes while the graph is shown: a 640 × 480 palette image. The program draws first
  // and writes the file after, complete under its name at once (renamed into place).
  std::string png;
  ASSERT_TRUE(WaitUntil(
      [&] {
        png = ReadAll(dir / "TOMPRENA.PNG");
        return !png.empty();
      },
      std::chrono::seconds(20)));
  ASSERT_GT(png.size(), 33u + 12u);
  EXPECT_EQ(png.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
  EXPECT_EQ(BigEndian(png, 8), 13u);
  EXPECT_EQ(png.substr(12, 4), "IHDR");
  EXPECT_EQ(BigEndian(png, 16), 640u);
  EXPECT_EQ(BigEndian(png, 20), 480u);
  EXPECT_EQ(png[25], 3) << "colour type: palette";
  EXPECT_EQ(png.substr(png.size() - 8, 4), "IEND");

  tmux.Keys({"Escape"});
  ASSERT_TRUE(tmux.WaitFor("F10 = Ende")) << tmux.Screen();
  const std::string form = tmux.Screen();
  EXPECT_NE(form.find("Ladenpreis.............     20.00"), std::string::npos) << form;
  EXPECT_NE(form.find("DS-Ladenpreis......           13.870"), std::string::npos) << form;
  EXPECT_EQ(BlockCharacters(form), 0) << form;

  tmux.Keys({"F10", "Escape"});
  ASSERT_TRUE(tmux.WaitFor("Auf Wiedersehen")) << tmux.Screen();
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace zelvora::testing
