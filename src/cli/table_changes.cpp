#include "cli/table_changes.h"

#include <algorithm>
#include <cmath>

#include "base/message_text.h"
#include "calc/engine.h"
#include "calc/pictures.h"
#include "cli/internal/item_names.h"
#include "cli/internal/table_columns.h"
#include "cli/internal/typed_values.h"

namespace zelvora {

ParsedChange ParseInputChange(std::string_view text) {
  ParsedChange parsed;
  const std::size_t equals = text.find('=');
  if (equals == std::string_view::npos || equals == 0) {
    parsed.failure = "\"" + MessageText(text) + "\" ist keine Änderung EINGABE=WERT, " +
                     "EINGABE*=FAKTOR oder EINGABE+=BETRAG";
    return parsed;
  }
  std::string_view name = text.substr(0, equals);
  if (name.back() == '*' || name.back() == '+') {
    parsed.change.kind = name.back() == '*' ? InputChange::Kind::kTimes : InputChange::Kind::kPlus;
    name.remove_suffix(1);
  }
  const NameMatch input = InputNamed(name);
  if (input.index < 0) {
    parsed.failure = input.failure;
    return parsed;
  }
  parsed.change.input = input.index;
  const std::string_view number = text.substr(equals + 1);
  const std::optional<double> amount = ParseNumber(number);
  if (!amount) {
    parsed.failure =
        "\"" + MessageText(number) + "\" in \"" + MessageText(text) + "\" ist keine Zahl";
    return parsed;
  }
  parsed.change.amount = *amount;
  if (parsed.change.kind == InputChange::Kind::kSet) {
    if (const std::string refusal = EntryRuleRefusal(*amount); !refusal.empty()) {
      // Named as given: a number beyond the 17 digits of a double would read back otherwise.
      std::string_view given = number;
      given.remove_prefix(std::min(given.find_first_not_of(' '), given.size()));
      given = given.substr(0, given.find_last_not_of(' ') + 1);
      parsed.failure = InputColumnNames()[static_cast<std::size_t>(input.index)] + " " +
                       std::string(given) + " wird nicht angenommen (" + refusal + ")";
    }
  }
  return parsed;
}

std::string ApplyInputChanges(Calculation& calc, const std::vector<InputChange>& changes) {
  std::array<double, kInputCount> values{};
  for (int i = 0; i < kInputCount; ++i)
    values[static_cast<std::size_t>(i)] = calc.InputItems[i].value;
  for (const InputChange& change : changes) {
    double& v = values[static_cast<std::size_t>(change.input)];
    // A product beyond the doubles is named by its factors, not as "inf".
    std::string named;
    switch (change.kind) {
      case InputChange::Kind::kSet: v = change.amount; break;
      case InputChange::Kind::kTimes:
        named = ShortestNumber(v) + " × " + ShortestNumber(change.amount);
        v *= change.amount;
        break;
      case InputChange::Kind::kPlus: v += change.amount; break;
    }
    if (const std::string refusal = EntryRuleRefusal(v); !refusal.empty()) {
      if (std::isfinite(v)) named = ShortestNumber(v);
      return InputColumnNames()[static_cast<std::size_t>(change.input)] + " würde " + named + " (" +
             refusal + ")";
    }
  }
  // An input that the changes leave as the form shows it is computed with the value the load
  // computed it with: a detail sum of a million or more, which the entry rule shows as 0 only
  // after the computation, is folded in again for it.
  std::array<double, kInputCount> shown{};
  for (int i = 0; i < kInputCount; ++i) {
    shown[static_cast<std::size_t>(i)] = calc.InputItems[i].value;
    calc.InputItems[i].value = values[static_cast<std::size_t>(i)];
  }
  SumDetailItems(calc);
  for (int i = 0; i < kInputCount; ++i) {
    const auto k = static_cast<std::size_t>(i);
    if (values[k] != shown[k]) calc.InputItems[i].value = values[k];
  }
  for (ResultItem& item : calc.ResultItems) item.value = 0;
  Engine engine;
  Compute(calc, engine);
  for (InputItem& item : calc.InputItems) item.value = ClampEntryValue(item.value);
  ClampResultValues(calc);
  return "";
}

}  // namespace zelvora
