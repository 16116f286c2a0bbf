// "zelvora sensitivity" and "zelvora solve": which input moves a result most, and which value of
// an input reaches a target, both on a calculation file as the form holds it after loading.
#pragma once

#include <string>

#include "cli/commands.h"
#include "cli/internal/sensitivity.h"
#include "pdf/tornado_picture.h"

namespace zelvora {

struct SensitivityArguments {
  std::string file;
  std::string by = "10";  // PERCENT
  std::string show = "Gewinn";
  TableOptions table;         // format and german
  std::string png, pdf, svg;  // pictures instead of text, where given
};

// Exit status 2 for a percentage that is no number above 0 and at most 100 or a result that
// does not exist; 1 for a file that cannot be read or a picture that cannot be written.
int RunSensitivity(const SensitivityArguments& a, CommandStreams& io);

// The tornado chart of a sensitivity; file is the name in its title (UTF-8).
TornadoContent TornadoOf(const Sensitivity& s, const std::string& file);

struct SolveArguments {
  std::string file;
  std::string input;   // --for
  std::string target;  // --target RESULT=VALUE
  bool german = false;
};

// The value alone on standard output. Exit status 2 for an input, result or value that cannot be
// read; 1 for a file that cannot be read or a target that no value of the range reaches.
int RunSolve(const SolveArguments& a, CommandStreams& io);

}  // namespace zelvora
