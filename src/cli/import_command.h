// "zelvora import": a calculation table (CSV, TSV, the German form or JSON, as "table" writes
// it and a spreadsheet saves it again) written back as one calculation file a row.
#pragma once

#include <filesystem>
#include <istream>
#include <string>

#include "cli/command_streams.h"

namespace zelvora {

// table is a file or "-" for in. Each good row becomes NAME.DAT in outDir (made when missing),
// written while the table is still being read, so that each name holds the old file or the
// complete new one (FolderWriter); an existing file only with force. Refused rows are named on
// the error stream and give exit status 1; the other rows are still written.
int RunImport(const std::string& table, const std::filesystem::path& outDir, bool force,
              std::istream& in, CommandStreams& io);

}  // namespace zelvora
