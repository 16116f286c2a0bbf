// The block drawing for the Linux console shown with Debian's real console fonts: every cell's
// character must be one the font has (the kernel shows ◆ for any other). Skipped where the fonts
// (console-setup-linux) or kbd's psfgettable are not installed. The Lat15 rendering of the price
// graph is written to zelvora-console-price-graph.png in the temporary folder, to look at.
#include "terminal/console_font.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/cp437.h"
#include "png/png_writer.h"
#include "support/temp_dir.h"
#include "terminal/block_pages.h"
#include "terminal/internal/bitmap_blocks.h"

namespace zelvora {
namespace {

// The console-setup font families Debian offers, at 16 pixel rows.
const char* const kFonts[] = {"Lat15-Fixed16",   "Lat15-Terminus16", "Lat15-VGA16",
                              "Lat2-Fixed16",    "Lat2-Terminus16",  "Lat7-Fixed16",
                              "Lat7-Terminus16", "Uni1-VGA16",       "Uni2-Fixed16",
                              "Uni2-Terminus16", "Uni3-Fixed16",     "Uni3-Terminus16"};

std::vector<testing::ScreenCell> ScreenOf(const std::vector<BlockCell>& cells) {
  std::vector<testing::ScreenCell> out;
  for (const BlockCell& c : cells) out.push_back({c.glyph, c.fg, c.bg});
  return out;
}

// The characters of the cells that the font lacks, as UTF-8, each once.
std::string Missing(const std::vector<BlockCell>& cells, const testing::ConsoleFont& font) {
  std::u32string missing;
  for (const BlockCell& c : cells)
    if (!font.Has(c.glyph) && missing.find(c.glyph) == std::u32string::npos) missing += c.glyph;
  std::string out;
  for (char32_t c : missing) AppendUtf8(out, c);
  return out;
}

TEST(ConsoleFontBlocks, EveryCellOfTheFullBlockDrawingIsInDebiansConsoleFonts) {
  if (!std::filesystem::exists(testing::kConsoleFonts / "Lat15-Fixed16.psf.gz"))
    GTEST_SKIP() << "no console fonts in " << testing::kConsoleFonts;
  testing::TempDir work;
  std::vector<testing::BlockPage> pages = testing::BlockPages();
  GraphicsPage umlauts = testing::ExampleGraph(0);
  umlauts.Text(1, 10, Cp437("Märchen für Große: Übel, Öl, Ärger"), 15);
  pages.push_back({"umlauts", umlauts, 80, 43});
  for (const char* name : kFonts) {
    SCOPED_TRACE(name);
    const std::optional<testing::ConsoleFont> font = testing::LoadConsoleFont(
        testing::kConsoleFonts / (std::string(name) + ".psf.gz"), work.path());
    if (!font) GTEST_SKIP() << "cannot read " << name << " (is kbd installed?)";
    for (const testing::BlockPage& p : pages) {
      for (const auto& [cols, rows] : {std::pair{p.cols, p.rows}, std::pair{132, 50}}) {
        const std::vector<BlockCell> cells =
            RenderBlocks(p.page, cols, rows, BlockGlyphs::kFullBlocks);
        EXPECT_EQ(Missing(cells, *font), "") << p.name << " at " << cols << " x " << rows;
      }
    }
    // The quadrant drawing is what the font cannot show.
    const testing::BlockPage& graph = pages[0];
    EXPECT_NE(Missing(RenderBlocks(graph.page, graph.cols, graph.rows), *font), "");
    if (std::string(name) == "Lat15-Fixed16") {
      const IndexedImage image = testing::RenderScreen(
          ScreenOf(RenderBlocks(graph.page, graph.cols, graph.rows, BlockGlyphs::kFullBlocks)),
          graph.cols, graph.rows, *font, {PcPalette().begin(), PcPalette().end()});
      std::ofstream(std::filesystem::temp_directory_path() / "zelvora-console-price-graph.png",
                    std::ios::binary)
          << EncodePng(image);
    }
  }
}

}  // namespace
}  // namespace zelvora
