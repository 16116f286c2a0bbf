// "zelvora graph": the graph F3 or F7 shows for one calculation, as a PNG file with the screen's
// pixels or as a PDF or SVG file with the vector graph of the printed report's graph page.
#pragma once

#include <filesystem>
#include <string>

#include "cli/command_streams.h"
#include "graph/graph_drawing.h"

namespace zelvora {

// The format by the ending of png's name (.png, .pdf, .svg); any other: exit status 2.
int RunGraph(const std::string& file, const GraphChoice& choice, int graphSetting,
             const std::filesystem::path& png, CommandStreams& io);

}  // namespace zelvora
