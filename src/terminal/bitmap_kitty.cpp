/*
 * Wraps a PNG in escape sequences of the kitty graphics protocol, as Base64 text cut into chunks,
 * and builds the sequence that deletes images.
 */
#include "terminal/internal/bitmap_kitty.h"

namespace zelvora {

std::string Base64(std::string_view bytes) {
  static constexpr char kAlphabet[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  std::size_t i = 0;
  for (; i + 2 < bytes.size(); i += 3) {
    const unsigned v = static_cast<unsigned char>(bytes[i]) << 16 |
                       static_cast<unsigned char>(bytes[i + 1]) << 8 |
                       static_cast<unsigned char>(bytes[i + 2]);
    out += kAlphabet[v >> 18 & 63];
    out += kAlphabet[v >> 12 & 63];
    out += kAlphabet[v >> 6 & 63];
    out += kAlphabet[v & 63];
  }
  // One byte left over gives two characters and "==", two give three and "=": the single byte 'M'
  // (77) becomes "TQ==".
  if (i < bytes.size()) {
    unsigned v = static_cast<unsigned char>(bytes[i]) << 16;
    if (i + 1 < bytes.size()) v |= static_cast<unsigned char>(bytes[i + 1]) << 8;
    out += kAlphabet[v >> 18 & 63];
    out += kAlphabet[v >> 12 & 63];
    out += i + 1 < bytes.size() ? kAlphabet[v >> 6 & 63] : '=';
    out += '=';
  }
  return out;
}

std::string KittyImage(std::string_view png, int cols, int rows) {
  // A multiple of four, so each cut falls between Base64 groups and padding can occur only in the
  // last chunk.
  constexpr std::size_t kChunk = 4096;
  const std::string data = Base64(png);
  std::string out;
  std::size_t pos = 0;
  bool first = true;
  // Runs once even for empty data, which gives a single sequence with m=0.
  do {
    const std::size_t n = data.size() - pos < kChunk ? data.size() - pos : kChunk;
    const bool more = pos + n < data.size();
    out += "\x1b_G";
    if (first) {
      // Only the first chunk says how to show the image. C=1 leaves the cursor where it is and q=2
      // silences the terminal's replies.
      out += "a=T,f=100,q=2,C=1,";
      if (cols > 0 && rows > 0)
        out += "c=" + std::to_string(cols) + ",r=" + std::to_string(rows) + ",";
    }
    out += more ? "m=1;" : "m=0;";
    out.append(data, pos, n);
    out += "\x1b\\";
    pos += n;
    first = false;
  } while (pos < data.size());
  return out;
}

std::string KittyDeleteImages() {
  return "\x1b_Ga=d,d=A,q=2\x1b\\";
}

}  // namespace zelvora
