// "TOMPRENA.PNG": every drawn graph is also written as a PNG file into the working directory, so
// that it can go into a document.
#pragma once

#include <filesystem>

#include "console/graphics_page.h"

namespace zelvora {

inline constexpr const char* kGraphPngName = "TOMPRENA.PNG";

// Writes the page as dir/TOMPRENA.PNG, replacing an older file. Returns false when the file could
// not be written; a partly written file is removed. Never throws.
bool SaveGraphPng(const std::filesystem::path& dir, const GraphicsPage& page);

}  // namespace zelvora
