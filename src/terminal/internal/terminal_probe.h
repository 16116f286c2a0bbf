// The terminal probe: the questions the program asks the terminal at start (does it show bitmaps,
// by the kitty graphics protocol or sixel in the primary device attributes; how large is a
// character cell in pixels), and the reading of the replies, which arrive among the keys, late or
// never. The device attributes reply, which nearly every terminal sends, closes the question.
#pragma once

#include <string>
#include <string_view>

namespace zelvora {

// The queries: kitty graphics and cell size (each where asked), then device attributes, which
// every terminal answers and so comes last.
std::string ProbeQueries(bool kittyQuery, bool cellSizeQuery);

class ProbeReplies {
 public:
  // Takes bytes from the terminal; returns those that are not replies (keys typed), in order.
  // Replies are swallowed whenever they come, also after the question has been closed; a reply
  // cut off at the end is dropped.
  std::string Take(std::string_view bytes);

  bool Answered() const { return answered_; }  // the device attributes reply has come
  // Answered, or given up: the bitmap capability is settled.
  bool Closed() const { return answered_ || givenUp_; }
  // Settles the question without a reply: no bitmaps; replies that come later change nothing.
  void GiveUp() { givenUp_ = true; }

  // What the replies told, while the question was open.
  bool Kitty() const { return kitty_; }
  bool Sixel() const { return sixel_; }
  int CellWidth() const { return cellWidth_; }  // pixels of one cell, 0 when not told
  int CellHeight() const { return cellHeight_; }

 private:
  bool answered_ = false;
  bool givenUp_ = false;
  bool kitty_ = false;
  bool sixel_ = false;
  int cellWidth_ = 0;
  int cellHeight_ = 0;
};

}  // namespace zelvora
