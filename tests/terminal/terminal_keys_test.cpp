#include "terminal/internal/terminal_keys.h"

#include <curses.h>
#include <gtest/gtest.h>

#include <cstdio>

#include "terminal/internal/key_table.h"

namespace zelvora {
namespace {

std::string Names(const std::vector<KeyString>& keys) {
  std::string out;
  for (const KeyString& k : keys) out += (out.empty() ? "" : " ") + k.Name();
  return out;
}

TEST(TerminalKeys, DecodesTheBytesTerminalsSendForEveryKeyTheProgramUses) {
  struct Case {
    std::string bytes;
    const char* keys;
  };
  const Case cases[] = {
      // Plain keys; both Backspace codes; CR and LF as Enter.
      {"a1 ", "a 1  "},
      {"\r\n\t\x7f\x08", "Enter Enter Tab Backspace Backspace"},
      {"\x1b", "Esc"},
      {"\x1b\x1b", "Esc Esc"},
      // UTF-8 characters become their code page 437 byte; missing ones are dropped, and so are
      // the symbols whose code is a control code (♪ 13, ○ 9, ◘ 8, ← 27, ☺ 1, ▼ 31), but for the
      // section sign, code 21, which is typed.
      {"\xC3\xA4\xC3\x9F\xC2\xA7", "ä ß Char 21"},
      {"♪○◘←☺▼x", "x"},
      {"\xE2\x82\xAC"
       "x",
       "x"},
      {"\xFF\xC3", ""},
      // Other control characters are dropped; Ctrl-U is code 21, the section sign.
      {"\x01\x03\x00\x11\x13\x1c\x1a\x1f", ""},
      {"\x15", "Char 21"},
      // Ctrl-K is a second Alt-T, for terminals that keep Alt-T for a menu.
      {"\x0b", "Alt-T"},
      // The 8-bit Alt forms that code page 437 cannot type are the Alt keys: Alt-3 ³, Alt-4 ´,
      // Alt-6 ¶ (code 20 in code page 437), Alt-8 ¸, Alt-9 ¹, Alt-Shift-T Ô; those it has stay
      // characters (±, ô), which the fields sort out.
      {"³´¶¸¹Ô", "F3 F4 F6 F8 F9 Alt-T"},
      {"±ô", "± ô"},
      // Arrows: normal and application mode.
      {"\x1b[A\x1b[B\x1b[C\x1b[D", "Up Down Right Left"},
      {"\x1bOA\x1bOB\x1bOC\x1bOD", "Up Down Right Left"},
      // Home and End in their xterm, VT220 and rxvt forms.
      {"\x1b[H\x1bOH\x1b[1~\x1b[7~", "Home Home Home Home"},
      {"\x1b[F\x1bOF\x1b[4~\x1b[8~", "End End End End"},
      {"\x1b[2~\x1b[3~\x1b[5~\x1b[6~", "Ins Del PgUp PgDn"},
      {"\x1b[Z", "Shift-Tab"},
      // Function keys: xterm, VT220, and the Linux console.
      {"\x1bOP\x1bOQ\x1bOR\x1bOS", "F1 F2 F3 F4"},
      {"\x1b[11~\x1b[12~\x1b[13~\x1b[14~\x1b[15~", "F1 F2 F3 F4 F5"},
      {"\x1b[17~\x1b[18~\x1b[19~\x1b[20~\x1b[21~", "F6 F7 F8 F9 F10"},
      {"\x1b[[A\x1b[[E", "F1 F5"},
      // Alt: T and R for the line editor, digits as F1 … F10, other letters as the PC's keys.
      {"\x1bt\x1bT\x1br\x1bR", "Alt-T Alt-T Alt-R Alt-R"},
      {"\x1b"
       "1\x1b"
       "5\x1b"
       "9\x1b"
       "0",
       "F1 F5 F9 F10"},
      {"\x1bq", "Scan 16"},
      {"\x1b-", ""},
      // Keys the program does not use, and keys with modifiers, are swallowed whole.
      {"\x1b[24~x", "x"},
      {"\x1b[1;5Ay", "y"},
      {"\x1b[1;2P", ""},
      {"\x1bOx", ""},
      // Replies that come late: device attributes, cell size, kitty, OSC; nothing leaks.
      {"\x1b[?62;4c", ""},
      {"\x1b[6;16;8t", ""},
      {"\x1b_Gi=31;OK\x1b\\z", "z"},
      {"\x1b]11;rgb:0000/0000/0000\x07w", "w"},
      // A sequence cut short by a control character: the rest is read afresh.
      {"\x1b[1\r", "Enter"},
      {"\x1b[", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Names(DecodeKeyBytes(c.bytes)), c.keys) << ::testing::PrintToString(c.bytes);
  }
}

// An ncurses screen for xterm-256color on /dev/null, for the key codes of its description.
class CursesScreen {
 public:
  CursesScreen() {
    out_ = std::fopen("/dev/null", "w");
    in_ = std::fopen("/dev/null", "r");
    screen_ = newterm("xterm-256color", out_, in_);
    // The description's keys are known once the keypad is on, as in the program.
    if (screen_ != nullptr) keypad(stdscr, TRUE);
  }
  ~CursesScreen() {
    if (screen_ != nullptr) {
      endwin();
      delscreen(screen_);
    }
    std::fclose(out_);
    std::fclose(in_);
  }
  bool Ok() const { return screen_ != nullptr; }

