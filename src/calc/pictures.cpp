#include "calc/pictures.h"

#include <cmath>

#include "calc/internal/decimal_rounding.h"

namespace zelvora {

namespace {

constexpr std::size_t kInputWidth = 9;         // "######.##"
constexpr std::size_t kResultWholeWidth = 13;  // "#,###,###,###" of "#,###,###,###.###"

// The whole digits with a comma before every group of three, counted from the point.
std::string GroupThousands(const std::string& whole) {
  std::string out;
  for (std::size_t i = 0; i < whole.size(); ++i) {
    if (i > 0 && (whole.size() - i) % 3 == 0) out += ',';
    out += whole[i];
  }
  return out;
}

// Right-aligns text in width places; a text that does not fit is written in full after a "%".
std::string FitField(const std::string& text, std::size_t width) {
  if (text.size() > width) return "%" + text;
  return std::string(width - text.size(), ' ') + text;
}

}  // namespace

std::string InputPicture(double v) {
  const RoundedDecimal r = RoundToDecimals(v, 2);
  return FitField((r.negative ? "-" : "") + r.whole + "." + r.fraction, kInputWidth);
}

std::string ResultPicture(double v) {
  const RoundedDecimal r = RoundToDecimals(v, 3);
  return FitField((r.negative ? "-" : "") + GroupThousands(r.whole), kResultWholeWidth) + "." +
         r.fraction;
}

double ClampResultValue(double v) {
  if (!std::isfinite(v)) return 0;
  const double whole = std::floor(v);
  if (whole >= 1e9 || whole <= -1e9) return 0;
  return v;
}

void ClampResultValues(Calculation& calc) {
  for (ResultItem& item : calc.ResultItems) item.value = ClampResultValue(item.value);
}

}  // namespace zelvora
