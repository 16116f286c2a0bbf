/*
 * Turns a number into the text beside a tick mark and works out its start column from its length,
 * so that texts end in the same column beside their tick.
 */
#include "graph/graph_scale.h"

#include "model/number_text.h"

namespace zelvora {
namespace {

// A text too long for its place: "*" first, then cut to width.
std::string Overflowed(std::string text, std::size_t width) {
  // Callers pass only texts at least width long, so the first character exists and resize never
  // pads.
  text[0] = '*';
  text.resize(width);
  return text;
}

}  // namespace

std::string ScaleText(double v, bool copiesXAxis) {
  std::string text = NumberText(v);
  const std::size_t point = text.find('.');
  if (point != std::string::npos) {
    // substr stops at the end of the text, so 12.345 becomes 12.34 while 12.5 stays as it is.
    text = text.substr(0, point + 3);
    if (copiesXAxis) text.resize(point);
  } else if (!copiesXAxis) {
    text += ".00";
  }
  if (!text.empty() && text[0] == ' ') text.erase(0, 1);
  return text;
}

PlacedText PlaceYScaleText(std::string text) {
  constexpr int kLastCol = 12;
  constexpr std::size_t kWidth = 11;
  if (text.size() < kWidth) {
    // Five characters start in column 8 and fill 8 to 12.
    const int col = kLastCol + 1 - static_cast<int>(text.size());
    return {col, std::move(text)};
  }
  return {kLastCol + 1 - static_cast<int>(kWidth), Overflowed(std::move(text), kWidth)};
}

PlacedText PlaceXScaleText(std::string text, int k) {
  const int lastCol = 8 * k + 14;
  constexpr std::size_t kWidth = 7;
  if (text.size() <= kWidth) {
    const int col = lastCol + 1 - static_cast<int>(text.size());
    return {col, std::move(text)};
  }
  return {lastCol + 1 - static_cast<int>(kWidth), Overflowed(std::move(text), kWidth)};
}

}  // namespace zelvora
