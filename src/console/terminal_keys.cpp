/*
 * Translates terminal input into KeyStrings from three kinds of source: single characters, curses
 * key codes and runs of raw bytes. DecodeKeyBytes sends a run through a ByteDecoder, which walks
 * forward once, collects keys in input order and swallows sequences that mean no key.
 * IncompleteEscape judges the bytes gathered so far, so that a caller knows whether to wait for
 * more before decoding them. AlternativeKeySequences goes the other way: it lists sequences to
 * register with curses, under codes that KeyForCursesCode maps back to keys.
 */
#include "console/terminal_keys.h"

#include <curses.h>

#include <array>
#include <cctype>
#include <string>

#include "base/cp437.h"

namespace zelvora {
namespace {

// PC scan codes of Alt with the letters A to Z.
constexpr std::array<unsigned char, 26> kAltLetterScan = {
    30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,  // A … M
    49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44,  // N … Z
};

// The key of a VT220-style sequence ESC [ n ~.
std::optional<KeyString> KeyForTildeNumber(int n) {
  // The numbering has a gap at 16: F5 is 15 but F6 is 17. Home and End have two numbers each.
  switch (n) {
    case 1:
    case 7: return kHome;
    case 2: return kIns;
    case 3: return kDel;
    case 4:
    case 8: return kEnd;
    case 5: return kPgUp;
    case 6: return kPgDn;
    case 11: return kF1;
    case 12: return kF2;
    case 13: return kF3;
    case 14: return kF4;
    case 15: return kF5;
    case 17: return kF6;
    case 18: return kF7;
    case 19: return kF8;
    case 20: return kF9;
    case 21: return kF10;
    default: return std::nullopt;
  }
}

// The key of a CSI or SS3 sequence by its final byte (arrows, Home, End, F1-F4, Shift-Tab).
std::optional<KeyString> KeyForFinalByte(char final) {
  switch (final) {
    case 'A': return kUp;
    case 'B': return kDown;
    case 'C': return kRight;
    case 'D': return kLeft;
    case 'H': return kHome;
    case 'F': return kEnd;
    case 'Z': return kShiftTab;
    case 'P': return kF1;
    case 'Q': return kF2;
    case 'R': return kF3;
    case 'S': return kF4;
    default: return std::nullopt;
  }
}

// Parameters of a CSI sequence: the numbers between ESC [ and the final byte, split at ';'.
struct CsiParameters {
  std::vector<int> numbers;
  bool privateMarker = false;  // '<', '=', '>' or '?' at the start: a reply, never a key
};

CsiParameters ParseCsiParameters(std::string_view body) {
  CsiParameters params;
  if (!body.empty() && body[0] >= '<' && body[0] <= '?') params.privateMarker = true;
  int value = 0;
  bool any = false;
  for (char c : body) {
    if (c >= '0' && c <= '9') {
      value = value * 10 + (c - '0');
      // Capping after each digit keeps the next value * 10 within int, however many digits arrive.
      if (value > 100000) value = 100000;
      any = true;
    } else if (c == ';' || c == ':') {
      // An empty parameter counts as 0: "1;5" gives {1, 5} and ";5" gives {0, 5}.
      params.numbers.push_back(any ? value : 0);
      value = 0;
      any = false;
    }
  }
  // The last number has no separator behind it and is added here. An empty body must leave the
  // list empty, because DecodeCsi uses that to tell a bare ESC [ R (F3) from a reply such as ESC [
  // 5 ; 1 R.
  if (any || !params.numbers.empty()) params.numbers.push_back(any ? value : 0);
  return params;
}

// A CSI sequence with a modifier parameter (ESC [ 1 ; 5 A) is a key with Shift, Alt or Ctrl,
// which the program does not use.
bool HasModifier(const CsiParameters& params) {
  // A second parameter of 1 means no modifier, so ESC [ 1 ; 1 A is still Up while ESC [ 1 ; 5 A is
  // dropped.
  return params.numbers.size() >= 2 && params.numbers[1] > 1;
}

// Decodes one run of bytes in a single pass. pos_ is the next unread byte; each helper starts just
// behind the introducer that its caller consumed and leaves pos_ where Run is to go on. The bytes
// are only viewed, so they must outlive the decoder.
class ByteDecoder {
 public:
  explicit ByteDecoder(std::string_view bytes) : bytes_(bytes) {}

  std::vector<KeyString> Run() {
    while (pos_ < bytes_.size()) {
      if (bytes_[pos_] == '\x1b') {
        ++pos_;
        DecodeAfterEscape();
      } else {
        Emit(KeyForChar(DecodeUtf8(bytes_, pos_)));
      }
    }
    return keys_;
  }

 private:
  void Emit(std::optional<KeyString> key) {
    if (key) keys_.push_back(*key);
  }

