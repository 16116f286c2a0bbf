// The terminal probe: asks the terminal once, before the screen library takes over, whether it
// shows bitmaps (the kitty graphics protocol, or sixel by the primary device attributes) and how
// large a character cell is in pixels. Keys typed meanwhile are kept.
#pragma once

#include <chrono>
#include <string>
#include <string_view>

namespace zelvora {

struct ProbeResult {
  bool answered = false;  // the device attributes reply came
  bool kitty = false;
  bool sixel = false;
  int cellWidth = 0;  // pixels of one character cell, 0 when unknown
  int cellHeight = 0;
  std::string typedAhead;  // bytes that were not part of a reply: keys typed meanwhile
};

// The queries: kitty graphics, cell size (skipped where asked), then device attributes, which
// every terminal answers and so comes last.
std::string ProbeQueries(bool withGraphicsQueries);

// Reads the replies out of the bytes received so far. A kitty reply counts only before the
// device attributes reply; incomplete replies at the end are left out of typedAhead.
ProbeResult ParseProbeReplies(std::string_view received);

// Sends the queries to outFd and reads the replies from inFd (a terminal) in raw mode until the
// device attributes reply has come or the timeout has passed; the terminal mode is put back.
ProbeResult ProbeTerminal(int inFd, int outFd, bool withGraphicsQueries,
                          std::chrono::milliseconds timeout);

}  // namespace zelvora
