// The PC colours for printing on white paper: black and white change places, and every other
// colour is darkened, its hue kept, until it stands at least 4.5:1 against the paper.
#pragma once

#include "console/graphics_page.h"

namespace zelvora {

Rgb PaperColour(int pc);

// The contrast ratio of two colours (1 to 21), from their relative luminance.
double ContrastRatio(Rgb a, Rgb b);

}  // namespace zelvora
