// The screen as the cell-by-cell updates leave it, compared after every step of a session with the
// same screen drawn anew in full (a window resize makes the program draw everything again): no
// stale character, no lost colour, the cursor in its place.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/tmux_session.h"

namespace zelvora::e2e {
namespace {

struct Shown {
  std::vector<std::string> rows;                 // text
  std::vector<std::vector<CellColour>> colours;  // colours of each cell
  std::string cursor;                            // "row,col" when visible, else ""
};

Shown Look(const TmuxSession& tmux) {
  tmux.Settle(std::chrono::milliseconds(150));
  Shown shown;
  std::istringstream text(tmux.Screen());
  for (std::string row; std::getline(text, row);) shown.rows.push_back(row);
  std::istringstream coloured(tmux.ScreenWithColours());
  CellColour now;
  for (std::string row; std::getline(coloured, row);) {
    shown.colours.push_back(ParseColouredLine(row, now));
  }
  if (tmux.Format("#{cursor_flag}") == "1") shown.cursor = tmux.Format("#{cursor_y},#{cursor_x}");
  return shown;
}

// What differs between two looks: characters, and the colours of the cells that show a
// character (a blank's foreground cannot be seen). The clock (row 2, columns 70-77) may tick in
// between and is left out.
std::string Differences(const Shown& a, const Shown& b) {
  std::string out;
  for (int r = 1; r <= 43; ++r) {
    const std::size_t i = static_cast<std::size_t>(r - 1);
    const std::string rowA = i < a.rows.size() ? a.rows[i] : "";
    const std::string rowB = i < b.rows.size() ? b.rows[i] : "";
    for (int c = 1; c <= 80; ++c) {
      if (r == 2 && c >= 70 && c <= 77) continue;
      const std::string chA = Columns(rowA, c, c), chB = Columns(rowB, c, c);
      if (chA != chB) {
        out += "row " + std::to_string(r) + " col " + std::to_string(c) + ": [" + chA + "] / [" +
               chB + "]\n";
        break;
      }
      if (chA == " ") continue;
      const std::size_t j = static_cast<std::size_t>(c - 1);
      if (i >= a.colours.size() || i >= b.colours.size() || j >= a.colours[i].size() ||
          j >= b.colours[i].size()) {
        continue;
      }
      const CellColour& x = a.colours[i][j];
      const CellColour& y = b.colours[i][j];
      if (!(x == y)) {
        out += "row " + std::to_string(r) + " col " + std::to_string(c) + " [" + chA +
               "]: colours " + std::to_string(x.fg) + "/" + std::to_string(x.bg) +
               (x.bold ? " bold" : "") + " against " + std::to_string(y.fg) + "/" +
               std::to_string(y.bg) + (y.bold ? " bold" : "") + "\n";
        break;
      }
    }
  }
  if (!a.cursor.empty() && !b.cursor.empty() && a.cursor != b.cursor) {
    out += "cursor " + a.cursor + " / " + b.cursor + "\n";
  }
  return out;
}

// The screen now against the same screen drawn in full.
std::string AgainstFullRedraw(TmuxSession& tmux) {
  const Shown now = Look(tmux);
  tmux.Resize(81, 43);
  tmux.Settle(std::chrono::milliseconds(150));
  tmux.Resize(80, 43);
  return Differences(now, Look(tmux));
}

struct Step {
  const char* what;
  std::vector<std::string> keys;  // tmux key names
  std::string text;               // typed after the keys
};

TEST(CellUpdatesE2e, EveryScreenMatchesTheSameScreenDrawnInFull) {
  const Step steps[] = {
      {"Ladenpreis", {}, "20"},
      {"Enter", {"Enter"}, "1000"},
      {"Enter and Rabattsatz", {"Enter", "Enter"}, "40"},
      {"Up to the title", {"Up", "Up", "Up", "Up"}, ""},
      {"title typed", {}, "Titel"},
      {"title left", {"Enter"}, ""},
      {"Del and insert", {"DC", "IC"}, "7"},
      {"F9", {"F9"}, ""},
      {"F4", {"F4"}, ""},
      {"detail items", {"Tab"}, ""},
      {"detail amount", {"Enter"}, "5"},
      {"detail items left", {"Enter", "F10"}, ""},
      {"help", {"F1"}, ""},
      {"help page 2", {"F1"}, ""},
      {"help left", {"Escape"}, ""},
      {"save dialog", {"F5"}, ""},
      {"save dialog left", {"Escape"}, ""},
      {"title list", {"F6"}, ""},
      {"title list moved", {"Up"}, ""},
      {"loaded", {"Enter"}, ""},
      {"graph dialog", {"F7"}, ""},
      {"graph dialog left, a change", {"Escape"}, "3"},
      {"recomputed", {"Enter"}, ""},
  };
  for (const char* term : {"xterm-256color", "linux"}) {
    SCOPED_TRACE(term);
    const auto dir = MakeWorkingFolder(std::string("cells-") + term);
    std::filesystem::copy_file(SourceDir() / "data" / "TOMPRENA.DAT", dir / "TOMPRENA.DAT");
    std::filesystem::copy_file(SourceDir() / "data" / "TOMPRENA.HLP", dir / "TOMPRENA.HLP");
    std::filesystem::copy_file(SourceDir() / "data" / "TOMPRENA.DAT", dir / "ZWEI.DAT");
    TmuxSession tmux("TERM=" + std::string(term) + " " + ProgramPath().string(), dir);
    ASSERT_TRUE(tmux.WaitFor("F10 = Ende")) << tmux.Screen();
    for (const Step& step : steps) {
      if (!step.keys.empty()) tmux.Keys(step.keys);
      if (!step.text.empty()) tmux.Type(step.text);
      EXPECT_EQ(AgainstFullRedraw(tmux), "") << step.what << "\n" << tmux.Screen();
    }
    std::filesystem::remove_all(dir);
  }
}

}  // namespace
}  // namespace zelvora::e2e
