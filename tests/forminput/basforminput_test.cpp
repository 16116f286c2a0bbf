/*
 * Feeds scripted keys to the field editor BASFORMINPUT on a virtual console and checks the edited
 * text, the key that ended the edit, and the colours and cursor left on the screen. The string
 * passed in sets the width of the field and receives the result, while the returned key tells the
 * caller how the edit ended. A script without an ending key makes the call throw, which the tests
 * use to look at the field while it is still being edited.
 */
#include "forminput/basforminput.h"

#include <gtest/gtest.h>

#include "base/cp437.h"
#include "console/virtual_console.h"

namespace zelvora {
namespace {

// Both values are the background colour times 16 plus the foreground: 4 * 16 + 15 is 79 and 1 * 16
// + 15 is 31.
constexpr int kEdit = 79;   // white on red
constexpr int kLeave = 31;  // white on blue

struct EditResult {
  std::string text;
  KeyString key;
};

// The text is taken by value because BASFORMINPUT changes it in place. Callers can thus pass
// literals and get the edited copy back together with the ending key.
EditResult Edit(VirtualConsole& con, std::string text, int row = 5, int col = 28) {
  const KeyString key = BASFORMINPUT(con, text, row, col, kEdit, kLeave);
  return {text, key};
}

TEST(BASFORMINPUT, EditsTheFieldByTheKeyTable) {
  struct Case {
    const char* name;
    const char* start;
    std::vector<KeyString> keys;
    const char* text;
  };
  const std::vector<KeyString> nineDigits = TypeText("123456789");
  // Joins single keys and typed strings into one script, so that a case reads in the order in
  // which the keys are pressed.
  auto keys = [](std::initializer_list<std::vector<KeyString>> parts) {
    std::vector<KeyString> all;
    for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
  };
  // Start and result have the same length in each case, since the editor never changes the width
  // of the field. Once the last place is reached the cursor stays there: "1234567890" in nine
  // places ends as "123456780". Alt-T must then keep a character just typed or inserted there, but
  // blank it when the cursor came by End or by moving off and back.
  const Case cases[] = {
      {"overwrite from the start", "abcdefghi", TypeText("xy"), "xycdefghi"},
      {"nine digits fill the field", "         ", nineDigits, "123456789"},
      {"a tenth digit replaces the ninth", "         ", TypeText("1234567890"), "123456780"},
      {"insert on a full field drops the last", "abcdefghi", keys({{kIns}, TypeText("XY")}),
       "XYabcdefg"},
      {"insert at the last position replaces it", "abcdefghi", keys({{kEnd, kIns}, TypeText("Z")}),
       "abcdefghZ"},
      {"backspace at position 1 deletes the first", "abcdefghi", {kBackspace}, "bcdefghi "},
      {"backspace pulls the rest left", "abcdefghi", {kRight, kRight, kBackspace}, "acdefghi "},
      {"del at the last position blanks it", "abcdefghi", {kEnd, kDel}, "abcdefgh "},
      {"del in the middle", "abcdefghi", {kRight, kDel}, "acdefghi "},
      {"alt-t blanks to the end", "abcdefghi", {kRight, kRight, kAltT}, "ab       "},
      // The cursor stays on the last place after typing there; Alt-T keeps what was typed.
      {"alt-t keeps a letter typed into the last place", "TOMPRENA",
       keys({TypeText("ABCDEFGH"), {kAltT}}), "ABCDEFGH"},
      {"alt-t keeps a digit typed into the last place", "         ",
       keys({TypeText("123456,78"), {kAltT}}), "123456,78"},
      {"alt-t keeps a tenth digit that replaced the ninth", "         ",
       keys({TypeText("1234567890"), {kAltT}}), "123456780"},
      {"alt-t keeps a letter inserted at the last place", "abcdefghi",
       keys({{kEnd, kIns}, TypeText("Z"), {kAltT}}), "abcdefghZ"},
      {"alt-t on a last letter not just typed blanks it", "abcdefghi", {kEnd, kAltT}, "abcdefgh "},
      {"alt-t after moving off and back blanks it", "abcdefghi",
       keys({{kEnd}, TypeText("Z"), {kLeft, kRight, kAltT}}), "abcdefgh "},
      {"alt-r restores after insert and delete", "abc      ",
       keys({{kIns}, TypeText("zz"), {kDel, kDel, kAltR}}), "abc      "},
      {"alt-r then typing starts at position 1", "abc      ", keys({{kEnd, kAltR}, TypeText("x")}),
       "xbc      "},
      {"end behind the text", "abcd     ", keys({{kEnd}, TypeText("e")}), "abcde    "},
      {"end in a full field stays on the last", "abcdefghi", keys({{kEnd}, TypeText("Z")}),
       "abcdefghZ"},
      {"end in a blank field goes to position 1", "         ", keys({{kEnd}, TypeText("q")}),
       "q        "},
      {"home", "abcdefghi", keys({{kRight, kRight, kHome}, TypeText("H")}), "Hbcdefghi"},
      {"left stops at position 1", "abc      ", keys({{kLeft, kLeft}, TypeText("L")}), "Lbc      "},
      {"right stops at the last position", "abc",
       keys({{kRight, kRight, kRight, kRight}, TypeText("R")}), "abR"},
      {"control characters, 127 and 255 are ignored",
       "abc",
       {KeyString::Char(1), KeyString::Char(127), KeyString::Char(255), KeyString::Char(0),
        KeyString::Extended(99)},
       "abc"},
      {"section sign and upper bytes are typed",
       "abc",
       {KeyString::Char(21), KeyString::Char(0x84), KeyString::Char(254)},
       "\x15\x84\xFE"},
      {"ins twice is overwrite again", "abc", keys({{kIns, kIns}, TypeText("x")}), "xbc"},
  };
  for (const Case& c : cases) {
    VirtualConsole con;
    // Enter closes each script. Without an ending key the editor would go on waiting and the case
    // would end in an exception instead of a result.
    con.Keys(c.keys).Keys({kEnter});
    const EditResult r = Edit(con, c.start);
    EXPECT_EQ(r.text, c.text) << c.name;
    EXPECT_EQ(r.key, kEnter) << c.name;
  }
}

TEST(BASFORMINPUT, OneCharacterFieldKeepsReplacingItsCharacter) {
  VirtualConsole con;
  // The only place is also the last one, so "v" replaces "l" instead of being refused or ending
  // the edit.
  con.Type("lv").Keys({kEnter});
  EXPECT_EQ(Edit(con, " ", 32, 43).text, "v");
  // Backspace normally removes the character to the left. At position 1 it removes the one under
  // the cursor, so here both keys blank the field.
  for (const KeyString& k : {kBackspace, kDel}) {
    VirtualConsole con2;
    con2.Keys({k, kEnter});
    EXPECT_EQ(Edit(con2, "x", 32, 43).text, " ") << k.Name();
  }
}

TEST(BASFORMINPUT, EveryEndingKeyEndsAndIsReturned) {
  std::vector<KeyString> ending = {kEnter, kTab, kShiftTab, kUp, kDown, kEsc, kPgDn, kPgUp};
  // Adds F1 to F10 to the keys that end an edit.
  for (int n = 1; n <= 10; ++n) ending.push_back(kF(n));
  for (const KeyString& k : ending) {
    VirtualConsole con;
    con.Type("ab").Keys({k});
    const EditResult r = Edit(con, "         ");
    EXPECT_EQ(r.key, k) << k.Name();
    // Esc ends like any other key and hands back the typed text too.
    EXPECT_EQ(r.text, "ab       ") << k.Name();
    // The ending key must be the last one read; the editor may not wait for another before it
    // returns.
    EXPECT_EQ(con.KeysLeft(), 0u);
  }
}

TEST(BASFORMINPUT, ShowsTheEditBarThenTheTrimmedTextInTheLeaveColour) {
  VirtualConsole con;
  TextScreen& s = con.Screen();
  s.SetMode(43);
  s.SetAttr(kLeave);
  // The cursor starts far away from the field, so the second half of the test can tell a restored
  // position from one left at the field.
  s.Locate(10, 10);
  con.Type("ab");
  std::string text = "xyz      ";
  // Stop inside the edit to look at the field while it is edited.
  EXPECT_THROW(BASFORMINPUT(con, text, 5, 28, kEdit, kLeave), ProgramEnded);
  EXPECT_EQ(s.RowBytes(5, 28, 36), "abz      ");
  // The edit colour covers all nine places, including the blanks behind the text, so the width of
  // the field is visible.
  for (int c = 28; c <= 36; ++c) EXPECT_EQ(s.AttrAt(5, c), kEdit) << c;
  EXPECT_EQ(s.CursorRow(), 5);
  // Two characters were typed from column 28 on, so the cursor waits in column 30.
  EXPECT_EQ(s.CursorCol(), 30);
  EXPECT_TRUE(s.CursorVisible());
  EXPECT_EQ(s.Shape(), CursorShape::kUnderline);

  // A second console runs the same edit to its end, as the first one was stopped by the exception.
  VirtualConsole con2;
  TextScreen& s2 = con2.Screen();
  s2.SetMode(43);
  s2.Locate(10, 10);
  con2.Type("ab").Keys({kEnter});
  std::string text2 = "xyz      ";
  BASFORMINPUT(con2, text2, 5, 28, kEdit, kLeave);
  EXPECT_EQ(text2, "abz      ");
  EXPECT_EQ(s2.RowBytes(5, 28, 36), "abz      ");
  for (int c = 28; c <= 36; ++c) EXPECT_EQ(s2.AttrAt(5, c), kLeave) << c;
  // The leave colour remains the current colour after the call, whereas the cursor goes back to
  // where it stood before.
  EXPECT_EQ(s2.Attr(), kLeave);
  EXPECT_EQ(s2.CursorRow(), 10);
  EXPECT_EQ(s2.CursorCol(), 10);
  EXPECT_EQ(s2.Shape(), CursorShape::kUnderline);
}

// A terminal whose Alt sets the eighth bit (xterm's default, and inside tmux or screen) sends
// Alt-1 as ±, Alt-0 as °, Alt-T as ô and Alt-R as ò. A value field takes them as those keys, or
// ignores them; a text field keeps them as typed.
TEST(BASFORMINPUT, EightBitAltCharactersActInValueFieldsAndStayInTextFields) {
  // Each script runs once as a value field and once as a text field, so a case holds two expected
  // texts. The ending key is stored for the value field only, because the text field always ends
  // with Enter.
  struct Case {
    const char* name;
    std::vector<KeyString> keys;  // after "12" typed over "90"
    const char* valueText;
    KeyString valueKey;
    const char* textText;
  };
  auto then = [](std::initializer_list<std::vector<KeyString>> parts) {
    std::vector<KeyString> all;
    for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
  };
  // After "12" the cursor is on position 3. Left and Alt-T blank from position 2 on, and the 5
  // makes "15". Alt-R brings back "90" and returns to position 1, so the x gives "x0". A text
  // field keeps the same characters as letters: "1ô5" and "12òx".
  const Case cases[] = {
      {"alt-1 is F1", TypeText("±"), "12       ", kF1, "12±      "},
      {"alt-0 is F10", TypeText("°"), "12       ", kF10, "12°      "},
      {"alt-2 is F2", TypeText("²"), "12       ", kF2, "12²      "},
      {"alt-5 is F5", TypeText("µ"), "12       ", kF5, "12µ      "},
      {"alt-7 is F7", TypeText("·"), "12       ", kF7, "12·      "},
      {"alt-t blanks to the end", then({{kLeft}, TypeText("ô5")}), "15       ", kEnter,
       "1ô5      "},
      {"alt-r restores", TypeText("òx"), "x0       ", kEnter, "12òx     "},
      {"alt-i and alt-d are no keys of the editor", TypeText("éä3"), "123      ", kEnter,
       "12éä3    "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const bool value : {true, false}) {
      VirtualConsole con;
      // The final Enter is needed by the cases that do not end by themselves. Where the Alt
      // character acts as a function key, it simply stays unread.
      con.Type("12").Keys(c.keys).Keys({kEnter});
      std::string text = "90       ";
      const KeyString key = BASFORMINPUT(con, text, 5, 28, kEdit, kLeave,
                                         value ? EightBitAlt::kAltKey : EightBitAlt::kCharacter);
      // The expected texts are written in UTF-8, while the field holds one code page 437 byte for
      // each character.
      EXPECT_EQ(text, Cp437(value ? c.valueText : c.textText)) << value;
      EXPECT_EQ(key, value ? c.valueKey : kEnter) << value;
    }
  }
}

// The file name field: the 8-bit forms of Alt-T, Alt-R and Alt-1 … Alt-0 (as tmux and screen
// deliver them) are those keys; every other character of that range is a letter of the name.
TEST(BASFORMINPUT, NameFieldTakesTheEditorsAltKeysAndKeepsLetters) {
  struct Case {
    const char* name;
    std::vector<KeyString> keys;  // after "probe" typed over "TOMPRENA"
    const char* text;
    KeyString key;
  };
  // "probe" covers the first five letters of TOMPRENA and leaves "probeENA". From position 6 on,
  // Alt-T blanks the three remaining letters, whereas "Äé" replaces two of them and leaves the A.
  // Alt-R restores the whole name and goes back to position 1, where X is typed.
  const Case cases[] = {
      {"alt-t blanks the rest", TypeText("ô"), "probe   ", kEnter},
      {"alt-r restores", TypeText("òX"), "XOMPRENA", kEnter},
      {"alt-1 is F1", TypeText("±"), "probeENA", kF1},
      {"alt-0 is F10", TypeText("°"), "probeENA", kF10},
      {"alt-5 is F5", TypeText("µ"), "probeENA", kF5},
      {"letters of that range stay", TypeText("Äé"), "probeÄéA", kEnter},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    VirtualConsole con;
    con.Type("probe").Keys(c.keys).Keys({kEnter});
    std::string text = "TOMPRENA";
    const KeyString key = BASFORMINPUT(con, text, 32, 42, kEdit, kLeave, EightBitAlt::kEditingKeys);
    EXPECT_EQ(text, Cp437(c.text));
    EXPECT_EQ(key, c.key);
  }
}

TEST(BASFORMINPUT, InsertModeShowsTheBlockCursor) {
  VirtualConsole con;
  con.Screen().SetMode(43);
  con.Keys({kIns});
  std::string text = "abc";
  // The shape can only be checked while the edit is open, so the script has no ending key and the
  // call ends with the exception.
  EXPECT_THROW(BASFORMINPUT(con, text, 5, 28, kEdit, kLeave), ProgramEnded);
  EXPECT_EQ(con.Screen().Shape(), CursorShape::kBlock);
}

TEST(BASFORMINPUT, ColoursOfZeroLeaveTheCurrentColour) {
  VirtualConsole con;
  TextScreen& s = con.Screen();
  s.SetMode(43);
  // This colour differs from both constants used elsewhere, so it can only come from the screen's
  // own setting.
  s.SetAttr(0x1E);
  con.Type("q").Keys({kEnter});
  std::string text = "ab";
  BASFORMINPUT(con, text, 3, 3, 0, 0);
  EXPECT_EQ(text, "qb");
  EXPECT_EQ(s.AttrAt(3, 3), 0x1E);
  EXPECT_EQ(s.Attr(), 0x1E);
}

TEST(BASFORMINPUT, InvalidParametersEndTheProgramWithTheMessage) {
  struct Case {
    int row, col;
    std::string text;
  };
  // Rows and columns count from 1, the text may not be empty, and the field must fit on the
  // screen. Row 44 is below a screen of 43 rows, and three characters from column 79 on would
  // reach column 81.
  const Case cases[] = {{0, 5, "abc"}, {5, 0, "abc"}, {5, 5, ""}, {44, 5, "abc"}, {5, 79, "abc"}};
  for (const Case& c : cases) {
    VirtualConsole con;
    TextScreen& s = con.Screen();
    s.SetMode(43);
    // The message appears at the current cursor position, not at the field, so the cursor is put
    // on a known spot first.
    s.Locate(7, 3);
    std::string text = c.text;
    // ScriptExhausted has to be caught before ProgramEnded, since a script that runs dry also
    // counts as ProgramEnded. In the other order, an editor that waited for a key would pass for
    // one that refused its parameters.
    try {
      BASFORMINPUT(con, text, c.row, c.col, kEdit, kLeave);
      ADD_FAILURE() << "no end for row " << c.row << " col " << c.col;
    } catch (const ScriptExhausted&) {
      ADD_FAILURE() << "waited for a key";
    } catch (const ProgramEnded& ended) {
      EXPECT_NE(ended.status, 0);
    }
    EXPECT_EQ(s.RowBytes(7, 3, 49), "Falsche Parameter beim Aufruf von BASFORMINPUT!");
    // The message ends its line, so the cursor stands at the start of the next row.
    EXPECT_EQ(s.CursorRow(), 8);
    EXPECT_EQ(s.CursorCol(), 1);
  }
  // The widest legal field ends in column 80.
  VirtualConsole con;
  con.Screen().SetMode(43);
  con.Keys({kEnter});
  std::string text = "abc";
  // Three characters from column 78 on end exactly in column 80, one column less than the refused
  // case above.
  EXPECT_EQ(BASFORMINPUT(con, text, 5, 78, kEdit, kLeave), kEnter);
}

}  // namespace
}  // namespace zelvora
