#include "help/help_file.h"

#include "files/text_file.h"

namespace zelvora {

std::vector<std::string> SplitHelpLines(const std::string& bytes) {
  return SplitTextLines(bytes, true);
}

std::vector<std::string> ReadHelpFile(const std::filesystem::path& dir) {
  return SplitHelpLines(ReadWholeFile(dir / kHelpFileName, kHelpFileName));
}

}  // namespace zelvora
