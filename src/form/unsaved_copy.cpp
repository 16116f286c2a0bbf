#include "form/unsaved_copy.h"

#include "files/calc_file_format.h"
#include "files/emergency_file.h"

namespace zelvora {
namespace {

static_assert(std::tuple_size_v<decltype(UnsavedCopyState::lines)> == kCalculationFileLines);

std::optional<std::string> RememberedName(const App& app) {
  if (!app.FileNameKnown) return std::nullopt;
  return app.LastFileName;
}

// Brings the file lines up to date with calc, making only the lines that changed.
void UpdateLines(UnsavedCopyState& u, const Calculation& calc) {
  const bool all = !u.kept;
  const Calculation& was = u.keptCalc;
  if (all || was.TitleLine != calc.TitleLine) u.lines[0] = TitleFileLine(calc.TitleLine);
  for (int i = 0; i < kInputCount; ++i) {
    if (all || was.InputItems[i].value != calc.InputItems[i].value) {
      u.lines[1 + i] = NumberLine(calc.InputItems[i].value);
    }
  }
  for (int k = 1; k <= kDetailCount; ++k) {
    const std::size_t at = static_cast<std::size_t>(kInputCount + 2 * k - 1);
    if (all || was.DetailItems[k].label != calc.DetailItems[k].label) {
      u.lines[at] = calc.DetailItems[k].label;
    }
    if (all || was.DetailItems[k].value != calc.DetailItems[k].value) {
      u.lines[at + 1] = NumberLine(calc.DetailItems[k].value);
    }
  }
}

}  // namespace

void KeepUnsavedCopy(App& app) {
  UnsavedCopyState& u = app.unsaved;
  const std::optional<std::string> name = RememberedName(app);
  if (u.kept && u.keptName == name && SameStoredContent(u.keptCalc, app.calc)) return;
  UpdateLines(u, app.calc);
  u.keptCalc = app.calc;
  u.keptName = name;
  u.kept = true;
  u.text.clear();
  for (const std::string& line : u.lines) {
    u.text += line;
    u.text += "\r\n";
  }
  if (u.text == u.savedText) {
    DropEmergencyCopy();
    return;
  }
  AppendNameLine(u.text, name);
  KeepEmergencyCopy(u.text);
}

void NoteCalculationSaved(App& app) {
  app.unsaved.savedText = CalculationFileText(app.calc);
  app.unsaved.kept = false;
  KeepUnsavedCopy(app);
}

void ForgetUnsavedCopy(App& app) {
  app.unsaved.kept = false;
  DropEmergencyCopy();
}

}  // namespace zelvora
