// Fuzzes the report builder on values the entry rule admits: the bytes give a title and the 26
// inputs and 20 detail amounts as raw doubles (tiny, denormal and near a million alike), each
// passed through ClampEntryValue. The report is built with the per-copy step of the form; it
// never fails, always has its 290 lines with their indent, puts every input back as it was (as the
// value rule of its row admits it) and leaves no result infinite or NaN.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "base/program_end.h"
#include "calc/engine.h"
#include "report/report_build.h"

namespace {

using namespace zelvora;

// Takes the next 8 bytes as a double (0 once the bytes run out).
double NextValue(const std::uint8_t*& data, std::size_t& size) {
  double v = 0;
  if (size >= sizeof v) {
    std::memcpy(&v, data, sizeof v);
    data += sizeof v;
    size -= sizeof v;
  }
  return v;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Calculation calc = NewCalculation();
  for (std::size_t i = 0; i < static_cast<std::size_t>(kTitleWidth) && size > 0; ++i) {
    // Title characters from the blank up, as the title editor admits them.
    calc.TitleLine[i] = static_cast<char>(*data < 32 ? 32 : *data);
    ++data;
    --size;
  }
  for (auto& item : calc.InputItems) item.value = ClampEntryValue(NextValue(data, size));
  for (int k = 1; k <= kDetailCount; ++k) {
    calc.DetailItems[k].value = ClampEntryValue(NextValue(data, size));
  }
  SumDetailItems(calc);
  const Calculation before = calc;

  Engine engine;
  ReportScreen screen;
  screen.unitCalculation = [&] {
    Compute(calc, engine);
    DivideResultsPerCopy(calc);
  };
  ReportLines lines;
  try {
    lines = BuildReport(calc, engine, "12:34:56", screen);
  } catch (const PlatformFailure&) {
    std::abort();  // admitted values never make the report fail
  }
  if (lines.size() != static_cast<std::size_t>(kReportLineCount)) std::abort();
  for (const std::string& line : lines) {
    if (line.compare(0, kReportIndent, std::string(kReportIndent, ' ')) != 0) std::abort();
  }
  // Every input is back as it was, passed through the entry value rule of the report's rows (a
  // sum of detail amounts can reach a million).
  for (int i = 0; i < kInputCount; ++i) {
    if (calc.InputItems[i].value != ClampEntryValue(before.InputItems[i].value)) std::abort();
  }
  for (const auto& item : calc.ResultItems) {
    if (!std::isfinite(item.value)) std::abort();
  }
  return 0;
}
