// Characteristic pages for the block drawing: the two graphs of a worked example as the program
// draws them, the 16-colour pattern page, and a page of hatching under lines, dotted lines and
// texts of which a later line covers one.
#pragma once

#include <string>
#include <vector>

#include "console/graphics_page.h"
#include "console/test_pages.h"
#include "graph/graph_drawing.h"
#include "support/worked_examples.h"

namespace zelvora::testing {

struct BlockPage {
  std::string name;  // the name of its files under tests/terminal/blocks/
  GraphicsPage page;
  int cols, rows;
};

// The graph over item xItem of worked example A with a target profit of 10 %: both areas hatched.
inline GraphicsPage ExampleGraph(int xItem) {
  Calculation calc = testing::WorkedExampleA();
  calc.InputItems[Input::kGewinnsatzNp].value = 10;
  Engine engine;
  GraphChoice choice;
  choice.XItem = xItem;
  Compute(calc, engine);
  const double saved = calc.InputItems[xItem].value;
  const GraphRange range = ComputeGraphRange(calc, engine, choice);
  calc.InputItems[xItem].value = saved;
  GraphicsPage page;
  DrawGraphPage(page, calc, engine, choice, 1, range);
  return page;
}

// A white box hatched in light green with a white line across it, dotted and dashed lines over
// black and over the hatching, a solid light red area, and texts: one crossed by a later line.
inline GraphicsPage LinesPage() {
  GraphicsPage page;
  page.Rect(100, 100, 500, 300, 15);
  FillTile green{};
  for (auto& row : green) row[0] = row[4] = 10;
  page.FloodFill(200, 250, green, 15);
  page.Line(100, 203, 500, 203, 15);
  page.Line(100, 140, 500, 260, 14);
  page.Line(0, 50, 639, 50, 11, 0xAAAA);
  page.Line(0, 150, 639, 150, 13, 0xF0F0);
  page.Line(560, 0, 560, 479, 9, 0xAAAA);
  page.Rect(20, 340, 300, 460, 12);
  FillTile red{};
  for (auto& row : red) row.fill(12);
  page.FloodFill(30, 350, red, 12);
  page.Text(2, 3, "Titel 12,5 %", 14);
  page.Text(40, 50, "Gewinn", 10);
  page.Text(55, 45, "888", 14);
  page.Line(0, 8 * 54 + 3, 639, 8 * 54 + 3, 15);
  return page;
}

inline std::vector<BlockPage> BlockPages() {
  return {{"price_graph_80x43", ExampleGraph(0), 80, 43},
          {"copies_graph_80x24", ExampleGraph(1), 80, 24},
          {"pattern_100x30", PatternPage(), 100, 30},
          {"lines_80x43", LinesPage(), 80, 43}};
}

}  // namespace zelvora::testing
