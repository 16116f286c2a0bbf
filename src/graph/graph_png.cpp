/*
 * Encodes the page in memory before the file is opened, so a failed encoding leaves an older
 * picture untouched.
 */
#include "graph/graph_png.h"

#include <exception>
#include <fstream>
#include <string>

#include "console/png_writer.h"

namespace zelvora {

bool SaveGraphPng(const std::filesystem::path& dir, const GraphicsPage& page) {
  const std::filesystem::path path = dir / kGraphPngName;
  std::string bytes;
  try {
    bytes = EncodePng(page);
  } catch (const std::exception&) {
    return false;
  }
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) return false;
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.close();
  // Closing flushes the buffer, so this also catches a write that fails only then, as on a full
  // disk.
  if (out) return true;
  std::error_code ignored;
  std::filesystem::remove(path, ignored);
  return false;
}

}  // namespace zelvora
