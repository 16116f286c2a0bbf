// The scale texts of a graph: the number written beside a tick mark, and where it goes on the
// 80 × 60 text grid of the graph screen.
#pragma once

#include <string>

namespace zelvora {

// The scale text of value v: NumberText cut two characters after its point (so truncated to at
// most two decimals), ".00" added to a whole number, the sign blank removed. On the x axis of the
// copies graph (copiesXAxis) the text is cut before the point and gets no ".00".
std::string ScaleText(double v, bool copiesXAxis);

// A text and the text column where it starts.
struct PlacedText {
  int col = 1;
  std::string text;
};

// A y-axis scale text ending in column 12; one of 11 or more characters gets "*" as its first
// character and is cut to 11 (columns 2 to 12).
PlacedText PlaceYScaleText(std::string text);

// The x-axis scale text of tick k (1 to 8), ending in column 8k + 14, one pixel left of the tick;
// one of 8 or more characters gets "*" as its first character and is cut to 7.
PlacedText PlaceXScaleText(std::string text, int k);

}  // namespace zelvora
