/*
 * Recognises the function-key bar and lays a notice over its first row in a copy of the screen,
 * leaving the original as it was.
 */
#include "terminal/internal/start_notice.h"

#include <string>

namespace zelvora {

bool ShowsKeyBar(const TextScreen& text) {
  constexpr std::string_view kBarStart = "F1 = Hilfe";
  if (text.Rows() < kNoticeRow) return false;
  return text.RowBytes(kNoticeRow, kNoticeCol,
                       kNoticeCol + static_cast<int>(kBarStart.size()) - 1) == kBarStart;
}

TextScreen WithNotice(const TextScreen& text, std::string_view notice) {
  constexpr int kLastCol = 79;
  TextScreen shown = text;
  std::string row(notice.substr(0, kLastCol - kNoticeCol + 1));
  // Now exactly 76 characters, columns 4 to 79: a short notice is padded so that no bar text shows
  // after it.
  row.resize(kLastCol - kNoticeCol + 1, ' ');
  shown.SetAttr(text.AttrAt(kNoticeRow, kNoticeCol));
  shown.PrintAt(kNoticeRow, kNoticeCol, row);
  shown.SetAttr(text.Attr());
  shown.Locate(text.CursorRow(), text.CursorCol());
  return shown;
}

}  // namespace zelvora
