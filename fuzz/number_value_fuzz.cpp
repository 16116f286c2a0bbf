// Fuzzes NumberValue with any text, and checks that NumberText of a finite result reads back to
// a value of the same 15 digits.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "model/number_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const double value = zelvora::NumberValue(text);
  if (!std::isfinite(value)) std::abort();
  const std::string written = zelvora::NumberText(value);
  if (zelvora::NumberText(zelvora::NumberValue(written)) != written) std::abort();
  return 0;
}
