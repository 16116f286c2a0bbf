// The graph drawn with block characters in tmux: the shipped example with Ladenpreis 30, F7,
// L, G. Texts stand on the screen as text in the colours of the PNG the program writes; lines
// keep their colour where they cross hatching; with TERM=linux only characters that Debian's
// console fonts have, checked by rendering the capture with those fonts.
#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <iostream>
#include <iterator>
#include <set>
#include <string>

#include "base/cp437.h"
#include "e2e/tmux_session.h"
#include "png/png_writer.h"
#include "support/png_reader.h"
#include "terminal/console_font.h"

namespace zelvora::testing {
namespace {

const std::string kTitle = "Beispiel: Roman, gebunden, 320 Seiten";

// The PC colours as the PNG has them, and the ANSI colour that shows each on the terminal.
// The ANSI colour number of each PC colour, as a palette terminal (TERM=linux) shows it.
constexpr std::array<int, 16> kAnsiOfPc = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};
constexpr std::array<std::array<int, 3>, 16> kPcRgb = {{{0, 0, 0},
                                                        {0, 0, 170},
                                                        {0, 170, 0},
                                                        {0, 170, 170},
                                                        {170, 0, 0},
                                                        {170, 0, 170},
                                                        {170, 85, 0},
                                                        {170, 170, 170},
                                                        {85, 85, 85},
                                                        {85, 85, 255},
                                                        {85, 255, 85},
                                                        {85, 255, 255},
                                                        {255, 85, 85},
                                                        {255, 85, 255},
                                                        {255, 255, 85},
                                                        {255, 255, 255}}};

// The graph's PNG as PC colour numbers, 640 × 480.
struct PagePixels {
  std::vector<int> pc;
  int At(int x, int y) const { return pc[static_cast<std::size_t>(y) * 640 + x]; }
};

PagePixels ReadGraphPng(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  const testing::RgbImage image = testing::DecodePng(bytes);
  PagePixels page;
  if (!image.ok || image.width != 640 || image.height != 480) return page;
  page.pc.resize(640 * 480, -1);
  for (std::size_t i = 0; i < page.pc.size(); ++i) {
    for (int c = 0; c < 16; ++c) {
      const auto& rgb = kPcRgb[static_cast<std::size_t>(c)];
      if (image.rgb[3 * i] == rgb[0] && image.rgb[3 * i + 1] == rgb[1] &&
          image.rgb[3 * i + 2] == rgb[2])
        page.pc[i] = c;
    }
  }
  return page;
}

// The colour of the lit pixels of text cell (row, col) of the page's 80 × 60 grid, -1 if none.
int TextColour(const PagePixels& page, int row, int col) {
  for (int y = 8 * (row - 1); y < 8 * row; ++y)
    for (int x = 8 * (col - 1); x < 8 * col; ++x)
      if (page.At(x, y) != 0) return page.At(x, y);
  return -1;
}

// Starts the program on the shipped example, sets Ladenpreis to 30 and draws a graph: by
// default the price graph (L) of the totals (G).
void ShowExampleGraph(TmuxSession& tmux, const std::string& axis = "L",
                      const std::string& values = "G") {
  ASSERT_TRUE(tmux.WaitFor("F10 = Ende")) << tmux.Screen();
  tmux.Keys({"F6"});
  ASSERT_TRUE(tmux.WaitFor("Titel mit Pfeil")) << tmux.Screen();
  tmux.Keys({"F10"});
  ASSERT_TRUE(tmux.WaitFor("Beispiel")) << tmux.Screen();
  tmux.Type("30");
  tmux.Keys({"Enter"});
  ASSERT_TRUE(tmux.WaitFor("     30.00")) << tmux.Screen();
  tmux.Keys({"F7"});
  ASSERT_TRUE(tmux.WaitFor("L(adenpreis)")) << tmux.Screen();
  tmux.Type(axis);
  tmux.Keys({"Enter"});
  tmux.Type(values);
  tmux.Keys({"F10"});
  ASSERT_TRUE(tmux.WaitFor("-Grafik   (X-Achse")) << tmux.Screen();
  tmux.Settle();
}

std::filesystem::path FolderWithExample(const std::string& name) {
  const auto dir = MakeWorkingFolder(name);
  std::filesystem::copy_file(SourceDir() / "data" / "TOMPRENA.DAT", dir / "TOMPRENA.DAT");
  return dir;
}

// The characters of a UTF-8 screen, one string each.
std::vector<std::string> Characters(const std::string& screen) {
  std::vector<std::string> out;
  for (std::size_t i = 0; i < screen.size();) {
    const unsigned char c = static_cast<unsigned char>(screen[i]);
    const std::size_t length = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    out.push_back(screen.substr(i, length));
    i += length;
  }
  return out;
}

TEST(GraphBlocksE2e, TitleScaleTextsAndCaptionStandAsTextInThePngsColours) {
  const auto dir = FolderWithExample("blocks");
  TmuxSession tmux(ProgramPath().string(), dir);
  ShowExampleGraph(tmux);
  const PagePixels page = ReadGraphPng(dir / "TOMPRENA.PNG");
  ASSERT_FALSE(page.pc.empty());

  // Each text: the window row and the columns where it stands, and the page cell where it
  // starts. The page's text rows 1, 3 … 51, 57, 60 land on window rows 1, 2 … 36, 41, 43.
  const struct {
    int row, col;
    std::string text;
    int pageRow, pageCol;
  } texts[] = {
      {1, 15, kTitle, 1, 15},
      {2, 5, "34430.74", 3, 5},    // the top of the y scale
      {11, 5, "26485.18", 15, 5},  // 9 rows below
      {36, 6, "2648.51", 51, 6},   // its bottom
      {41, 19, "2.79", 57, 19},    // the x scale from the left
      {41, 35, "8.37", 57, 35},
      {41, 74, "22.32", 57, 74},  // to the right
      {43, 1, "   Ladenpreis-Grafik   (X-Achse = Preise, Y-Achse = Gesamtumsatz/Gesamtkosten)  ",
       60, 1},
  };
  for (const auto& t : texts) {
    const int last = t.col + static_cast<int>(t.text.size()) - 1;
    EXPECT_EQ(Columns(tmux.Row(t.row), t.col, last), t.text) << tmux.Screen();
    const std::vector<CellColour> colours = tmux.RowColours(t.row);
    // The colours of the characters; blanks show black either way.
    const int lastCharacter = t.col + static_cast<int>(t.text.find_last_not_of(' '));
    ASSERT_GE(static_cast<int>(colours.size()), lastCharacter);
    const int pc =
        TextColour(page, t.pageRow, t.pageCol + static_cast<int>(t.text.find_first_not_of(' ')));
    ASSERT_GE(pc, 0) << t.text;
    for (int c = t.col; c <= lastCharacter; ++c) {
      if (t.text[static_cast<std::size_t>(c - t.col)] == ' ') continue;
      EXPECT_EQ(colours[static_cast<std::size_t>(c - 1)].fg, kShownOfPc[pc])
          << t.text << " col " << c;
      EXPECT_EQ(colours[static_cast<std::size_t>(c - 1)].bg, kShownOfPc[0])
          << t.text << " col " << c;
    }
  }
  // Nothing but the texts in the rows that hold them, left of the y axis and below the x axis.
  EXPECT_EQ(Columns(tmux.Row(2), 2, 12), "   34430.74");
  EXPECT_EQ(Columns(tmux.Row(41), 2, 78),
            "                 2.79    5.58    8.37   11.16   13.95   16.74   19.53   22.32");

  tmux.Keys({"Escape"});
  ASSERT_TRUE(tmux.WaitFor("F10 = Ende")) << tmux.Screen();
  std::filesystem::remove_all(dir);
}

// The price graph of the totals, and the graph over the copies sold per copy, where the
// revenue line lies above the profit hatching.
void ExpectLineColourOverHatching(const std::string& axis, const std::string& values) {
  SCOPED_TRACE(axis + "/" + values);
  const auto dir = FolderWithExample("lines");
  TmuxSession tmux(ProgramPath().string(), dir);
  ShowExampleGraph(tmux, axis, values);
  const PagePixels page = ReadGraphPng(dir / "TOMPRENA.PNG");
  ASSERT_FALSE(page.pc.empty());

  // Window cells whose page area holds a solid white line (two white pixels side by side or one
  // above the other) and light green or light red hatching.
  int checked = 0;
  for (int cy = 1; cy < 42; ++cy) {
    const std::string row = tmux.Row(cy + 1);
    const std::vector<CellColour> colours = tmux.RowColours(cy + 1);
    for (int cx = 0; cx < static_cast<int>(colours.size()) && cx < 80; ++cx) {
      bool line = false, hatch = false;
      for (int y = cy * 480 / 43; y < (cy + 1) * 480 / 43; ++y) {
        for (int x = 8 * cx; x < 8 * cx + 8; ++x) {
          const int c = page.At(x, y);
          hatch = hatch || c == 10 || c == 12;
          if (c == 15 && ((x + 1 < 8 * cx + 8 && page.At(x + 1, y) == 15) ||
                          (y + 1 < (cy + 1) * 480 / 43 && page.At(x, y + 1) == 15)))
            line = true;
        }
      }
      if (!line || !hatch) continue;
      ++checked;
      const std::string glyph = Columns(row, cx + 1, cx + 1);
      EXPECT_EQ(colours[static_cast<std::size_t>(cx)].fg, kShownOfPc[15])
          << "row " << cy + 1 << " col " << cx + 1 << " " << glyph;
      EXPECT_EQ(colours[static_cast<std::size_t>(cx)].bg, kShownOfPc[0])
          << "row " << cy + 1 << " col " << cx + 1;
      EXPECT_TRUE(glyph != "░" && glyph != "▒") << "row " << cy + 1 << " col " << cx + 1;
    }
  }
  EXPECT_GT(checked, 20) << tmux.Screen();
  tmux.Keys({"Escape"});
  ASSERT_TRUE(tmux.WaitFor("F10 = Ende")) << tmux.Screen();
  std::filesystem::remove_all(dir);
}

TEST(GraphBlocksE2e, ALineCellOverHatchingShowsTheLineColour) {
  ExpectLineColourOverHatching("L", "G");
  ExpectLineColourOverHatching("V", "S");
}

// The captured screen as cells, colours as ANSI numbers (the terminal's defaults as 7 on 0; bold
// brightens a dark foreground, as on the console with its 8 colours).
std::vector<testing::ScreenCell> CapturedCells(const TmuxSession& tmux, int cols, int rows) {
  std::vector<testing::ScreenCell> cells(static_cast<std::size_t>(cols) * rows);
  for (int r = 0; r < rows; ++r) {
    const std::string row = tmux.Row(r + 1);
    const std::vector<CellColour> colours = tmux.RowColours(r + 1);
    std::size_t at = 0;
    for (int c = 0; c < cols && at < row.size(); ++c) {
      testing::ScreenCell& cell = cells[static_cast<std::size_t>(r * cols + c)];
      cell.ch = DecodeUtf8(row, at);
      if (c < static_cast<int>(colours.size())) {
        const CellColour& colour = colours[static_cast<std::size_t>(c)];
        if (colour.fg >= 0 && colour.fg < 16) cell.fg = colour.fg;
        if (colour.bold && cell.fg < 8) cell.fg += 8;
        if (colour.bg >= 0 && colour.bg < 16) cell.bg = colour.bg;
      }
    }
  }
  return cells;
}

TEST(GraphBlocksE2e, OnTheLinuxConsoleOnlyFullBlocksShadesAndTheTexts) {
  const auto dir = FolderWithExample("linux");
  TmuxSession tmux("TERM=linux " + ProgramPath().string(), dir);
  ShowExampleGraph(tmux);
  const std::string screen = tmux.Screen();
  // The block characters every Linux console font has, and those of the texts.
  const std::set<std::string> blocks = {"█", "░", "▒"};
  int blockCount = 0;
  for (const std::string& ch : Characters(screen)) {
    if (blocks.count(ch)) {
      ++blockCount;
      continue;
    }
    const bool text = ch.size() == 1 && (ch[0] == '\n' || (ch[0] >= ' ' && ch[0] < 0x7F));
    EXPECT_TRUE(text) << "'" << ch << "' in\n" << screen;
  }
  EXPECT_GT(blockCount, 300) << screen;
  EXPECT_EQ(Columns(tmux.Row(1), 15, 14 + static_cast<int>(kTitle.size())), kTitle);
  EXPECT_EQ(Columns(tmux.Row(2), 5, 12), "34430.74");
  EXPECT_EQ(Columns(tmux.Row(36), 6, 12), "2648.51");
  EXPECT_EQ(Columns(tmux.Row(41), 74, 78), "22.32");

  // The capture as the console shows it: no cell may need a glyph the fonts lack.
  const std::vector<testing::ScreenCell> cells = CapturedCells(tmux, 80, 43);
  std::vector<Rgb> palette(16);
  for (std::size_t pc = 0; pc < 16; ++pc) {
    const auto& rgb = kPcRgb[pc];
    palette[static_cast<std::size_t>(kAnsiOfPc[pc])] = {static_cast<std::uint8_t>(rgb[0]),
                                                        static_cast<std::uint8_t>(rgb[1]),
                                                        static_cast<std::uint8_t>(rgb[2])};
  }
  int fonts = 0;
  for (const char* name : {"Lat15-Fixed16", "Lat2-Terminus16", "Uni2-VGA16", "Lat7-Fixed16"}) {
    const auto font =
        testing::LoadConsoleFont(testing::kConsoleFonts / (std::string(name) + ".psf.gz"), dir);
    if (!font) continue;
    ++fonts;
    for (std::size_t i = 0; i < cells.size(); ++i) {
      if (font->Has(cells[i].ch)) continue;
      std::string ch;
      AppendUtf8(ch, cells[i].ch);
      ADD_FAILURE() << name << " lacks '" << ch << "' at row " << i / 80 + 1 << " col "
                    << i % 80 + 1;
    }
    if (fonts == 1) {
      std::ofstream("linux_console_graph.png", std::ios::binary)
          << EncodePng(testing::RenderScreen(cells, 80, 43, *font, palette));
    }
  }
  if (fonts == 0)
    std::cout << "no console fonts in " << testing::kConsoleFonts << ": not rendered\n";
  tmux.Keys({"Escape"});
  ASSERT_TRUE(tmux.WaitFor("F10 = Ende")) << tmux.Screen();
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace zelvora::testing