  bool AtEnd() const { return pos_ >= bytes_.size(); }

  void DecodeAfterEscape() {
    // A second Esc is left unread and starts its own sequence: ESC ESC [ A gives Esc, then Up.
    if (AtEnd() || bytes_[pos_] == '\x1b') {
      Emit(kEsc);
      return;
    }
    const char next = bytes_[pos_];
    if (next == '[') {
      ++pos_;
      DecodeCsi();
    } else if (next == 'O') {
      ++pos_;
      DecodeSs3();
    } else if (next == 'P' || next == ']' || next == '_' || next == '^' || next == 'X') {
      ++pos_;
      SkipControlString();
    } else {
      Emit(KeyForAltChar(DecodeUtf8(bytes_, pos_)));
    }
  }

  // ESC [ parameters intermediates final. The Linux console sends F1-F5 as ESC [ [ A … E.
  void DecodeCsi() {
    if (!AtEnd() && bytes_[pos_] == '[') {
      ++pos_;
      if (AtEnd()) return;
      const char c = bytes_[pos_++];
      if (c >= 'A' && c <= 'E') Emit(kF(c - 'A' + 1));
      return;
    }
    const std::size_t start = pos_;
    // Stops at the final byte without consuming it. A control byte in between ends the sequence
    // with no key and stays unread, so ESC [ 1 ESC [ A gives just Up.
    while (!AtEnd()) {
      const unsigned char c = static_cast<unsigned char>(bytes_[pos_]);
      if (c >= 0x40 && c <= 0x7E) break;
      if (c < 0x20 || c > 0x7E) return;  // broken sequence: what follows is read afresh
      ++pos_;
    }
    if (AtEnd()) return;
    const std::string_view body = bytes_.substr(start, pos_ - start);
    const char final = bytes_[pos_++];
    const CsiParameters params = ParseCsiParameters(body);
    // The final byte has been consumed by now, so a rejected sequence disappears whole and none of
    // it turns into typed characters.
    if (params.privateMarker || HasModifier(params)) return;
    if (final == '~') {
      if (!params.numbers.empty()) Emit(KeyForTildeNumber(params.numbers[0]));
      return;
    }
    if (final == 'P' || final == 'Q' || final == 'R' || final == 'S') {
      // CSI P … S are F1-F4 only without parameters; with them they are replies.
      if (!params.numbers.empty()) return;
    }
    Emit(KeyForFinalByte(final));
  }

  // ESC O final: arrows, Home, End and F1-F4 in application mode.
  void DecodeSs3() {
    // With nothing behind it, ESC O can only be Alt+O.
    if (AtEnd()) {
      Emit(KeyForAltChar('O'));
      return;
    }
    const char final = bytes_[pos_++];
    // Handled here and not in KeyForFinalByte, which CSI sequences share: ESC [ M must not become
    // Enter.
    if (final == 'M') {
      Emit(kEnter);
      return;
    }
    Emit(KeyForFinalByte(final));
  }

  // DCS, OSC, APC, PM, SOS: up to ST (ESC \) or BEL.
  void SkipControlString() {
    // An Esc without a backslash behind it counts as part of the string. A string with no
    // terminator swallows the rest of the bytes.
    while (!AtEnd()) {
      const char c = bytes_[pos_++];
      if (c == '\a') return;
      if (c == '\x1b' && !AtEnd() && bytes_[pos_] == '\\') {
        ++pos_;
        return;
      }
    }
  }

