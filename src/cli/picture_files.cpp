/*
 * Writes the requested pictures of one result in the order PNG, PDF, SVG; an empty path skips its
 * format. The first missing folder or failed write ends the run with a failure status, and
 * pictures already written stay.
 */
#include "cli/internal/picture_files.h"

#include <filesystem>
#include <utility>

#include "base/message_text.h"
#include "base/messages.h"
#include "base/program_end.h"
#include "cli/internal/calc_sources.h"
#include "files/replace_files.h"

namespace zelvora {

std::optional<int> WritePictureFiles(CommandStreams& io, const std::string& png,
                                     const std::string& pdf, const std::string& svg,
                                     const std::function<std::string(PictureFormat)>& render) {
  const std::pair<const std::string*, PictureFormat> pictures[] = {
      {&png, PictureFormat::kPng}, {&pdf, PictureFormat::kPdf}, {&svg, PictureFormat::kSvg}};
  bool drawn = false;
  for (const auto& [file, format] : pictures) {
    if (file->empty()) continue;
    drawn = true;
    const std::filesystem::path path = *file;
    if (FolderMissing(io, path.parent_path())) return kExitFileFailed;
    try {
      // render runs only for a requested format, and a PlatformFailure it throws is reported like
      // a failed write.
      ReplaceFile(path, render(format));
    } catch (const PlatformFailure& failure) {
      io.err << "zelvora: " << MessageText(*file) << " kann nicht geschrieben werden ("
             << FailureText(failure) << ")\n";
      return kExitFileFailed;
    }
  }
  // No status means no picture was requested, so the caller can go on to its text output.
  if (!drawn) return std::nullopt;
  return kExitDone;
}

}  // namespace zelvora
