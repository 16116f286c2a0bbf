// A Linux console font as /usr/share/consolefonts has them (PSF 1 or 2, gzip-compressed): its
// glyph bitmaps and which Unicode characters each glyph shows, read with kbd's psfgettable. For
// tests that show a screen as the Linux console would.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "console/indexed_image.h"

namespace zelvora::testing {

inline const std::filesystem::path kConsoleFonts = "/usr/share/consolefonts";

struct ConsoleFont {
  int width = 0, height = 0;
  std::vector<std::vector<std::uint8_t>> glyphs;  // each height rows of (width + 7) / 8 bytes
  std::map<char32_t, int> glyphOf;                // the glyph that shows a character

  bool Has(char32_t c) const { return glyphOf.count(c) != 0; }
  // Whether pixel (x, y) of the glyph that shows c is set; the font's replacement glyph
  // (U+FFFD, the kernel's ◆) stands for a character the font lacks.
  bool Pixel(char32_t c, int x, int y) const;
};

// The font in the .psf.gz file; nothing when it cannot be read or psfgettable is missing. The
// file is unpacked into `work`, a folder the caller owns.
std::optional<ConsoleFont> LoadConsoleFont(const std::filesystem::path& psfGz,
                                           const std::filesystem::path& work);

// One character cell of a screen: its character and its colours as indices into a palette.
struct ScreenCell {
  char32_t ch = U' ';
  int fg = 7, bg = 0;
};

// The screen of cols × rows cells (row by row) drawn with the font, as the console shows it.
IndexedImage RenderScreen(const std::vector<ScreenCell>& cells, int cols, int rows,
                          const ConsoleFont& font, const std::vector<Rgb>& palette);

}  // namespace zelvora::testing
