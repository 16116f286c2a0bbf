// Screens the pseudo-terminal benchmarks wait for, and the key bytes an xterm sends with the
// keypad in application mode (as the program sets it).
#pragma once

#include <chrono>
#include <string>
#include <string_view>

#include "pty_screen.h"

namespace zelvora::bench {

constexpr int kScreenRows = 43;
constexpr int kScreenCols = 80;

// Column of the input values on the main form; input k stands on row 4 + k.
constexpr int kValueCol = 28;
constexpr int kValueWidth = 9;
constexpr int kResultValueCol = 61;
constexpr int kResultValueWidth = 17;
constexpr int kFirstItemRow = 4;

constexpr std::string_view kEnterKey = "\r";
constexpr std::string_view kBackspaceKey = "\x7f";
constexpr std::string_view kUpKey = "\x1bOA";
constexpr std::string_view kF6Key = "\x1b[17~";

// How long the output must stay quiet after the expected screen has arrived, so that bytes
// written right behind it are counted too. Not part of the measured time.
constexpr std::chrono::microseconds kQuiet{5000};
constexpr std::chrono::milliseconds kStartTimeout{10000};
constexpr std::chrono::milliseconds kKeyTimeout{3000};

inline bool RowContains(const PtyScreen& s, int row, std::string_view text) {
  return s.RowText(row).find(text) != std::string::npos;
}

inline bool CursorAt(const PtyScreen& s, int row, int col) {
  return s.CursorVisible() && s.CursorRow() == row && s.CursorCol() == col;
}

// The main screen is complete and the form waits in the field of input k: the key bar's last
// text is there and the cursor stands, visible, at the field's first column.
inline bool MainFormWaiting(const PtyScreen& s, int k) {
  return RowContains(s, 33, "F10 = Ende") && CursorAt(s, kFirstItemRow + k, kValueCol);
}

}  // namespace zelvora::bench
