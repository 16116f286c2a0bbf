/*
 * Runs one edit of a fixed-width field. BASFORMINPUT checks the position, then reads keys in a
 * loop: typed characters go to FieldEdit::Type, an ending key closes the edit and is returned, and
 * the rest go to Act, which ignores those it does not know. Until Finish, only the working copy
 * and the screen change, not the caller's text. The working copy keeps its width throughout, so an
 * insertion drops the last character and a deletion adds a blank.
 */
#include "forminput/basforminput.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <utility>

#include "base/cp437.h"
#include "base/messages.h"
#include "base/program_end.h"
#include "console/alt_keys.h"

namespace zelvora {
namespace {

constexpr int kMaxRow = 43;

// Extended and empty keys are refused before the code is read. Of the codes below 32 only 21
// passes; 127 and 255 do not.
bool IsTypedCharacter(const KeyString& key) {
  if (key.IsExtended() || key.IsEmpty()) return false;
  const unsigned char c = key.Code();
  return c == 21 || (c >= 32 && c <= 126) || (c >= 128 && c <= 254);
}

// The keys that end an edit and are handed to the caller.
bool IsEndingKey(const KeyString& key) {
  static const KeyString kEndingKeys[] = {kEnter, kTab,  kEsc, kShiftTab, kUp, kDown,
                                          kPgUp,  kPgDn, kF1,  kF2,       kF3, kF4,
                                          kF5,    kF6,   kF7,  kF8,       kF9, kF10};
  return std::find(std::begin(kEndingKeys), std::end(kEndingKeys), key) != std::end(kEndingKeys);
}

std::string WithoutTrailingBlanks(const std::string& text) {
  const std::size_t end = text.find_last_not_of(' ');
  return end == std::string::npos ? std::string() : text.substr(0, end + 1);
}

// One edit in progress: the working copy, the position p (1..w) and the insert flag.
class FieldEdit {
 public:
  FieldEdit(TextScreen& screen, const std::string& text, int row, int column)
      : s_(screen),
        original_(text),
        work_(text),
        row_(row),
        column_(column),
        w_(static_cast<int>(text.size())) {}

  void ShowWhole() { s_.PrintAt(row_, column_, work_); }

  void PlaceCursor() {
    s_.Locate(row_, column_ + p_ - 1);
    s_.ShowCursor(true);
    s_.SetCursorShape(insert_ ? CursorShape::kBlock : CursorShape::kUnderline);
  }

  void Type(char c) {
    // Taken before p_ moves: typing into the last place but one also leaves the cursor on the last
    // place, but nothing has been typed there yet.
    typedAtLast_ = p_ == w_;
    if (insert_ && p_ < w_) {
      // With "ABCDE" and p_ at 2, typing X gives "AXBCD": the E falls off the end.
      work_.insert(work_.begin() + (p_ - 1), c);
      work_.pop_back();
      RewriteFromCursor();
      ++p_;
    } else {
      work_[p_ - 1] = c;
      s_.PrintAt(row_, CursorColumn(), std::string(1, c));
      if (p_ < w_) ++p_;
    }
  }

  // Each key that gets here clears typedAtLast_, even one that does nothing, so Alt-T spares the
  // last character only when pressed directly after typing it.
  void Act(const KeyString& key) {
    // The cursor stays on the last place after typing there: Alt-T keeps what was just typed.
    const bool keepLast = std::exchange(typedAtLast_, false);
    if (key == kIns) {
      insert_ = !insert_;
    } else if (key == kBackspace) {
      if (p_ > 1) {
        --p_;
        DeleteAtCursor();
      } else {
        // At place 1 nothing stands to the left, so Backspace acts like Del.
        DeleteAtCursor();
      }
    } else if (key == kDel) {
      DeleteAtCursor();
    } else if (key == kAltT) {
      if (keepLast) return;
      for (int i = p_; i <= w_; ++i) work_[i - 1] = ' ';
      RewriteFromCursor();
    } else if (key == kAltR) {
      work_ = original_;
      p_ = 1;
      ShowWhole();
    } else if (key == kRight) {
      if (p_ < w_) ++p_;
    } else if (key == kLeft) {
      if (p_ > 1) --p_;
    } else if (key == kHome) {
      p_ = 1;
    } else if (key == kEnd) {
      const std::size_t last = work_.find_last_not_of(' ');
      if (last == std::string::npos) {
        p_ = 1;
      } else {
        // last counts from 0 and p_ from 1, so + 2 is the place after the text: "AB" in a field of
        // 5 gives 3. A full field would give 6 and is held at 5.
        p_ = std::min(static_cast<int>(last) + 2, w_);
      }
    }
  }

