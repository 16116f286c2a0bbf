/*
 * Keeps the emergency copy in step with app.calc: its file text is compared with the one last
 * loaded or saved, and the copy is dropped when they match and replaced when they differ.
 */
#include "form/unsaved_copy.h"

#include "files/calc_file_format.h"
#include "files/emergency_file.h"

namespace zelvora {
namespace {

std::optional<std::string> RememberedName(const App& app) {
  if (!app.FileNameKnown) return std::nullopt;
  return app.LastFileName;
}

}  // namespace

void KeepUnsavedCopy(App& app) {
  UnsavedCopyState& u = app.unsaved;
  const std::optional<std::string> name = RememberedName(app);
  if (u.kept && u.keptName == name && SameStoredContent(u.keptCalc, app.calc)) return;
  u.keptCalc = app.calc;
  u.keptName = name;
  u.kept = true;
  std::string text = CalculationFileText(app.calc);
  if (text == u.savedText) {
    DropEmergencyCopy();
    return;
  }
  // Added only after the comparison, because savedText has no name line.
  AppendNameLine(text, name);
  KeepEmergencyCopy(text);
}

void NoteCalculationSaved(App& app) {
  app.unsaved.savedText = CalculationFileText(app.calc);
  // Otherwise the early return could skip the comparison with the new savedText.
  app.unsaved.kept = false;
  KeepUnsavedCopy(app);
}

bool HasUnsavedChanges(const App& app) {
  return CalculationFileText(app.calc) != app.unsaved.savedText;
}

void ForgetUnsavedCopy(App& app) {
  app.unsaved.kept = false;
  DropEmergencyCopy();
}

}  // namespace zelvora
