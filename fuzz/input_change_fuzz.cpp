// Fuzzes table's --set changes: any text, one change a line, is parsed and the changes that
// parse are applied to a new calculation. A refused change shows no control byte in its
// message; applied changes leave every input inside the entry rule and every result finite; a
// refused application leaves the calculation as it was.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "base/message_text.h"
#include "base/program_end.h"
#include "cli/internal/typed_values.h"
#include "cli/table_changes.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace zelvora;
  std::string_view text(reinterpret_cast<const char*>(data), size);
  std::vector<InputChange> changes;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    const std::string_view line = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    const ParsedChange parsed = ParseInputChange(line);
    if (!parsed.failure.empty()) {
      if (MessageText(parsed.failure) != parsed.failure) std::abort();
      continue;
    }
    if (parsed.change.input < 0 || parsed.change.input >= kInputCount) std::abort();
    if (!std::isfinite(parsed.change.amount)) std::abort();
    changes.push_back(parsed.change);
  }
  Calculation calc = NewCalculation();
  const Calculation before = calc;
  std::string refusal;
  try {
    refusal = ApplyInputChanges(calc, changes);
  } catch (const PlatformFailure&) {
    return 0;
  }
  if (!refusal.empty()) {
    if (MessageText(refusal) != refusal) std::abort();
    for (int i = 0; i < kInputCount; ++i) {
      if (calc.InputItems[i].value != before.InputItems[i].value) std::abort();
    }
    return 0;
  }
  for (int i = 0; i < kInputCount; ++i) {
    if (!EntryRuleRefusal(calc.InputItems[i].value).empty()) std::abort();
  }
  for (const ResultItem& item : calc.ResultItems) {
    if (!std::isfinite(item.value)) std::abort();
  }
  return 0;
}