 private:
  std::FILE* out_;
  std::FILE* in_;
  SCREEN* screen_ = nullptr;
};

TEST(TerminalKeys, MapsNcursesKeyCodes) {
  CursesScreen screen;
  ASSERT_TRUE(screen.Ok());
  RegisterKeySequences();
  // Every registered sequence comes back as its own key.
  for (const KeySequence& k : KeyRegistrations()) {
    const std::string sequence(k.sequence);
    EXPECT_EQ(key_defined(sequence.c_str()), k.code) << ::testing::PrintToString(sequence);
    const std::vector<KeyString> keys = DecodeKeyBytes(sequence);
    ASSERT_EQ(keys.size(), 1u) << ::testing::PrintToString(sequence);
    EXPECT_EQ(KeyForCursesCode(k.code), keys[0]) << ::testing::PrintToString(sequence);
  }
  // Codes the terminal description still binds mean what their bytes mean: xterm's Backspace is
  // DEL; its F11 and F13, the mouse and the keypad's middle key are not the program's keys.
  struct Case {
    int code;
    const char* key;
  };
  const Case cases[] = {
      {KEY_BACKSPACE, "Backspace"}, {KEY_F(11), "None"}, {KEY_F(13), "None"},
      {KEY_MOUSE, "None"},          {KEY_B2, "None"},    {0x2000 + 1000, "None"},
  };
  for (const Case& c : cases) {
    const auto key = KeyForCursesCode(c.code);
    EXPECT_EQ(key ? key->Name() : "None", c.key) << c.code;
  }
}

TEST(TerminalKeys, TypedCharacters) {
  EXPECT_EQ(KeyForChar(U'A'), KeyString::Char('A'));
  EXPECT_EQ(KeyForChar(U'ü'), KeyString::Char(0x81));
  EXPECT_EQ(KeyForChar(U'─'), KeyString::Char(0xC4));
  EXPECT_EQ(KeyForChar(U'\u00A0'), KeyString::Char(0xFF));
  EXPECT_EQ(KeyForChar(U'\u0085'), std::nullopt);  // C1 controls never become keys
  EXPECT_EQ(KeyForChar(U'€'), std::nullopt);
  EXPECT_EQ(KeyForChar(0x1F), std::nullopt);
  EXPECT_EQ(KeyForChar(27), kEsc);
}

// The key table's rows of Esc and one character are the keys Alt gives with that character.
TEST(TerminalKeys, TheTablesEscAndCharacterRowsAreTheAltKeys) {
  int rows = 0;
  for (const KeyFact& fact : KeyTable()) {
    for (std::string_view bytes : fact.bytes) {
      if (bytes.size() != 2 || bytes[0] != '\x1b') continue;
      ++rows;
      EXPECT_EQ(KeyForAltChar(static_cast<unsigned char>(bytes[1])), fact.key)
          << ::testing::PrintToString(std::string(bytes));
    }
  }
  EXPECT_GE(rows, 10) << "Esc 1 … Esc 0 at least";
}

TEST(TerminalKeys, TellsWhetherAnEscapeSequenceIsStillOnItsWay) {
  struct Case {
    std::string bytes;
    bool incomplete;
  };
  const Case cases[] = {
      {"\x1b", false},  {"\x1b[", true},        {"\x1b[1;5", true},      {"\x1b[1;5A", false},
      {"\x1bO", true},  {"\x1bOP", false},      {"\x1b[[", true},        {"\x1b[[A", false},
      {"\x1bt", false}, {"\x1b_Gi=31;O", true}, {"\x1b]0;x\x07", false}, {"abc", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IncompleteEscape(c.bytes), c.incomplete) << ::testing::PrintToString(c.bytes);
  }
}

TEST(TerminalKeys, EveryRowOfTheKeyTableIsANamedKeyAndDecodesToIt) {
  for (const KeyFact& fact : KeyTable()) {
    const std::string name = fact.key.Name();
    EXPECT_FALSE(name.starts_with("Scan ") || name.starts_with("Char ")) << name;
    for (std::string_view bytes : fact.bytes) {
      EXPECT_EQ(Names(DecodeKeyBytes(bytes)), fact.key.Name())
          << ::testing::PrintToString(std::string(bytes));
    }
  }
}

}  // namespace
}  // namespace zelvora
