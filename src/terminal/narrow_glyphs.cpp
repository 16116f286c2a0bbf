#include "terminal/internal/narrow_glyphs.h"

namespace zelvora {
namespace {

// The line-drawing letters by the arms a box line has, and their ASCII forms.
enum Arms { kUp = 1, kDown = 2, kLeft = 4, kRight = 8 };

NarrowGlyph ByArms(int arms) {
  switch (arms) {
    case kLeft | kRight: return {'-', 'q'};
    case kUp | kDown: return {'|', 'x'};
    case kDown | kRight: return {'+', 'l'};
    case kDown | kLeft: return {'+', 'k'};
    case kUp | kRight: return {'+', 'm'};
    case kUp | kLeft: return {'+', 'j'};
    case kUp | kDown | kRight: return {'+', 't'};
    case kUp | kDown | kLeft: return {'+', 'u'};
    case kDown | kLeft | kRight: return {'+', 'w'};
    case kUp | kLeft | kRight: return {'+', 'v'};
    default: return {'+', 'n'};
  }
}

// The arms of the box-drawing characters U+2500 … U+257F, by ranges of the same shape.
struct ArmsRange {
  char32_t first, last;
  int arms;
};
constexpr ArmsRange kBoxRanges[] = {
    {0x2500, 0x2501, kLeft | kRight},
    {0x2502, 0x2503, kUp | kDown},
    {0x2504, 0x2505, kLeft | kRight},
    {0x2506, 0x2507, kUp | kDown},
    {0x2508, 0x2509, kLeft | kRight},
    {0x250A, 0x250B, kUp | kDown},
    {0x250C, 0x250F, kDown | kRight},
    {0x2510, 0x2513, kDown | kLeft},
    {0x2514, 0x2517, kUp | kRight},
    {0x2518, 0x251B, kUp | kLeft},
    {0x251C, 0x2523, kUp | kDown | kRight},
    {0x2524, 0x252B, kUp | kDown | kLeft},
    {0x252C, 0x2533, kDown | kLeft | kRight},
    {0x2534, 0x253B, kUp | kLeft | kRight},
    {0x253C, 0x254B, kUp | kDown | kLeft | kRight},
    {0x254C, 0x254D, kLeft | kRight},
    {0x254E, 0x254F, kUp | kDown},
    {0x2550, 0x2550, kLeft | kRight},
    {0x2551, 0x2551, kUp | kDown},
    {0x2552, 0x2554, kDown | kRight},
    {0x2555, 0x2557, kDown | kLeft},
    {0x2558, 0x255A, kUp | kRight},
    {0x255B, 0x255D, kUp | kLeft},
    {0x255E, 0x2560, kUp | kDown | kRight},
    {0x2561, 0x2563, kUp | kDown | kLeft},
    {0x2564, 0x2566, kDown | kLeft | kRight},
    {0x2567, 0x2569, kUp | kLeft | kRight},
    {0x256A, 0x256C, kUp | kDown | kLeft | kRight},
    {0x256D, 0x256D, kDown | kRight},
    {0x256E, 0x256E, kDown | kLeft},
    {0x256F, 0x256F, kUp | kLeft},
    {0x2570, 0x2570, kUp | kRight},
};

struct Form {
  char32_t c;
  NarrowGlyph glyph;
};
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
