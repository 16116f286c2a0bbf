// The recorded picture of a graph: the same pixels as the screen, lines kept to the page's
// surroundings however far off their points lie, the hatching as the runs the fills painted.
#include "graph/graph_picture.h"

#include <gtest/gtest.h>

#include "graph/example_calculations.h"
#include "graph/graph_drawing.h"

namespace zelvora {
namespace {

constexpr int kProfitRate = 24;  // Gewinnsatz/Np

TEST(GraphPicture, RecordsWhatTheScreenShowsForEveryKind) {
  const GraphChoice kinds[] = {
      {false, 0, false}, {false, 0, true}, {false, 1, false}, {false, 1, true}, {true, 1, true}};
  for (const GraphChoice& choice : kinds) {
    SCOPED_TRACE("XItem " + std::to_string(choice.XItem) + (choice.PerCopy ? " per copy" : ""));
    Calculation calc = testing::ExampleAWith(kProfitRate, 10);
    Engine engine;
    Compute(calc, engine);
    Calculation screenCalc = calc;
    const GraphRange range = ComputeGraphRange(calc, engine, choice);
    ASSERT_TRUE(GraphRangeUsable(range));
    Engine screenEngine = engine;

    PictureRecorder recorder;
    const GraphDrawn recorded = DrawGraphOn(recorder, calc, engine, choice, 1, range);
    GraphicsPage screen;
    const GraphDrawn drawn = DrawGraphPage(screen, screenCalc, screenEngine, choice, 1, range);
    EXPECT_EQ(recorder.Page().Pixels(), screen.Pixels());
    EXPECT_EQ(recorded.points, drawn.points);

    const GraphPicture& p = recorder.Picture();
    ASSERT_EQ(p.rects.size(), 1u);
    EXPECT_EQ(p.texts.size(), 13u + 8u + 2u);
    for (const GraphPicture::Line& line : p.lines) {
      for (const GraphPoint& end : {line.a, line.b}) {
        EXPECT_GE(end.x, -16.0);
        EXPECT_LE(end.x, 656.0);
        EXPECT_GE(end.y, -16.0);
        EXPECT_LE(end.y, 496.0);
      }
    }
    // Every run is a column of pixels that the screen shows in the run's colour, except where a
    // text, written after the fills, covers it.
    const auto underText = [&p](int x, int y) {
      for (const GraphPicture::Text& t : p.texts) {
        const int left = 8 * (t.col - 1), top = 8 * (t.row - 1);
        const int width = 8 * static_cast<int>(t.cp437.size());
        if (x >= left && x < left + width && y >= top && y < top + 8) return true;
      }
      return false;
    };
    int hatched = 0;
    for (const GraphPicture::Run& run : p.runs) {
      ASSERT_LE(run.y1, run.y2);
      for (int y = run.y1; y <= run.y2; ++y) {
        if (underText(run.x, y)) continue;
        ASSERT_EQ(screen.Pixel(run.x, y), run.colour) << run.x << "," << y;
      }
      if (run.colour != 0) hatched += run.y2 - run.y1 + 1;
    }
    long long shown = 0;
    for (const std::uint8_t pixel : screen.Pixels()) shown += pixel == 10 || pixel == 12;
    // The title row is light red too; the runs hold the hatching only.
    EXPECT_GT(hatched, 0);
    EXPECT_LE(hatched, shown + 80 * 8 * 8);
  }
}

TEST(ClipSegment, KeepsThePartInsideTheBox) {
  struct Case {
    GraphPoint a, b;
    bool inside;
    GraphPoint clippedA, clippedB;
  };
  const Case cases[] = {
      {{10, 10}, {20, 20}, true, {10, 10}, {20, 20}},        // wholly inside
      {{-100, 50}, {100, 50}, true, {0, 50}, {100, 50}},     // enters from the left
      {{50, -1e12}, {50, 60}, true, {50, 0}, {50, 60}},      // from far above
      {{-10, -10}, {-5, 200}, false, {0, 0}, {0, 0}},        // left of the box
      {{0, 300}, {200, 100}, true, {100, 200}, {200, 100}},  // through the lower edge
  };
  for (const Case& c : cases) {
    GraphPoint a = c.a, b = c.b;
    ASSERT_EQ(ClipSegment(a, b, 0, 200, 200), c.inside) << c.a.x << "," << c.a.y;
    if (!c.inside) continue;
    EXPECT_NEAR(a.x, c.clippedA.x, 1e-9);
    EXPECT_NEAR(a.y, c.clippedA.y, 1e-9);
    EXPECT_NEAR(b.x, c.clippedB.x, 1e-9);
    EXPECT_NEAR(b.y, c.clippedB.y, 1e-9);
  }
}

}  // namespace
}  // namespace zelvora
