/*
 * Turns a Calculation into its line-by-line file text and back. Writing emits the lines in the
 * order that the line-number helpers assume when reading, so the two sides must change together.
 * For reading, LineCollector cuts bytes arriving in pieces into lines, and ApplyCalculationLines
 * picks values out of them by line number. It stores numbers just as parsed; limiting them is a
 * separate step, ClampLoadedValues, to be run afterwards.
 */
#include "files/calc_file_format.h"

#include <algorithm>

#include "model/number_text.h"

namespace zelvora {
namespace {

constexpr std::string_view kLineEnd = "\r\n";

// Line numbers of the file, counted from 1.
constexpr std::size_t InputValueLine(int i) {
  return 2 + static_cast<std::size_t>(i);
}
constexpr std::size_t DetailLabelLine(int k) {
  return 26 + 2 * static_cast<std::size_t>(k);
}
constexpr std::size_t DetailValueLine(int k) {
  return 27 + 2 * static_cast<std::size_t>(k);
}

}  // namespace

std::string NumberLine(double v) {
  return NumberText(v) + " ";
}

std::string TitleFileLine(const std::string& title) {
  std::string line = title.substr(0, kTitleWidth);
  // Only pads, as the text is already cut: 10 bytes gain 55 blanks. The exact width matters,
  // because reading accepts a file by the length of this line.
  line.resize(kTitleWidth, ' ');
  return line;
}

std::string CalculationFileText(const Calculation& calc) {
  std::string text = TitleFileLine(calc.TitleLine);
  text += kLineEnd;
  for (int i = 0; i < kInputCount; ++i) {
    text += NumberLine(calc.InputItems[i].value);
    text += kLineEnd;
  }
  for (int k = 1; k <= kDetailCount; ++k) {
    text += calc.DetailItems[k].label;
    text += kLineEnd;
    text += NumberLine(calc.DetailItems[k].value);
    text += kLineEnd;
  }
  return text;
}

bool SameStoredContent(const Calculation& a, const Calculation& b) {
  if (a.TitleLine != b.TitleLine) return false;
  for (int i = 0; i < kInputCount; ++i) {
    if (a.InputItems[i].value != b.InputItems[i].value) return false;
  }
  for (int k = 1; k <= kDetailCount; ++k) {
    if (a.DetailItems[k].value != b.DetailItems[k].value ||
        a.DetailItems[k].label != b.DetailItems[k].label) {
      return false;
    }
  }
  return true;
}

bool LineCollector::Feed(std::string_view bytes) {
  // Taken a piece at a time: the bytes up to the next CR or LF join the current line at once.
  std::size_t pos = 0;
  while (pos < bytes.size()) {
    if (lines_.size() >= maxLines_) return false;
    const char c = bytes[pos];
    // The flag outlives the call, so a CR LF pair split between two calls still ends just one
    // line.
    if (c == '\n' && afterCr_) {
      afterCr_ = false;
      ++pos;
      continue;
    }
    afterCr_ = c == '\r';
    if (c == '\r' || c == '\n') {
      EndLine();
      ++pos;
      continue;
    }
    std::size_t end = pos;
    while (end < bytes.size() && bytes[end] != '\r' && bytes[end] != '\n') ++end;
    const std::size_t n = end - pos;
    // Set even when the text is already full, so that Finish knows a line is open.
    pending_ = true;
    if (current_.text.size() < kKeptLineBytes) {
      current_.text.append(bytes.substr(pos, std::min(n, kKeptLineBytes - current_.text.size())));
    }
    // Counts the dropped bytes too, so length may exceed the size of text.
    current_.length += n;
    pos = end;
  }
  return lines_.size() < maxLines_;
}

void LineCollector::EndLine() {
  lines_.push_back(std::move(current_));
  // Moving leaves the old length behind, so the next line needs a fresh object.
  current_ = FileLine{};
  pending_ = false;
}

std::vector<FileLine> LineCollector::Finish() {
  if (pending_ && lines_.size() < maxLines_) EndLine();
  // Hands the lines over, so call this once, after the last Feed.
  return std::move(lines_);
}

std::vector<FileLine> SplitFileLines(std::string_view bytes, std::size_t maxLines) {
  LineCollector collector(maxLines);
  collector.Feed(bytes);
  return collector.Finish();
}

FileCheck ApplyCalculationLines(std::span<const std::string_view> lines, Calculation& calc) {
  if (lines.empty()) return FileCheck::kEmpty;
  // A line numbered n (from 1) is available when the file holds at least n lines.
  const auto line = [&](std::size_t n) -> const std::string_view* {
    // n must be at least 1, or n - 1 would wrap around.
    return n <= lines.size() ? &lines[n - 1] : nullptr;
  };
  calc.TitleLine = lines[0];
  for (int i = 0; i < kInputCount; ++i) {
    if (const std::string_view* l = line(InputValueLine(i)))
      calc.InputItems[i].value = NumberValue(*l);
  }
  for (int k = 1; k <= kDetailCount; ++k) {
    DetailItem& item = calc.DetailItems[k];
    const std::string& standard = DefaultDetailLabel(k);
    const std::string_view* l = line(DetailLabelLine(k));
    item.label = l && l->size() == standard.size() ? *l : std::string_view(standard);
    item.value = 0;
    if (const std::string_view* v = line(DetailValueLine(k))) item.value = NumberValue(*v);
  }
  return lines[0].size() == static_cast<std::size_t>(kTitleWidth) ? FileCheck::kValid
                                                                  : FileCheck::kNotCalculationFile;
}

FileCheck ApplyCalculationLines(const std::vector<FileLine>& lines, Calculation& calc) {
  // A line cut at kKeptLineBytes is longer than any title or label: its text decides the same.
  std::vector<std::string_view> texts;
  texts.reserve(lines.size());
  // The views point into lines, which outlives the call; no text is copied here.
  for (const FileLine& l : lines) texts.push_back(l.text);
  return ApplyCalculationLines(texts, calc);
}

void ClampLoadedValues(Calculation& calc) {
  for (InputItem& item : calc.InputItems) item.value = ClampEntryValue(item.value);
  for (int k = 1; k <= kDetailCount; ++k) {
    calc.DetailItems[k].value = ClampEntryValue(calc.DetailItems[k].value);
  }
}

}  // namespace zelvora
