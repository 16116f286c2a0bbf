// "zelvora report": the report files of one calculation, as F8 writes them.
#pragma once

#include <filesystem>
#include <string>

#include "cli/command_streams.h"

namespace zelvora {

// TOMPRENA.DRK, TOMPRENA.TXT and TOMPRENA.PDF, whose graph page is drawn with graphSetting.
int RunReport(const std::string& file, const std::filesystem::path& outDir, int graphSetting,
              CommandStreams& io);

}  // namespace zelvora
