#include "terminal/text_update.h"

#include <gtest/gtest.h>

namespace zelvora {
namespace {

// xterm's sequences, written out.
TextSequences XtermSequences() {
  TextSequences seq;
  seq.moveTo = [](int row, int col) {
    return "\x1b[" + std::to_string(row + 1) + ";" + std::to_string(col + 1) + "H";
  };
  seq.right = [](int n) { return "\x1b[" + std::to_string(n) + "C"; };
  seq.left = "\b";
  seq.leftBy = [](int n) { return "\x1b[" + std::to_string(n) + "D"; };
  seq.foreground = [](int c) { return "\x1b[" + std::to_string(c < 8 ? 30 + c : 82 + c) + "m"; };
  seq.background = [](int c) { return "\x1b[" + std::to_string(c < 8 ? 40 + c : 92 + c) + "m"; };
  seq.bold = "\x1b[1m";
  seq.reset = "\x1b(B\x1b[m";
  return seq;
}

TEST(TextUpdate, SendsOnlyWhatChangesFromWhatTheTerminalShows) {
  TextUpdate u(XtermSequences(), 80);
  // Unknown cursor and default colours: a full move and both colours.
  u.Put(3, 27, U'1', 15, 1, false);
  EXPECT_EQ(u.Take(), "\x1b[4;28H\x1b[97m\x1b[41m1");
  // The next cell in the same colours: the character alone.
  u.Put(3, 28, U'2', 15, 1, false);
  EXPECT_EQ(u.Take(), "2");
  // One column back, a few forward, elsewhere on the row, another row.
  u.MoveTo(3, 28);
  EXPECT_EQ(u.Take(), "\b");
  u.MoveTo(3, 60);
  EXPECT_EQ(u.Take(), "\x1b[32C");
  u.MoveTo(3, 30);
  EXPECT_EQ(u.Take(), "\x1b[30D");
  u.Put(4, 27, U'ä', 15, 4, false);
  EXPECT_EQ(u.Take(), "\x1b[5;28H\x1b[44mä");
  // Bold on costs its sequence; bold off resets everything, so both colours follow.
  u.Put(4, 28, U'x', 7, 4, true);
  EXPECT_EQ(u.Take(), "\x1b[1m\x1b[37mx");
  u.Put(4, 29, U'y', 7, 4, false);
  EXPECT_EQ(u.Take(), "\x1b(B\x1b[m\x1b[37m\x1b[44my");
  // Behind the last column the cursor's place is not known: the next move is a full one.
  u.Put(4, 79, U'z', 7, 4, false);
  u.MoveTo(4, 79);
  EXPECT_EQ(u.Take(), "\x1b[49Cz\x1b[5;80H");
  // Before the screen library takes over: attributes off, once.
  u.Reset();
  EXPECT_EQ(u.Take(), "\x1b(B\x1b[m");
  u.Reset();
  EXPECT_EQ(u.Take(), "");
  // After the screen library's own update nothing is known but the attributes being off.
  u.Forget();
  u.Put(0, 0, U'a', 7, 0, false);
  EXPECT_EQ(u.Take(), "\x1b[1;1H\x1b[37m\x1b[40ma");
}

}  // namespace
}  // namespace zelvora
