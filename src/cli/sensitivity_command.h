// "zelvora sensitivity": which input moves a result most, each input of a calculation file
// changed by -p % and +p %, as a table or a tornado chart.
#pragma once

#include <string>

#include "cli/command_streams.h"
#include "cli/internal/sensitivity.h"
#include "cli/internal/table_format.h"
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

}  // namespace zelvora
