#include "terminal/internal/terminal_keys.h"

#include <curses.h>

#include <array>
#include <cctype>
#include <cstdlib>
#include <string>

#include "base/cp437.h"
#include "console/alt_keys.h"
#include "terminal/internal/key_table.h"

namespace zelvora {
namespace {

// The one control code that is a typed character: the section sign of code page 437.
constexpr unsigned char kSectionCode = 21;

// Code of the first key table row for its registration with ncurses; row i is registered under
// kOwnKeyCodeBase + i. Far above KEY_MAX and the codes ncurses gives extended key names.
constexpr int kOwnKeyCodeBase = 0x2000;

std::optional<KeyString> KeyForBytes(std::string_view bytes) {
  if (const KeyFact* fact = FindKeyByBytes(bytes)) return fact->key;
  return std::nullopt;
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
      if (value > 100000) value = 100000;
      any = true;
    } else if (c == ';' || c == ':') {
      params.numbers.push_back(any ? value : 0);
      value = 0;
      any = false;
    }
  }
  if (any || !params.numbers.empty()) params.numbers.push_back(any ? value : 0);
  return params;
}

// A CSI sequence with a modifier parameter (ESC [ 1 ; 5 A) is a key with Shift, Alt or Ctrl,
// which the program does not use.
bool HasModifier(const CsiParameters& params) {
  return params.numbers.size() >= 2 && params.numbers[1] > 1;
}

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
      Emit(KeyForBytes(std::string("\x1b[[") + bytes_[pos_++]));
      return;
    }
    const std::size_t start = pos_;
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
    if (params.privateMarker || HasModifier(params)) return;
    if (final == '~') {
      if (!params.numbers.empty())
        Emit(KeyForBytes("\x1b[" + std::to_string(params.numbers[0]) + "~"));
      return;
    }
    if (final == 'P' || final == 'Q' || final == 'R' || final == 'S') {
      // CSI P … S are F1-F4 only without parameters; with them they are replies.
      if (!params.numbers.empty()) return;
    }
    Emit(KeyForBytes(std::string("\x1b[") + final));
  }

  // ESC O final: arrows, Home, End and F1-F4 in application mode.
  void DecodeSs3() {
    if (AtEnd()) {
      Emit(KeyForAltChar('O'));
      return;
    }
    Emit(KeyForBytes(std::string("\x1bO") + bytes_[pos_++]));
  }

  // DCS, OSC, APC, PM, SOS: up to ST (ESC \) or BEL.
  void SkipControlString() {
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
  if (c < 0x80) {
    if (const auto key = KeyForBytes(std::string(1, static_cast<char>(c)))) return key;
  }
  // Code 21, the section sign of code page 437, is a typed character however it comes: as § or
  // as the control code (Ctrl-U).
  if (c == kSectionCode) return KeyString::Char(kSectionCode);
  if (c < 32 || (c >= 0x80 && c < 0xA0) || c == 0xFFFD) return std::nullopt;
  // Any other symbol whose code page 437 code is a control code (♪ is 13, ← is 27) is no key.
  const auto b = UnicodeToCp437(c);
  if (!b || (*b < 32 && *b != kSectionCode)) {
    // An 8-bit Alt form that code page 437 cannot type (Alt-3 is ³, Alt-6 ¶, Alt-Shift-T Ô) can
    // only be the Alt key.
    if (c >= 0xA0 && c <= 0xFE) return KeyForAltChar(c - 0x80);
    return std::nullopt;
  }
  return KeyString::Char(*b);
}

std::optional<KeyString> KeyForCursesCode(int code) {
  const auto& table = KeyTable();
  if (code >= kOwnKeyCodeBase && code < kOwnKeyCodeBase + static_cast<int>(table.size()))
    return table[static_cast<std::size_t>(code - kOwnKeyCodeBase)].key;
  // A key of the terminal description: what its bytes mean.
  char* bound = keybound(code, 0);
  if (bound == nullptr) return std::nullopt;
  const std::vector<KeyString> keys = DecodeKeyBytes(bound);
  std::free(bound);
  if (keys.size() != 1) return std::nullopt;
  return keys.front();
}

std::vector<KeyString> DecodeKeyBytes(std::string_view bytes) {
  return ByteDecoder(bytes).Run();
}

bool IncompleteEscape(std::string_view bytes) {
  // Walks the sequences from the start, so that an Esc inside a control string (its ST) is
  // read as part of it.
  std::size_t i = 0;
  while (i < bytes.size()) {
    if (bytes[i] != '\x1b') {
      ++i;
      continue;
    }
    const std::string_view rest = bytes.substr(i + 1);
    if (rest.empty()) return false;  // a lone Esc is the Esc key
    const char kind = rest[0];
    if (kind == '[') {
      if (rest.size() == 1) return true;
      if (rest[1] == '[') {
        if (rest.size() < 3) return true;
        i += 4;
        continue;
      }
      std::size_t j = 1;
      while (j < rest.size()) {
        const unsigned char c = static_cast<unsigned char>(rest[j]);
        if (c >= 0x40 && c <= 0x7E) {
          ++j;
          break;
        }
        if (c < 0x20 || c > 0x7E) break;  // broken off: what follows is read afresh
        ++j;
        if (j == rest.size()) return true;
      }
      i += 1 + j;
      continue;
    }
    if (kind == 'O') {
      if (rest.size() < 2) return true;
      i += 3;
      continue;
    }
    if (kind == 'P' || kind == ']' || kind == '_' || kind == '^' || kind == 'X') {
      const std::size_t bel = rest.find('\a', 1);
      const std::size_t st = rest.find("\x1b\\", 1);
      if (bel == std::string_view::npos && st == std::string_view::npos) return true;
      i += 1 + (st < bel ? st + 2 : bel + 1);
      continue;
    }
    i += 2;  // Esc and one character: Alt
  }
  return false;
}

std::vector<KeySequence> KeyRegistrations() {
  std::vector<KeySequence> out;
  const auto& table = KeyTable();
  for (std::size_t i = 0; i < table.size(); ++i) {
    for (std::string_view bytes : table[i].bytes) {
      // Only sequences of three bytes or more: a lone Esc and Esc + character stay with the
      // Esc handling of the reader, control characters with the character path.
      if (bytes.size() >= 3 && bytes[0] == '\x1b')
        out.push_back({bytes, kOwnKeyCodeBase + static_cast<int>(i)});
    }
  }
  return out;
}

void RegisterKeySequences() {
  for (const KeySequence& k : KeyRegistrations()) {
    const std::string sequence(k.sequence);
    define_key(sequence.c_str(), 0);
    define_key(sequence.c_str(), k.code);
  }
}

}  // namespace zelvora
