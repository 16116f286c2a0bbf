#include "files/screens/internal/file_name_dialog.h"

#include "base/cp437.h"
#include "base/messages.h"
#include "files/calc_file_names.h"
#include "form/failure_notice.h"
#include "form/screen_layout.h"
#include "forminput/basforminput.h"

namespace zelvora {
namespace {

using L = ScreenLayout;

constexpr int kNameFieldCol = 42;

// "Illegaler Dateiname " on row 33, the cursor after it, and one key of any kind.
void ShowIllegalName(App& app) {
  ShowFailureAndGoOn(app, Cp437(kIllegalFileName));
}

}  // namespace

FileNameAnswer FileNameDialog(App& app) {
  TextScreen& s = app.screen();
  SelectTextColours(app);
  ClearStatusLines(app);
  s.PrintAt(L::KeyBarRow1, L::LabelCol, Cp437(kFileNamePrompt));
  std::string name = app.FileNameKnown ? app.LastFileName : std::string("TOMPRENA");
  name.resize(kNameTextWidth, ' ');
  ServeClock(app);
  // Inside tmux or screen Alt-T arrives as ô: the name field takes it as the key that blanks the
  // rest of the name, and keeps letters such as Ä.
  const KeyString key = BASFORMINPUT(app.con, name, L::KeyBarRow1, kNameFieldCol, L::EditColour,
                                     L::LeaveColour, EightBitAlt::kEditingKeys);
  s.ShowCursor(false);
  if (key == kEsc) return {FileNameAnswer::Kind::kCancelled, {}};
  if (!IsLegalNameText(name)) {
    ShowIllegalName(app);
    return {FileNameAnswer::Kind::kIllegal, {}};
  }
  return {FileNameAnswer::Kind::kName, name};
}

}  // namespace zelvora
