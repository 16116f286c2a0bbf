/*
 * Checks the queries sent to a terminal and the sorting of what comes back. ProbeQueries builds
 * the bytes to send; Take gets the received bytes, notes what the replies say and returns the rest
 * as typed keys. The device attributes reply closes the question, and so does GiveUp; later
 * replies are still swallowed but change no answer.
 */
#include "terminal/internal/terminal_probe.h"

#include <gtest/gtest.h>

namespace zelvora {
namespace {

TEST(TerminalProbe, QueriesEndWithDeviceAttributes) {
  // The first flag adds the kitty query, the second the cell size query. Terminals reply in order
  // and nearly all know the attributes query, so its reply, coming last, shows that no other is
  // due.
  EXPECT_EQ(ProbeQueries(true, true), "\x1b_Gi=31,s=1,v=1,a=q,t=d,f=24;AAAA\x1b\\\x1b[16t\x1b[c");
  EXPECT_EQ(ProbeQueries(false, true), "\x1b[16t\x1b[c");
  EXPECT_EQ(ProbeQueries(false, false), "\x1b[c");
}

TEST(TerminalProbe, ReadsTheRepliesAndKeepsTypedKeys) {
  struct Case {
    const char* name;
    std::string received;
    bool answered, kitty, sixel;
    int cellWidth, cellHeight;
    std::string typed;
  };
  // Sixel needs 4 as a parameter of its own: "62;4" counts, "64;14;40" does not. The cell size
  // reply names height first, so "6;20;10" is 10 wide and 20 high.
  const Case cases[] = {
      {"xterm as vt340", "\x1b[6;20;10t\x1b[?63;1;2;4;6;9;15;16;22c", true, false, true, 10, 20,
       ""},
      {"kitty", "\x1b_Gi=31;OK\x1b\\\x1b[?62;c", true, true, false, 0, 0, ""},
      {"kitty error reply", "\x1b_Gi=31;ENOTSUPPORTED:x\x1b\\\x1b[?62;c", true, false, false, 0, 0,
       ""},
      {"tmux", "\x1b[?1;2c", true, false, false, 0, 0, ""},
      {"a 4 in another place is no sixel", "\x1b[?64;14;40c", true, false, false, 0, 0, ""},
      {"keys typed before and after", "ab\x1b[A\x1b[?62;4cq", true, false, true, 0, 0, "ab\x1b[Aq"},
      {"no reply yet", "x", false, false, false, 0, 0, "x"},
      {"a reply cut off", "\x1b[?62;", false, false, false, 0, 0, ""},
      {"kitty after the attributes does not count", "\x1b[?62c\x1b_Gi=31;OK\x1b\\", true, false,
       false, 0, 0, ""},
      {"Esc typed after the reply", "\x1b[?1;2c\x1b", true, false, false, 0, 0, "\x1b"},
  };
  for (const Case& c : cases) {
    ProbeReplies r;
    EXPECT_EQ(r.Take(c.received), c.typed) << c.name;
    EXPECT_EQ(r.Answered(), c.answered) << c.name;
    // No row gives up, so only an attributes reply can close the question here.
    EXPECT_EQ(r.Closed(), c.answered) << c.name;
    EXPECT_EQ(r.Kitty(), c.kitty) << c.name;
    EXPECT_EQ(r.Sixel(), c.sixel) << c.name;
    EXPECT_EQ(r.CellWidth(), c.cellWidth) << c.name;
    EXPECT_EQ(r.CellHeight(), c.cellHeight) << c.name;
  }
}

TEST(TerminalProbe, RepliesArriveInPiecesAmongKeysAndLateOnesChangeNothing) {
  ProbeReplies r;
  // The kitty reply with the first key, the cell size with the next, then the attributes.
  EXPECT_EQ(r.Take("\x1b_Gi=31;OK\x1b\\"), "");
  EXPECT_EQ(r.Take("1"), "1");
  EXPECT_EQ(r.Take("\x1b[6;14;7t"), "");
  EXPECT_FALSE(r.Closed());
  EXPECT_EQ(r.Take("\x1b[?62;22c"), "");
  EXPECT_TRUE(r.Closed());
  EXPECT_TRUE(r.Kitty());
  EXPECT_EQ(r.CellWidth(), 7);
  EXPECT_EQ(r.CellHeight(), 14);
  // A second attributes reply and a cell size after the question was closed: swallowed, and the
  // answer stays.
  EXPECT_EQ(r.Take("\x1b[?62;4c2\x1b[6;20;10t"), "2");
  // The second attributes reply held a 4, but the first, "62;22", had settled the matter without
  // sixel.
  EXPECT_FALSE(r.Sixel());
  EXPECT_EQ(r.CellWidth(), 7);

  // Given up before any reply: no bitmaps, whatever comes later; the replies are no keys.
  ProbeReplies silent;
  EXPECT_EQ(silent.Take("4"), "4");
  silent.GiveUp();
  EXPECT_TRUE(silent.Closed());
  EXPECT_EQ(silent.Take("\x1b_Gi=31;OK\x1b\\\x1b[?62;4c"), "");
  EXPECT_FALSE(silent.Kitty());
  EXPECT_FALSE(silent.Sixel());
  // Closed is true after giving up as after a reply; Answered tells the two apart.
  EXPECT_FALSE(silent.Answered());
}

}  // namespace
}  // namespace zelvora
