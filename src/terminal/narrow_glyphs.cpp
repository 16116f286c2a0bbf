#include "terminal/internal/narrow_glyphs.h"

namespace zelvora {
namespace {

// The line-drawing letters by the arms a box line has, and their ASCII forms.
enum Arms { kArmUp = 1, kArmDown = 2, kArmLeft = 4, kArmRight = 8 };

// Takes the arms as Arms bits joined together, so the weight and style of a line no longer matter.
// Down and right, 2 | 8 = 10, give '+' and 'l'. In ASCII only the straight lines keep their shape;
// corners, tees and crosses are all '+'.
NarrowGlyph ByArms(int arms) {
  switch (arms) {
    case kArmLeft | kArmRight: return {'-', 'q'};
    case kArmUp | kArmDown: return {'|', 'x'};
    case kArmDown | kArmRight: return {'+', 'l'};
    case kArmDown | kArmLeft: return {'+', 'k'};
    case kArmUp | kArmRight: return {'+', 'm'};
    case kArmUp | kArmLeft: return {'+', 'j'};
    case kArmUp | kArmDown | kArmRight: return {'+', 't'};
    case kArmUp | kArmDown | kArmLeft: return {'+', 'u'};
    case kArmDown | kArmLeft | kArmRight: return {'+', 'w'};
    case kArmUp | kArmLeft | kArmRight: return {'+', 'v'};
    // The cross with all four arms (15) comes here, the one combination in kBoxRanges without a
    // case of its own.
    default: return {'+', 'n'};
  }
}

// The arms of the box-drawing characters U+2500 … U+257F, by ranges of the same shape.
struct ArmsRange {
  // Both ends belong to the range.
  char32_t first, last;
  int arms;
};
// The ranges ascend and do not overlap, so a character lies in one at most. U+2554 (╔) falls in
// 0x2552 to 0x2554 and has the arms down and right, as U+250C (┌) does, so both give 'l'. U+2571
// and above are in no range.
constexpr ArmsRange kBoxRanges[] = {
    {0x2500, 0x2501, kArmLeft | kArmRight},
    {0x2502, 0x2503, kArmUp | kArmDown},
    {0x2504, 0x2505, kArmLeft | kArmRight},
    {0x2506, 0x2507, kArmUp | kArmDown},
    {0x2508, 0x2509, kArmLeft | kArmRight},
    {0x250A, 0x250B, kArmUp | kArmDown},
    {0x250C, 0x250F, kArmDown | kArmRight},
    {0x2510, 0x2513, kArmDown | kArmLeft},
    {0x2514, 0x2517, kArmUp | kArmRight},
    {0x2518, 0x251B, kArmUp | kArmLeft},
    {0x251C, 0x2523, kArmUp | kArmDown | kArmRight},
    {0x2524, 0x252B, kArmUp | kArmDown | kArmLeft},
    {0x252C, 0x2533, kArmDown | kArmLeft | kArmRight},
    {0x2534, 0x253B, kArmUp | kArmLeft | kArmRight},
    {0x253C, 0x254B, kArmUp | kArmDown | kArmLeft | kArmRight},
    {0x254C, 0x254D, kArmLeft | kArmRight},
    {0x254E, 0x254F, kArmUp | kArmDown},
    {0x2550, 0x2550, kArmLeft | kArmRight},
    {0x2551, 0x2551, kArmUp | kArmDown},
    {0x2552, 0x2554, kArmDown | kArmRight},
    {0x2555, 0x2557, kArmDown | kArmLeft},
    {0x2558, 0x255A, kArmUp | kArmRight},
    {0x255B, 0x255D, kArmUp | kArmLeft},
    {0x255E, 0x2560, kArmUp | kArmDown | kArmRight},
    {0x2561, 0x2563, kArmUp | kArmDown | kArmLeft},
    {0x2564, 0x2566, kArmDown | kArmLeft | kArmRight},
    {0x2567, 0x2569, kArmUp | kArmLeft | kArmRight},
    {0x256A, 0x256C, kArmUp | kArmDown | kArmLeft | kArmRight},
    {0x256D, 0x256D, kArmDown | kArmRight},
    {0x256E, 0x256E, kArmDown | kArmLeft},
    {0x256F, 0x256F, kArmUp | kArmLeft},
    {0x2570, 0x2570, kArmUp | kArmRight},
};

struct Form {
  char32_t c;
  NarrowGlyph glyph;
};
// Characters matched one by one. A lineDrawing of 0 means there is no letter, while '0' is itself
// the letter that draws the block. List a character once only, as the search stops at the first
// match, and not if it lies in kBoxRanges, which is searched before.
constexpr Form kForms[] = {
    // Shades and blocks: the line-drawing set has the checkerboard, the board and the block.
    {U'░', {':', 'h'}},
    {U'▒', {'#', 'a'}},
    {U'▓', {'#', '0'}},
    {U'█', {'#', '0'}},
    {U'■', {'#', 0}},
    {U'▀', {'"', 0}},
    {U'▄', {'_', 0}},
    {U'▌', {'[', 0}},
    {U'▐', {']', 0}},
    {U'▘', {'\'', 0}},
    {U'▝', {'\'', 0}},
    {U'▖', {'.', 0}},
    {U'▗', {'.', 0}},
    {U'▚', {'\\', 0}},
    {U'▞', {'/', 0}},
    {U'▙', {'L', 0}},
    {U'▛', {'F', 0}},
    {U'▜', {'7', 0}},
    {U'▟', {'J', 0}},
    {U'◆', {'*', '`'}},
    {U'♦', {'*', '`'}},
    // Arrows and pointers.
    {U'↑', {'^', '-'}},
    {U'↓', {'v', '.'}},
    {U'←', {'<', ','}},
    {U'→', {'>', '+'}},
    {U'▲', {'^', '-'}},
    {U'▼', {'v', '.'}},
    {U'◄', {'<', ','}},
    {U'►', {'>', '+'}},
    {U'↕', {'|', 0}},
    {U'↔', {'-', 0}},
    {U'↨', {'|', 0}},
    // Signs the line-drawing set has.
    {U'°', {'o', 'f'}},
    {U'±', {'+', 'g'}},
    {U'≤', {'<', 'y'}},
    {U'≥', {'>', 'z'}},
    {U'π', {'p', '{'}},
    {U'≠', {'#', '|'}},
    {U'£', {'L', '}'}},
    {U'·', {'.', '~'}},
    {U'∙', {'.', '~'}},
    {U'•', {'o', '~'}},
    // Letters and signs of code page 437 that Latin-1 lacks.
    {U'α', {'a', 0}},
    {U'Γ', {'G', 0}},
    {U'Σ', {'S', 0}},
    {U'σ', {'s', 0}},
    {U'τ', {'t', 0}},
    {U'Φ', {'F', 0}},
    {U'Θ', {'O', 0}},
    {U'Ω', {'O', 0}},
    {U'δ', {'d', 0}},
    {U'∞', {'8', 0}},
    {U'φ', {'f', 0}},
    {U'ε', {'e', 0}},
    {U'∩', {'n', 0}},
    {U'≡', {'=', 0}},
    {U'≈', {'~', 0}},
    {U'√', {'v', 0}},
    {U'ⁿ', {'n', 0}},
    {U'ƒ', {'f', 0}},
    {U'₧', {'P', 0}},
    {U'⌐', {'-', 0}},
    {U'⌠', {'(', 0}},
    {U'⌡', {')', 0}},
    {U'⌂', {'^', 0}},
    {U'☺', {'o', 0}},
    {U'☻', {'o', 0}},
    {U'♥', {'v', 0}},
    {U'♣', {'*', 0}},
    {U'♠', {'*', 0}},
    {U'○', {'o', 0}},
    {U'◘', {'#', 0}},
    {U'◙', {'#', 0}},
    {U'♂', {'m', 0}},
    {U'♀', {'f', 0}},
    {U'♪', {'d', 0}},
    {U'♫', {'d', 0}},
    {U'☼', {'*', 0}},
    {U'‼', {'!', 0}},
    {U'▬', {'-', 0}},
    {U'∟', {'L', 0}},
    // Latin-1 letters, for the character sets that lack them.
    {U'ä', {'a', 0}},
    {U'ö', {'o', 0}},
    {U'ü', {'u', 0}},
    {U'Ä', {'A', 0}},
    {U'Ö', {'O', 0}},
    {U'Ü', {'U', 0}},
    {U'ß', {'s', 0}},
    {U'§', {'S', 0}},
    {U'×', {'x', 0}},
    {U'÷', {'/', 0}},
    {U'½', {'2', 0}},
    {U'¼', {'4', 0}},
    {U'«', {'<', 0}},
    {U'»', {'>', 0}},
    {U'¡', {'!', 0}},
    {U'¿', {'?', 0}},
    {U'é', {'e', 0}},
    {U'è', {'e', 0}},
    {U'á', {'a', 0}},
    {U'à', {'a', 0}},
    {U'ç', {'c', 0}},
    {U'ñ', {'n', 0}},
};

}  // namespace

NarrowGlyph NarrowForm(char32_t c) {
  // Printable ASCII stands for itself; control characters and 0x7F are in neither table and end as
  // '?'.
  if (c >= 0x20 && c < 0x7F) return {static_cast<char>(c), 0};
  for (const ArmsRange& r : kBoxRanges) {
    if (c >= r.first && c <= r.last) return ByArms(r.arms);
  }
  for (const Form& f : kForms) {
    if (f.c == c) return f.glyph;
  }
  return {'?', 0};
}

}  // namespace zelvora
