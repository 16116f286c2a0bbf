#include "calc/pictures.h"

#include <cmath>
#include <cstdio>

namespace zelvora {

// Placeholder pictures until the result display is built.
std::string InputPicture(double v) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%9.2f", v);
  return buffer;
}

std::string ResultPicture(double v) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%17.3f", v);
  return buffer;
}

double ClampResultValue(double v) {
  const double whole = std::floor(v);
  if (whole >= 1e9 || whole <= -1e9) return 0;
  return v;
}

}  // namespace zelvora
