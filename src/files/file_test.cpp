#include "files/file_test.h"

namespace zelvora {

// Placeholder until the calculation files are built.
int BASFILETEST(const std::filesystem::path&, std::string_view name) {
  return name.empty() ? 99 : 4;
}

}  // namespace zelvora
