// The picture files a command was asked for (--png, --pdf, --svg), each drawn and written whole.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "cli/command_streams.h"
#include "pdf/picture_surface.h"

namespace zelvora {

// Each file named (png, pdf, svg; empty: not asked for) gets render's bytes of its format, in
// that order. Nothing when none was asked for; else the exit status: 1 at the first folder that
// is missing or file that cannot be written, which is named on io.err.
std::optional<int> WritePictureFiles(CommandStreams& io, const std::string& png,
                                     const std::string& pdf, const std::string& svg,
                                     const std::function<std::string(PictureFormat)>& render);

}  // namespace zelvora
