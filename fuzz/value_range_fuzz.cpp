// Fuzzes the range of grid's --rows and --cols, "FROM..TO/STEP": any text is refused at once
// with a message that shows no control byte, or gives at most the allowed number of finite
// values that rise from FROM step by step.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "base/message_text.h"
#include "cli/internal/typed_values.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace zelvora;
  constexpr std::size_t kMaxCount = 200;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const ValueRange range = ParseValueRange(text, kMaxCount);
  if (!range.failure.empty()) {
    // The message is its own escaped form: nothing in it acts on a terminal.
    if (MessageText(range.failure) != range.failure) std::abort();
    if (!range.values.empty()) std::abort();
    return 0;
  }
  if (range.count < 1 || range.count > static_cast<long long>(kMaxCount)) std::abort();
  if (range.values.size() != static_cast<std::size_t>(range.count)) std::abort();
  if (!range.first) std::abort();
  const double first = *range.first;
  if (std::fabs(range.values.front() - first) > 1e-9 * std::fmax(1.0, std::fabs(first))) {
    std::abort();
  }
  for (std::size_t i = 0; i < range.values.size(); ++i) {
    if (!std::isfinite(range.values[i])) std::abort();
    if (i > 0 && range.values[i] < range.values[i - 1]) std::abort();
  }
  return 0;
}
