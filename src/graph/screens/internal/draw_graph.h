// DrawGraph: shows one graph on the graph screen until a closing key, writes it as TOMPRENA.PNG,
// and brings the text form back.
#pragma once

#include <filesystem>
#include <string_view>

#include "base/messages.h"
#include "form/app.h"
#include "graph/graph_data_check.h"
#include "graph/graph_drawing.h"

namespace zelvora {

// Shows a message at row 32, column 4 with the cursor visible, waits for one key and gives the
// function-key bar back.
void ShowGraphMessage(App& app, std::string_view utf8Message);

// Draws the chosen graph and waits for F10, Esc or Enter; afterwards the text form is rebuilt and
// InputItems XItem holds its value from before. A graph whose y axis would not be above 0 is not
// drawn: the message kGraphDataLacking and one key instead.
void DrawGraph(App& app, const GraphChoice& choice);

// Every drawn graph is also written as "TOMPRENA.PNG" into the working directory, so that it can
// go into a document.
inline constexpr const char* kGraphPngName = "TOMPRENA.PNG";

// Writes the page as dir/TOMPRENA.PNG with ReplaceFile: an older file or a link at the name is
// replaced, a read-only file, a directory, a pipe or a device is left alone. Returns false when
// the file could not be written; no partly written file is left. Never throws.
bool SaveGraphPng(const std::filesystem::path& dir, const GraphicsPage& page);

}  // namespace zelvora
