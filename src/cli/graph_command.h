// "zelvora graph": the graph F3 or F7 shows for one calculation, as a PNG file.
#pragma once

#include <filesystem>
#include <string>

#include "cli/command_streams.h"
#include "graph/graph_drawing.h"

namespace zelvora {

int RunGraph(const std::string& file, const GraphChoice& choice, int graphSetting,
             const std::filesystem::path& png, CommandStreams& io);

}  // namespace zelvora