  std::string_view bytes_;
  std::size_t pos_ = 0;
  std::vector<KeyString> keys_;
};

}  // namespace

std::optional<KeyString> KeyForChar(char32_t c) {
  switch (c) {
    case 8:
    case 127: return kBackspace;
    case 9: return kTab;
    case 10:
    case 13: return kEnter;
    case 27: return kEsc;
    default: break;
  }
  // The other control characters, the C1 range and the Unicode replacement character give no key;
  // neither does a character that code page 437 lacks.
  if (c < 32 || (c >= 0x80 && c < 0xA0) || c == 0xFFFD) return std::nullopt;
  const auto b = UnicodeToCp437(c);
  if (!b) return std::nullopt;
  return KeyString::Char(*b);
}

std::optional<KeyString> KeyForAltChar(char32_t c) {
  // Alt with a digit stands for a function key: Alt+3 is F3 and Alt+0 is F10.
  if (c >= '1' && c <= '9') return kF(static_cast<int>(c - '0'));
  if (c == '0') return kF10;
  // The test for ASCII comes first because isalpha accepts only values of an unsigned char or EOF.
  // Upper and lower case share a scan code: 'b' and 'B' both take index 1, which is 48.
  if (c < 128 && std::isalpha(static_cast<int>(c))) {
    return KeyString::Extended(kAltLetterScan[std::toupper(static_cast<int>(c)) - 'A']);
  }
  return std::nullopt;
}

std::optional<KeyString> KeyForCursesCode(int code) {
  for (int n = 1; n <= 10; ++n) {
    if (code == KEY_F(n)) return kF(n);
  }
  switch (code) {
    case KEY_UP: return kUp;
    case KEY_DOWN: return kDown;
    case KEY_LEFT: return kLeft;
    case KEY_RIGHT: return kRight;
    // The keypad corners count as the keys printed on them: A1 is upper left, A3 upper right, C1
    // lower left and C3 lower right.
    case KEY_HOME:
    case KEY_A1:
    case KEY_FIND: return kHome;
    case KEY_END:
    case KEY_C1:
    case KEY_SELECT: return kEnd;
    case KEY_PPAGE:
    case KEY_A3: return kPgUp;
    case KEY_NPAGE:
    case KEY_C3: return kPgDn;
    case KEY_IC: return kIns;
    case KEY_DC: return kDel;
    case KEY_BACKSPACE: return kBackspace;
    case KEY_ENTER: return kEnter;
    case KEY_BTAB: return kShiftTab;
    default: return std::nullopt;
  }
}

std::vector<KeyString> DecodeKeyBytes(std::string_view bytes) {
  return ByteDecoder(bytes).Run();
}

// Looks only at the last Esc, as what stands before it is already settled. The cases must stay in
// step with ByteDecoder, or a caller stops gathering too early or waits for nothing.
bool IncompleteEscape(std::string_view bytes) {
  const std::size_t esc = bytes.rfind('\x1b');
  if (esc == std::string_view::npos) return false;
  const std::string_view rest = bytes.substr(esc + 1);
  if (rest.empty()) return false;  // a lone Esc is the Esc key
  if (rest[0] == '[') {
    if (rest.size() == 1) return true;
    // The Linux console form needs one byte more. Its second '[' lies in the range of final bytes,
    // so the loop below would take the sequence for complete.
    if (rest[1] == '[') return rest.size() < 3;
    for (std::size_t i = 1; i < rest.size(); ++i) {
      const unsigned char c = static_cast<unsigned char>(rest[i]);
      if ((c >= 0x40 && c <= 0x7E) || c < 0x20 || c > 0x7E) return false;
    }
    return true;
  }
  if (rest[0] == 'O') return rest.size() < 2;
  if (rest[0] == 'P' || rest[0] == ']' || rest[0] == '_' || rest[0] == '^' || rest[0] == 'X') {
    return rest.find('\a') == std::string_view::npos;
  }
  return false;
}

const std::vector<KeySequence>& AlternativeKeySequences() {
  // Built at the first call and kept for the rest of the run, so the returned reference stays
  // valid.
  static const std::vector<KeySequence> sequences = {
      {"\x1b[1~", KEY_HOME},   {"\x1b[7~", KEY_HOME},  {"\x1b[H", KEY_HOME},
      {"\x1bOH", KEY_HOME},    {"\x1b[4~", KEY_END},   {"\x1b[8~", KEY_END},
      {"\x1b[F", KEY_END},     {"\x1bOF", KEY_END},    {"\x1b[2~", KEY_IC},
      {"\x1b[3~", KEY_DC},     {"\x1b[5~", KEY_PPAGE}, {"\x1b[6~", KEY_NPAGE},
      {"\x1b[A", KEY_UP},      {"\x1b[B", KEY_DOWN},   {"\x1b[C", KEY_RIGHT},
      {"\x1b[D", KEY_LEFT},    {"\x1bOA", KEY_UP},     {"\x1bOB", KEY_DOWN},
      {"\x1bOC", KEY_RIGHT},   {"\x1bOD", KEY_LEFT},   {"\x1bOP", KEY_F(1)},
      {"\x1bOQ", KEY_F(2)},    {"\x1bOR", KEY_F(3)},   {"\x1bOS", KEY_F(4)},
      {"\x1b[11~", KEY_F(1)},  {"\x1b[12~", KEY_F(2)}, {"\x1b[13~", KEY_F(3)},
      {"\x1b[14~", KEY_F(4)},  {"\x1b[15~", KEY_F(5)}, {"\x1b[17~", KEY_F(6)},
      {"\x1b[18~", KEY_F(7)},  {"\x1b[19~", KEY_F(8)}, {"\x1b[20~", KEY_F(9)},
      {"\x1b[21~", KEY_F(10)}, {"\x1b[[A", KEY_F(1)},  {"\x1b[[B", KEY_F(2)},
      {"\x1b[[C", KEY_F(3)},   {"\x1b[[D", KEY_F(4)},  {"\x1b[[E", KEY_F(5)},
      {"\x1b[Z", KEY_BTAB},
  };
  return sequences;
}

}  // namespace zelvora
