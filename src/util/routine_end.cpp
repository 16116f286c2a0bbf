/*
 * Closes a half-written screen line, prints the message and leaves by throwing, never returning.
 */
#include "util/routine_end.h"

#include "base/program_end.h"

namespace zelvora {

void EndWithMessage(Console& con, std::string_view cp437) {
  TextScreen& s = con.Screen();
  if (s.CursorCol() != 1) s.NewLine();
  s.Print(cp437);
  s.NewLine();
  throw ProgramEnded{1};
}

}  // namespace zelvora