  void Finish(std::string& field, int leaveColour) {
    // The caller gets the full width, trailing blanks included; only the second print below leaves
    // them out.
    field = work_;
    if (leaveColour > 0) s_.SetAttr(leaveColour);
    s_.PrintAt(row_, column_, std::string(w_, ' '));
    s_.PrintAt(row_, column_, WithoutTrailingBlanks(work_));
  }

 private:
  int CursorColumn() const { return column_ + p_ - 1; }

  void DeleteAtCursor() {
    work_.erase(work_.begin() + (p_ - 1));
    work_.push_back(' ');
    RewriteFromCursor();
  }

  void RewriteFromCursor() { s_.PrintAt(row_, CursorColumn(), work_.substr(p_ - 1)); }

  TextScreen& s_;
  const std::string original_;
  std::string work_;
  const int row_;
  const int column_;
  const int w_;
  int p_ = 1;
  bool insert_ = false;
  bool typedAtLast_ = false;  // the last key typed a character into the last place
};

// The 8-bit form of an Alt key, as the field takes it (see EightBitAlt): the key, or nullopt for
// a typed character.
std::optional<KeyString> EightBitAltKey(const KeyString& key, EightBitAlt eightBit) {
  if (eightBit == EightBitAlt::kCharacter) return std::nullopt;
  const auto alt = AltKeyOfEightBitChar(key.Code());
  if (!alt || eightBit == EightBitAlt::kAltKey) return alt;
  // Only kEditingKeys gets this far: Alt forms that the editor or its caller acts on become keys,
  // and the others stay characters.
  if (*alt == kAltT || *alt == kAltR || IsEndingKey(*alt)) return alt;
  return std::nullopt;
}

}  // namespace

KeyString BASFORMINPUT(Console& con, std::string& EditField, int row, int column, int editColour,
                       int leaveColour, EightBitAlt eightBit) {
  TextScreen& s = con.Screen();
  const int w = static_cast<int>(EditField.size());
  // A width of 0 is refused too, since p_ needs at least one place to stand on.
  if (row < 1 || column < 1 || w == 0 || row > kMaxRow || column + w - 1 > TextScreen::kCols) {
    s.Print(Cp437(kBadEditorCall));
    s.NewLine();
    throw ProgramEnded{1};
  }
  const int enteredRow = s.CursorRow();
  const int enteredCol = s.CursorCol();
  // If either colour is 0 or less, the cursor is neither shown in the field nor put back at the
  // end.
  const bool showCursor = editColour > 0 && leaveColour > 0;

  FieldEdit edit(s, EditField, row, column);
  if (editColour > 0) s.SetAttr(editColour);
  edit.ShowWhole();

  for (;;) {
    if (showCursor) edit.PlaceCursor();
    KeyString key = con.ReadKey();
    if (IsTypedCharacter(key)) {
      if (const auto alt = EightBitAltKey(key, eightBit)) key = *alt;
    }
    // Tested again because key may have just been replaced by an Alt key.
    if (IsTypedCharacter(key)) {
      edit.Type(static_cast<char>(key.Code()));
    } else if (IsEndingKey(key)) {
      edit.Finish(EditField, leaveColour);
      if (showCursor) {
        s.Locate(enteredRow, enteredCol);
        s.ShowCursor(true);
        s.SetCursorShape(CursorShape::kUnderline);
      }
      return key;
    } else {
      edit.Act(key);
    }
  }
}

}  // namespace zelvora
