#include <gtest/gtest.h>

#include "graph/graph_drawing.h"

namespace zelvora {
namespace {

TEST(GraphScale, ScaleTextTruncatesToTwoDecimals) {
  struct Case {
    double v;
    bool copies;
    const char* text;
  };
  const Case cases[] = {
      {76.923076923, false, "76.92"},  // truncated, not rounded
      {76.999, false, "76.99"},
      {2.5, false, "2.5"},
      {7000, false, "7000.00"},
      {538.461538461538, false, "538.46"},
      {0.5, false, ".5"},
      {0.056, false, ".05"},
      {12.483333333, false, "12.48"},
      {1.5604166666, false, "1.56"},
      {123456789.999, false, "123456789.99"},
      // The x axis of the copies graph: no decimals, no ".00".
      {542.5963, true, "542"},
      {1000, true, "1000"},
      {67.8, true, "67"},
      {0.5, true, ""},  // a value below 1 gives an empty text
      {0.999, true, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ScaleText(c.v, c.copies), c.text) << c.v << (c.copies ? " copies" : "");
  }
}

TEST(GraphScale, YScaleTextsEndInColumnTwelve) {
  struct Case {
    const char* text;
    int col;
    const char* shown;
  };
  const Case cases[] = {
      {"7000.00", 6, "7000.00"},          {"", 13, ""},
      {"1234567.89", 3, "1234567.89"},     // 10 characters: still whole
      {"12345678.90", 2, "*2345678.90"},   // 11: "*" first
      {"123456789.99", 2, "*23456789.9"},  // 12: "*" first, cut to 11
  };
  for (const Case& c : cases) {
    const PlacedText t = PlaceYScaleText(c.text);
    EXPECT_EQ(t.col, c.col) << c.text;
    EXPECT_EQ(t.text, c.shown) << c.text;
  }
}

TEST(GraphScale, XScaleTextsEndLeftOfTheirTick) {
  struct Case {
    const char* text;
    int k;
    int col;
    const char* shown;
  };
  const Case cases[] = {
      {"12.48", 8, 74, "12.48"},       // ends in column 78 = 8 × 8 + 14
      {"1.56", 1, 19, "1.56"},         // ends in column 22
      {"1234567", 3, 32, "1234567"},   // 7 characters: whole, ends in column 38
      {"12345.67", 3, 32, "*2345.6"},  // 8: "*" first, cut to 7
      {"542", 5, 52, "542"},          {"", 2, 31, ""},
  };
  for (const Case& c : cases) {
    const PlacedText t = PlaceXScaleText(c.text, c.k);
    EXPECT_EQ(t.col, c.col) << c.text;
    EXPECT_EQ(t.text, c.shown) << c.text;
    if (!t.text.empty()) {
      EXPECT_EQ(t.col + static_cast<int>(t.text.size()) - 1, 8 * c.k + 14) << c.text;
    }
  }
}

}  // namespace
}  // namespace zelvora
