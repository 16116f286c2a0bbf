/*
 * Searches and edits byte buffers in place, with positions counted from 1 and turned into offsets
 * from 0 at each access. ASMREPLACE joins the others: ASMFIND locates an occurrence, ASMGAP closes
 * or opens space there if asked, and the replacement is copied over the bytes. The edits keep a
 * buffer's length, so room for growth has to come from zero bytes at its end.
 */
#include "util/text_buffer.h"

#include <algorithm>
#include <cstring>

#include "util/routine_end.h"

namespace zelvora {
namespace {

long Length(std::string_view t) {
  return static_cast<long>(t.size());
}

// Whether the last n bytes of u are all zero.
bool ZeroTail(const std::string& u, long n) {
  return std::all_of(u.end() - n, u.end(), [](char b) { return b == '\0'; });
}

}  // namespace

long ASMCHARSCAN(Console& con, std::string_view t, long start, int c, int command) {
  if (command != 1 && command != 2) EndWithMessage(con, "Falscher ASMCHARSCAN-Command!");
  if (t.empty() || start < 1 || start > Length(t)) {
    EndWithMessage(con, "Falsche ASMCHARSCAN-Parameter!");
  }
  if (c < 0 || c > 255) return 0;
  const char wanted = static_cast<char>(c);
  // From start 3 in "abca", looking for 'a', command 1 gives 4 and command 2, which searches
  // backwards, gives 1.
  const std::size_t found = command == 1 ? t.find(wanted, start - 1) : t.rfind(wanted, start - 1);
  return found == std::string_view::npos ? 0 : static_cast<long>(found) + 1;
}

long ASMFIND(long start, std::string_view t, std::string_view pattern) {
  if (start < 1) return -99;
  if (start > Length(t) || pattern.empty() || pattern.size() > t.size() ||
      start > Length(t) - Length(pattern) + 1) {
    return 0;
  }
  const std::size_t found = t.find(pattern, start - 1);
  return found == std::string_view::npos ? 0 : static_cast<long>(found) + 1;
}

int ASMGAP(std::string& u, long position, long size, int mode) {
  const long length = Length(u);
  if (length == 0 || position < 1 || size < 1 || (mode != 1 && mode != 2)) return -99;
  // The size test comes first so that ZeroTail stays inside u. The sum keeps the gap clear of the
  // zero tail: with length 10 and size 3, position 5 passes (6 + 4 = 10) and position 6 does not.
  if (size > length || position > length || 2 * size + position - 1 > length || !ZeroTail(u, size))
    return -9;
  // Mode 2 overwrites the zero tail and leaves the old bytes standing in the opened gap until the
  // caller writes over them.
  char* const at = u.data() + (position - 1);
  if (mode == 1) {
    // The bytes from position + size to the end move size places to the left; the last size
    // bytes were zero and stay zero.
    std::memmove(at, at + size, static_cast<std::size_t>(length - (position - 1) - size));
    std::fill(u.end() - size, u.end(), '\0');
  } else {
    // The bytes from position to the end less size move size places to the right.
    std::memmove(at + size, at, static_cast<std::size_t>(length - (position - 1) - size));
  }
  return -1;
}

// The counter is added to, not cleared. A failure part way keeps the earlier replacements, and
// start then names the occurrence that failed.
int ASMREPLACE(std::string& u, std::string_view pattern, std::string_view replacement, long& start,
               long gapSize, int gapMode, long& counter) {
  for (;;) {
    const long found = ASMFIND(start, u, pattern);
    if (found == -99) return -99;
    if (found == 0) return 0;
    start = found;
    const std::string before = replacement.empty() ? u : std::string();
    if (gapMode != 0) {
      const int gap = ASMGAP(u, start, gapSize, gapMode);
      if (gap == -9) return -9;
      if (gap != -1) return -99;
    }
    if (start - 1 + Length(replacement) > Length(u)) return -9;
    std::copy(replacement.begin(), replacement.end(), u.begin() + (start - 1));
    // Nothing written and nothing moved: the same occurrence would be found again forever.
    if (replacement.empty() && u == before) return -99;
    ++counter;
    // Going on behind the new text keeps it from being searched, so replacing "a" by "aa" comes to
    // an end.
    start += Length(replacement);
  }
}

int ASMBITOP(std::string& t, int value, long position, long count, int operation) {
  if (position < 1 || count < 1) return 1;
  // Subtracting count avoids a sum that could overflow; length 8 with position 6 and count 3 just
  // fits (5 > 5 is false).
  if (position - 1 > Length(t) - count) return 2;
  if (value < 0 || value > 255) return 3;
  if (operation < 1 || operation > 3) return 4;
  const auto v = static_cast<unsigned char>(value);
  for (auto it = t.begin() + (position - 1), end = it + count; it != end; ++it) {
    const auto b = static_cast<unsigned char>(*it);
    const unsigned char r = operation == 1 ? (b & v) : operation == 2 ? (b | v) : (b ^ v);
    *it = static_cast<char>(r);
  }
  return -1;
}

int ASMXORKEY(std::string& t, std::string_view key) {
  // A longer key is accepted, but only its first t.size() bytes are used; a second call with the
  // same key restores t.
  if (t.empty() || key.size() < t.size()) return 99;
  for (std::size_t i = 0; i < t.size(); ++i) {
    t[i] = static_cast<char>(static_cast<unsigned char>(t[i]) ^ static_cast<unsigned char>(key[i]));
  }
  return -1;
}

}  // namespace zelvora
