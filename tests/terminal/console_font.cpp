/*
 * Unpacks a gzipped PSF font with external programs, parses its bitmaps and paints character cells
 * with them into a palette image. LoadConsoleFont fills the glyph bitmaps from the unpacked file
 * and the character map from psfgettable's text, and gives nothing when a step fails. RenderScreen
 * then asks Pixel about each dot of each cell, so a font has to be loaded before a screen can be
 * drawn.
 */
#include "terminal/console_font.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>

namespace zelvora::testing {
namespace {

// Goes from the highest byte down, so the bytes 10 02 00 00 give 0x210 = 528. The caller must make
// sure that four bytes follow `at`.
std::uint32_t Le32(const std::string& b, std::size_t at) {
  std::uint32_t v = 0;
  for (int i = 3; i >= 0; --i)
    v = v << 8 | static_cast<unsigned char>(b[at + static_cast<std::size_t>(i)]);
  return v;
}

std::string Quoted(const std::filesystem::path& p) {
  return "'" + p.string() + "'";
}

// psfgettable's lines "0x0db<TAB>U+2588 U+…": a glyph and the characters it shows (sequences,
// written with ';', are left out).
std::map<char32_t, int> ReadTable(const std::string& text) {
  std::map<char32_t, int> out;
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream words(line);
    std::string glyph, ch;
    words >> glyph;
    // Base 0 lets strtol take the 0x prefix: "0x0db" gives 219.
    const int index = static_cast<int>(std::strtol(glyph.c_str(), nullptr, 0));
    while (words >> ch) {
      if (ch.rfind("U+", 0) != 0 || ch.find(';') != std::string::npos) continue;
      // emplace keeps the first glyph listed for a character; later ones are ignored.
      out.emplace(static_cast<char32_t>(std::strtoul(ch.c_str() + 2, nullptr, 16)), index);
    }
  }
  return out;
}

}  // namespace

bool ConsoleFont::Pixel(char32_t c, int x, int y) const {
  auto it = glyphOf.find(c);
  if (it == glyphOf.end()) it = glyphOf.find(U'\uFFFD');
  if (it == glyphOf.end() || it->second >= static_cast<int>(glyphs.size())) return false;
  const std::vector<std::uint8_t>& g = glyphs[static_cast<std::size_t>(it->second)];
  const int rowBytes = (width + 7) / 8;
  // The leftmost pixel is the highest bit. At width 12 a row has 2 bytes, so x = 10 reads the
  // row's second byte, shifted right by 5.
  return (g[static_cast<std::size_t>(y * rowBytes + x / 8)] >> (7 - x % 8)) & 1;
}

std::optional<ConsoleFont> LoadConsoleFont(const std::filesystem::path& psfGz,
                                           const std::filesystem::path& work) {
  // stem() drops only the last extension: x.psf.gz is unpacked to x.psf.
  const std::filesystem::path psf = work / (psfGz.stem().string());
  if (std::system(("gzip -dc " + Quoted(psfGz) + " > " + Quoted(psf) + " 2>/dev/null").c_str()) !=
      0)
    return std::nullopt;
  std::ifstream in(psf, std::ios::binary);
  const std::string b{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  ConsoleFont font;
  std::size_t count = 0, size = 0, offset = 0;
  if (b.size() >= 4 && b[0] == '\x36' && b[1] == '\x04') {
    font.width = 8;
    font.height = static_cast<unsigned char>(b[3]);
    // Bit 0 of the mode byte doubles the glyph count.
    count = (b[2] & 1) ? 512 : 256;
    // At 8 pixels wide a row is one byte, so the height is also the glyph's size in bytes.
    size = static_cast<std::size_t>(font.height);
    offset = 4;
  } else if (b.size() >= 32 && b.compare(0, 4, "\x72\xb5\x4a\x86") == 0) {
    offset = Le32(b, 8);
    count = Le32(b, 16);
    size = Le32(b, 20);
    font.height = static_cast<int>(Le32(b, 24));
    font.width = static_cast<int>(Le32(b, 28));
  } else {
    return std::nullopt;
  }
  // Keeps the copying below from reading past the end of a truncated file.
  if (b.size() < offset + count * size) return std::nullopt;
  for (std::size_t i = 0; i < count; ++i) {
    const auto* from = reinterpret_cast<const std::uint8_t*>(b.data() + offset + i * size);
    font.glyphs.emplace_back(from, from + size);
  }
  FILE* table = ::popen(("psfgettable " + Quoted(psf) + " - 2>/dev/null").c_str(), "r");
  if (table == nullptr) return std::nullopt;
  std::string text;
  char buffer[4096];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, table)) > 0;)
    text.append(buffer, n);
  // The exit status is known only after all output is read; a missing psfgettable also ends here,
  // since popen starts a shell that reports it.
  if (::pclose(table) != 0) return std::nullopt;
  font.glyphOf = ReadTable(text);
  if (font.glyphOf.empty()) return std::nullopt;
  return font;
}

IndexedImage RenderScreen(const std::vector<ScreenCell>& cells, int cols, int rows,
                          const ConsoleFont& font, const std::vector<Rgb>& palette) {
  IndexedImage image;
  image.width = cols * font.width;
  image.height = rows * font.height;
  image.palette = palette;
  image.pixels.assign(static_cast<std::size_t>(image.width) * image.height, 0);
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < cols; ++c) {
      const ScreenCell& cell = cells[static_cast<std::size_t>(r * cols + c)];
      for (int y = 0; y < font.height; ++y) {
        for (int x = 0; x < font.width; ++x) {
          const int colour = font.Pixel(cell.ch, x, y) ? cell.fg : cell.bg;
          image.pixels[static_cast<std::size_t>((r * font.height + y) * image.width +
                                                c * font.width + x)] =
              static_cast<std::uint8_t>(colour);
        }
      }
    }
  }
  return image;
}

}  // namespace zelvora::testing
