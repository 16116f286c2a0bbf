/*
 * Drives a console from a script prepared in advance: Keys, Type and Wait append keys and clock
 * steps, and ReadKey and PollKey consume them in order. Keys given to PushKey go into a separate,
 * limited buffer that is read before the script. Reading past the end throws, so a program under
 * test stops instead of waiting for input.
 */
#include "console/virtual_console.h"

#include <gtest/gtest.h>

namespace zelvora {
namespace {

TEST(VirtualConsole, PlaysTheScriptInOrderAndEndsTheRunWhenDry) {
  VirtualConsole con;
  con.Keys({kF5, kEnter}).Type("Ä1").Keys({kEsc});
  // Type adds one key per character, not per UTF-8 byte: 2 + 2 + 1 = 5.
  EXPECT_EQ(con.KeysLeft(), 5u);
  const std::vector<KeyString> want = {kF5, kEnter, KeyString::Char(0x8E), KeyString::Char('1'),
                                       kEsc};
  for (const KeyString& k : want) EXPECT_EQ(con.ReadKey(), k);
  EXPECT_EQ(con.KeysRead(), 5);
  EXPECT_EQ(con.Presents(), 5);
  try {
    con.ReadKey();
    FAIL() << "a dry script must end the run";
  } catch (const ScriptExhausted& e) {
    EXPECT_NE(e.status, 0);
  }
  // Polling a dry script throws as well, rather than reporting that no key is there.
  EXPECT_THROW(con.PollKey(), ProgramEnded);
}

TEST(VirtualConsole, ClockStepsAdvanceTheClockAcrossMidnight) {
  VirtualConsole con;
  con.SetNow({2026, 12, 22, 23, 59, 58});
  con.Wait(3).Keys({kEnter});
  // The clock step is not counted as a key.
  EXPECT_EQ(con.KeysLeft(), 1u);
  EXPECT_EQ(con.ReadKey(), kEnter);  // the step runs on the way to the key
  const LocalTime t = con.Now();
  EXPECT_EQ(t.hour, 0);
  EXPECT_EQ(t.minute, 0);
  EXPECT_EQ(t.second, 1);
}

TEST(VirtualConsole, PollKeyReturnsNothingForAClockStep) {
  VirtualConsole con;
  con.Wait(2).Keys({kF1});
  // This poll uses up the clock step, so the next one reaches F1.
  EXPECT_EQ(con.PollKey(), std::nullopt);
  EXPECT_EQ(con.Now().second, 2);
  EXPECT_EQ(con.PollKey(), kF1);
}

TEST(VirtualConsole, PushedKeysComeFirstInTheOrderPushed) {
  VirtualConsole con;
  con.Keys({kEnter, kEnter, kEnter, kEnter, kEnter, kEnter, kEnter, kEnter, kEnter, kEnter,
            kEnter, kEnter, kEnter, kEnter, kEnter, kEnter, kEnter, kEnter, kEnter, kF10});
  // A long script is keys still to be typed: it does not fill the keyboard buffer.
  EXPECT_TRUE(con.PushKey(kF1));
  EXPECT_TRUE(con.PushKey(kF2));
  // 20 scripted keys plus the 2 pushed ones.
  EXPECT_EQ(con.KeysLeft(), 22u);
  EXPECT_EQ(con.ReadKey(), kF1);
  EXPECT_EQ(con.ReadKey(), kF2);
  EXPECT_EQ(con.ReadKey(), kEnter);
}

TEST(VirtualConsole, TheKeyboardBufferHoldsSixteenKeys) {
  VirtualConsole con;
  for (int i = 0; i < 16; ++i)
    EXPECT_TRUE(con.PushKey(KeyString::Char(static_cast<unsigned char>('a' + i)))) << i;
  // The seventeenth key is refused through the return value; reading one key makes room again.
  EXPECT_FALSE(con.PushKey(kEnter));
  EXPECT_EQ(con.ReadKey(), KeyString::Char('a'));
  EXPECT_TRUE(con.PushKey(kEnter));
}

TEST(VirtualConsole, GraphicsModeAndAvailabilityAreSettable) {
  VirtualConsole con;
  EXPECT_TRUE(con.GraphicsAvailable());
  con.SetGraphicsAvailable(false);
  EXPECT_FALSE(con.GraphicsAvailable());
  EXPECT_FALSE(con.InGraphicsMode());
  con.SetGraphicsMode(true);
  EXPECT_TRUE(con.InGraphicsMode());
}

}  // namespace
}  // namespace zelvora
