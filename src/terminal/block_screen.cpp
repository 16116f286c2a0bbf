#include "terminal/internal/block_screen.h"

#include <algorithm>

#include "base/cp437.h"

namespace zelvora {
namespace {

// What one cell needs of the terminal: its character, and the colours and bold that show in it.
// A blank shows only its background.
struct CellLook {
  char32_t glyph = U' ';
  const BlockStyle* style = nullptr;

  bool Blank() const { return glyph == U' '; }
  bool operator==(const CellLook& o) const {
    if (glyph != o.glyph || style->bg != o.style->bg) return false;
    return Blank() || (style->fg == o.style->fg && style->bold == o.style->bold);
  }
};

// The terminal's attributes as they stand while the drawing is written; -1: not known.
class Attributes {
 public:
  explicit Attributes(const BlockSequences& sequences) : sequences_(sequences) {}

  void Show(const CellLook& look, std::string& out) {
    const BlockStyle& style = *look.style;
    if (!look.Blank()) {
      if (bold_ && !style.bold) {
        // Bold goes off only with everything else.
        out += sequences_.reset;
        bold_ = false;
        fg_ = bg_ = -1;
      }
      if (style.bold && !bold_) {
        out += sequences_.bold;
        bold_ = true;
      }
      if (style.fg != fg_) {
        out += style.setFg;
        fg_ = style.fg;
      }
    }
    if (style.bg != bg_) {
      out += style.setBg;
      bg_ = style.bg;
    }
  }

 private:
  const BlockSequences& sequences_;
  bool bold_ = false;
  int fg_ = -1, bg_ = -1;
};

// n cells of one look whose first is already written: repeated by the terminal where that is
// shorter than the characters themselves. Only a character of one byte is repeated: some
// terminals (tmux among them, whatever TERM says) repeat nothing after a longer one.
void AppendRepeats(const std::string& glyphBytes, int n, const BlockSequences& sequences,
                   std::string& out) {
  if (n <= 0) return;
  const bool canRepeat =
      glyphBytes.size() == 1 && (!sequences.repeatBefore.empty() || !sequences.repeatAfter.empty());
  if (canRepeat) {
    const std::string count = std::to_string(n);
    const std::size_t repeatSize =
        sequences.repeatBefore.size() + count.size() + sequences.repeatAfter.size();
    if (repeatSize < glyphBytes.size() * static_cast<std::size_t>(n)) {
      out += sequences.repeatBefore;
      out += count;
      out += sequences.repeatAfter;
      return;
    }
  }
  for (int i = 0; i < n; ++i) out += glyphBytes;
}

}  // namespace

std::string Utf8(char32_t c) {
  std::string out;
  AppendUtf8(out, c);
  return out;
}

std::string BlockScreenBytes(const std::vector<BlockCell>& cells, int cols, int rows,
                             const BlockSequences& sequences) {
  std::string out;
  out.reserve(static_cast<std::size_t>(cols) * static_cast<std::size_t>(rows) * 2 + 1024);
  out += sequences.wrapOff;
  Attributes shown(sequences);
  std::vector<CellLook> looks(static_cast<std::size_t>(cols));
  std::string glyphBytes;
  const int drawnRows = std::min(rows, static_cast<int>(sequences.rowStarts.size()));
  for (int r = 0; r < drawnRows; ++r) {
    out += sequences.rowStarts[static_cast<std::size_t>(r)];
    for (int c = 0; c < cols; ++c) {
      const BlockCell& cell = cells[static_cast<std::size_t>(r * cols + c)];
      const BlockStyle& style =
          sequences.styles[static_cast<std::size_t>((cell.fg & 15) * 16 + (cell.bg & 15))];
      looks[static_cast<std::size_t>(c)] = {style.blank ? U' ' : cell.glyph, &style};
    }
    for (int c = 0; c < cols;) {
      const CellLook& look = looks[static_cast<std::size_t>(c)];
      int end = c + 1;
      while (end < cols && looks[static_cast<std::size_t>(end)] == look) ++end;
      shown.Show(look, out);
      glyphBytes.clear();
      AppendUtf8(glyphBytes, look.glyph);
      out += glyphBytes;
      AppendRepeats(glyphBytes, end - c - 1, sequences, out);
      c = end;
    }
  }
  out += sequences.reset;
  out += sequences.wrapOn;
  return out;
}

}  // namespace zelvora
