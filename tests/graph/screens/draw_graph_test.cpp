/*
 * Runs DrawGraph on scripted keys and checks what the user sees during the graph and what is left
 * afterwards: page, clock, PNG, form and calculation. Each test builds a GraphScene with its own
 * directory and queues its keys before the call, because a wait on an empty script throws
 * ScriptExhausted. What holds only during the graph is recorded by the console's hooks, since the
 * form is back once the call returns. Messages are read by letting the script run dry at their key
 * wait. The last test goes in through ShowGraph instead, as F3 does.
 */
#include "graph/screens/internal/draw_graph.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "graph/example_calculations.h"
#include "graph/graph_scene.h"
#include "support/page_reading.h"
#include "support/png_reader.h"

namespace zelvora {
namespace {

using testing::ExampleA;
using testing::ExampleAWith;
using testing::GraphScene;
using testing::kKeyBar1;
using testing::kKeyBar2;

// The middle value is the index of the input on the x axis. Drawing overwrites that input point by
// point, so these two choices between them put both inputs, 0 and 1, at risk.
const GraphChoice kPriceTotals{false, 0, false};
const GraphChoice kCopiesPerCopy{false, 1, true};

// Binary mode keeps the PNG bytes unchanged; a file that cannot be opened gives an empty string.
std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// What the display showed while the graph waited for its first key.
struct Seen {
  // The defaults are the opposite of what the waiting test expects, so a hook that never ran makes
  // it fail.
  bool graphics = false;
  bool clockOn = true;
  std::vector<std::uint8_t> page;
  bool pngThere = false;
};

TEST(DrawGraph, GraphScreenWhileWaitingClockSuspended) {
  GraphScene s(ExampleA());
  Seen seen;
  s.con.beforeKey = [&] {
    // The hook runs before every key; a page already recorded marks the first wait as past.
    if (!seen.page.empty()) return;
    seen.graphics = s.con.InGraphicsMode();
    seen.clockOn = s.app.clock.Running();
    seen.page = s.con.Graphics().Pixels();
    seen.pngThere = std::filesystem::exists(s.Png());
  };
  s.con.Keys({kEsc});
  DrawGraph(s.app, kPriceTotals);
  EXPECT_TRUE(seen.graphics);
  EXPECT_FALSE(seen.clockOn);
  EXPECT_TRUE(seen.pngThere) << "written before the wait";
  EXPECT_EQ(s.con.Graphics().Pixels(), seen.page) << "the page was complete before the wait";
  // Two blank pages would be equal as well, so one pixel must have been drawn.
  EXPECT_EQ(s.con.Graphics().Pixel(112, 200), 15);
  EXPECT_FALSE(s.con.InGraphicsMode());
  EXPECT_TRUE(s.app.clock.Running()) << "resumed";
}

// The graph reaches the display first; TOMPRENA.PNG is written while the user looks at it.
TEST(DrawGraph, ShownBeforeThePngIsWritten) {
  GraphScene s(ExampleA());
  Seen shown;
  s.con.onPresent = [&] {
    // Presentations of the form are passed over, and only the first one in graphics mode counts; a
    // later one could find the PNG already written.
    if (!s.con.InGraphicsMode() || shown.graphics) return;
    shown.graphics = true;
    shown.page = s.con.Graphics().Pixels();
    shown.pngThere = std::filesystem::exists(s.Png());
  };
  s.con.Keys({kEsc});
  DrawGraph(s.app, kPriceTotals);
  ASSERT_TRUE(shown.graphics) << "the graph was never presented";
  EXPECT_FALSE(shown.pngThere) << "the PNG was written before the graph was shown";
  EXPECT_TRUE(std::filesystem::exists(s.Png()));
  EXPECT_EQ(testing::DecodePng(ReadFile(s.Png())).width, 640);
  EXPECT_EQ(s.con.Graphics().Pixels(), shown.page) << "the page was complete when shown";
}

TEST(DrawGraph, OnlyFTenEscAndEnterCloseTheGraph) {
  for (const KeyString& closing : {kF10, kEsc, kEnter}) {
    GraphScene s(ExampleA());
    // A graph closed too early leaves keys unread, and one that ignores the closing key throws
    // when the script runs dry. The count is five ignored keys plus the closing one.
    s.con.Keys({KeyString::Char('x'), kF1, kUp, kTab, kPgDn, closing});
    DrawGraph(s.app, kPriceTotals);
    EXPECT_EQ(s.con.KeysLeft(), 0u) << closing.Name();
    EXPECT_EQ(s.con.KeysRead(), 6) << closing.Name();
  }
}

TEST(DrawGraph, TheFormComesBackWithTheInputRestored) {
  for (const GraphChoice& choice : {kPriceTotals, kCopiesPerCopy}) {
    GraphScene s(ExampleA());
    // The same calculation without a graph gives the expected results and screen.
    GraphScene untouched(ExampleA());
    s.app.screen().SetColours(2, 0);  // whatever the colours were, the form comes back in its own
    s.con.Keys({kEnter});
    DrawGraph(s.app, choice);
    EXPECT_EQ(s.app.calc.InputItems[Input::kLadenpreis].value, 20);
    EXPECT_EQ(s.app.calc.InputItems[Input::kVerkaufsauflage].value, 1000);
    for (int k = 0; k < kResultCount; ++k) {
      EXPECT_EQ(s.app.calc.ResultItems[k].value, untouched.app.calc.ResultItems[k].value) << k;
    }
    EXPECT_EQ(s.con.Screen().Rows(), 43);
    EXPECT_EQ(s.con.Screen().ToString(), untouched.con.Screen().ToString());
    EXPECT_EQ(s.con.Screen().AttrAt(10, 10), 31);
    EXPECT_EQ(s.Text(32, 4, 77), kKeyBar1);
    EXPECT_EQ(s.Text(33, 4, 77), kKeyBar2);
    EXPECT_EQ(s.Text(4, 28, 36), "    20.00");
    EXPECT_EQ(s.Text(21, 61, 77), "          542.596");
  }
}

TEST(DrawGraph, WritesThePageAsAPaletteImage) {
  GraphScene s(ExampleA());
  { std::ofstream(s.Png()) << "an older file"; }
  s.con.Keys({kEsc});
  DrawGraph(s.app, kCopiesPerCopy);
  // Decoding fails if the older text is still there, so this also shows that the file was
  // replaced.
  const testing::RgbImage image = testing::DecodePng(ReadFile(s.Png()));
  ASSERT_TRUE(image.ok) << image.error;
  EXPECT_EQ(image.width, 640);
  EXPECT_EQ(image.height, 480);
  EXPECT_TRUE(image.palette);
  const GraphicsPage& page = s.con.Graphics();
  int differing = 0;
  for (int y = 0; y < 480; ++y) {
    for (int x = 0; x < 640; ++x) {
      const Rgb want = PcPalette()[page.Pixel(x, y)];
      // Three bytes a pixel, row by row: pixel (5, 2) starts at 3 * (2 * 640 + 5) = 3855.
      const std::size_t i = 3 * (static_cast<std::size_t>(y) * 640 + x);
      // Counted rather than expected one by one, so that a wrong image gives one failure and not
      // thousands.
      differing +=
          image.rgb[i] != want.r || image.rgb[i + 1] != want.g || image.rgb[i + 2] != want.b;
    }
  }
  EXPECT_EQ(differing, 0);
}

TEST(DrawGraph, APngThatCannotBeWrittenIsReportedAfterTheGraph) {
  GraphScene s(ExampleA());
  // A directory of that name makes opening the file for writing fail. The first scene stops at the
  // message to read it; the second answers it with a space and must get the form back.
  std::filesystem::create_directory(s.Png());  // a directory in the way
  s.con.Keys({kEsc});
  try {
    DrawGraph(s.app, kPriceTotals);
    ADD_FAILURE() << "expected the message's key wait";
  } catch (const ScriptExhausted&) {
  }
  EXPECT_FALSE(s.con.InGraphicsMode());
  // The message takes 48 columns and the blanks 32, so leftovers of the key bar anywhere in the
  // row would show.
  EXPECT_EQ(s.Text(32, 1, 80),
            "   Grafik-Datei TOMPRENA.PNG nicht geschrieben! " + std::string(32, ' '));
  EXPECT_TRUE(s.con.Screen().CursorVisible());
  EXPECT_EQ(s.Text(4, 28, 36), "    20.00") << "the form and the calculation are there";
  EXPECT_EQ(s.app.calc.InputItems[Input::kLadenpreis].value, 20);

  GraphScene after(ExampleA());
  std::filesystem::create_directory(after.Png());
  after.con.Keys({kEsc, KeyString::Char(' ')});
  DrawGraph(after.app, kPriceTotals);
  EXPECT_EQ(after.con.KeysLeft(), 0u);
  EXPECT_EQ(after.Text(32, 4, 77), kKeyBar1);
  EXPECT_FALSE(after.con.Screen().CursorVisible());
}

TEST(DrawGraph, NoGraphWhenTheYAxisWouldNotBeAboveZero) {
  // A discount of 150 % and a distribution rate of 200 % make the net proceeds negative but
  // their product positive: F3 finds prices and quantities, and the revenue at the end of either
  // axis is below 0.
  Calculation calc = NewCalculation();
  calc.InputItems[Input::kLadenpreis].value = 20;
  calc.InputItems[Input::kVerkaufsauflage].value = 1000;
  calc.InputItems[Input::kRabattsatz].value = 150;
  calc.InputItems[Input::kFixeHerstellkosten].value = 5000;
  calc.InputItems[Input::kMehrwertsteuersatz].value = 7;
  calc.InputItems[Input::kVertriebskostensatzNp].value = 200;
  calc.InputItems[Input::kDeckungsbeitrag].value = 1000;
  GraphScene s(calc);
  // Both comparisons must hold first, or the refusal below could come from missing prices or
  // quantities instead of the y axis.
  ASSERT_GT(s.app.calc.ResultItems[Result::kDbLadenpreis].value,
            s.app.calc.ResultItems[Result::kMindestLpI].value);
  ASSERT_GT(s.app.calc.ResultItems[Result::kDbVerkaufsauflage].value,
            s.app.calc.ResultItems[Result::kVerkaufsauflageII].value);
  const auto results = s.app.calc.ResultItems;
  // No key is left for the message, so the script runs dry while it is on the screen.
  s.con.Type("L").Keys({kEnter}).Type("G").Keys({kF10});
  s.PressUntilDry(true);
  EXPECT_EQ(s.Text(32, 1, 80), "   Daten für Grafik nicht ausreichend! " + std::string(41, ' '));
  EXPECT_EQ(s.Text(33, 1, 80), std::string(80, ' '));
  EXPECT_FALSE(s.con.InGraphicsMode());
  EXPECT_EQ(zelvora::testing::CountColour(s.con.Graphics(), 0), 640 * 480) << "nothing drawn";
  EXPECT_FALSE(std::filesystem::exists(s.Png()));
  EXPECT_EQ(s.app.calc.InputItems[Input::kLadenpreis].value, 20);
  for (int k = 0; k < kResultCount; ++k) {
    EXPECT_EQ(s.app.calc.ResultItems[k].value, results[k].value) << k;
  }

  GraphScene done(calc);
  // The second scene takes V where the first took L, and the added Esc answers the message.
  done.con.Type("V").Keys({kEnter}).Type("G").Keys({kF10, kEsc});
  done.Press(true);
  EXPECT_EQ(done.con.KeysLeft(), 0u) << "one key after the message";
  EXPECT_EQ(done.Text(32, 4, 77), kKeyBar1);
  EXPECT_EQ(done.app.calc.InputItems[Input::kVerkaufsauflage].value, 1000);
}

}  // namespace
}  // namespace zelvora
