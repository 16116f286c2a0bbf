// The texts of usage errors: the checks of option values and CLI11's own failures, in German or
// English with the help texts.
#pragma once

#include <string>

#include "cli/internal/option_table.h"

namespace zelvora {

// Why value breaks check, or "" when it keeps to it. The option's name goes before it.
std::string ValueCheckFailure(ValueCheck check, const std::string& value, bool german);

// The width and height of a "WIDTHxHEIGHT" that keeps to ValueCheck::kPixelSize; {0, 0} for
// any other text.
struct PixelSize {
  int width = 0, height = 0;
};
PixelSize ParsePixelSize(const std::string& value);

// The German text of one of CLI11's failure messages ("FILE is required", "The following
// argument was not expected: --xml", "--tsv excludes --csv", ...); other texts as they are.
std::string GermanUsageError(const std::string& english);

}  // namespace zelvora
