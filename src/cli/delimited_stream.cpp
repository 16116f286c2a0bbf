/*
 * Splits delimited text that arrives in pieces of any size into records and hands each to take_.
 * The whole parsing state lives in members, so a field, a doubled quote or a CR LF pair may be cut
 * between two calls of Feed. Finish must follow the last piece, or a last record without a line
 * end is lost.
 */
#include "cli/internal/delimited_stream.h"

namespace zelvora {

DelimitedStream::DelimitedStream(char separator, std::function<void(const StreamRecord&)> take)
    : separator_(separator), take_(std::move(take)) {
  record_.line = 1;
}

// The strings of earlier records are used again, with used_ telling how many belong to this one.
// field_ is set after the vector has grown, as growing may move the strings.
std::string& DelimitedStream::NewField() {
  if (used_ == record_.fields.size()) record_.fields.emplace_back();
  field_ = &record_.fields[used_++];
  field_->clear();
  fieldTooLong_ = false;
  return *field_;
}

// An empty line has no field and yields no record. The record is refilled afterwards, so take_
// must copy what it wants to keep.
void DelimitedStream::EndRecord(bool ended) {
  if (used_ > 0) {
    const std::size_t width = record_.fields.size();
    record_.fields.resize(used_);
    record_.ended = ended;
    record_.openQuote = quoted_ && !quoteClosed_;
    take_(record_);
    record_.fields.resize(width);
  }
  used_ = 0;
  field_ = nullptr;
  quoted_ = quoteClosed_ = afterQuote_ = false;
  recordBytes_ = 0;
  record_.problem.clear();
  // A quoted field can span lines, so a record bears the number of the line it starts on.
  record_.line = line_;
}

void DelimitedStream::Feed(std::string_view piece) {
  const auto problem = [&](std::string text) {
    if (record_.problem.empty()) record_.problem = std::move(text);
  };
  const auto append = [&](std::string_view bytes) {
    if (fieldTooLong_) return;
    if (field_->size() + bytes.size() > kMaxCellBytes) {
      fieldTooLong_ = true;
      problem("Zelle " + std::to_string(used_) + " ist länger als 64 KiB");
      return;
    }
    field_->append(bytes);
  };
  // The bytes from i on up to the first of the given ones, or the end of the piece.
  const auto runFrom = [&](std::size_t i, std::string_view stops) {
    std::size_t end = i;
    while (end < piece.size() && stops.find(piece[end]) == std::string_view::npos) ++end;
    return end;
  };
  const std::string unquotedStops{separator_, '"', '\r', '\n'};
  for (std::size_t i = 0; i < piece.size() && !stopped_; ++i) {
    const char c = piece[i];
    // Must be read before afterCr_ is overwritten. CR LF counts as one line end, though in quotes
    // both bytes are kept.
    const bool lfAfterCr = afterCr_ && c == '\n';
    afterCr_ = c == '\r';
    if (++recordBytes_ > kMaxRecordBytes) {
      record_.problem = "die Zeile ist länger als 1 MiB; der Rest der Tabelle wird nicht gelesen";
      if (used_ == 0) NewField();
      stopped_ = true;
      EndRecord(false);
      return;
    }
    if (quoted_) {
      // The byte after a quote decides what it was: a second quote stands for one quote character,
      // anything else ends the quoted part.
      if (quoteClosed_) {
        quoteClosed_ = false;
        if (c == '"') {
          append("\"");
          continue;
        }
        quoted_ = false;
        afterQuote_ = true;  // c is read below as the byte after the field
      } else if (c == '"') {
        quoteClosed_ = true;
        continue;
      } else {
        if (c == '\r' || (c == '\n' && !lfAfterCr)) ++line_;
        if (c == '\r' || c == '\n') {
          append(std::string_view(&piece[i], 1));
          continue;
        }
        const std::size_t end = runFrom(i, "\"\r\n");
        append(piece.substr(i, end - i));
        // The loop has counted the first byte already: a run of 5 adds 4.
        recordBytes_ += end - i - 1;
        i = end - 1;
        continue;
      }
    }
    if (c == '\r' || c == '\n') {
      if (lfAfterCr) continue;
      ++line_;
      EndRecord(true);
      continue;
    }
    if (afterQuote_) {
      afterQuote_ = false;
      if (c == separator_) {
        NewField();
        continue;
      }
      // The text is still added to the field: "ab"c reads as abc, with the problem noted.
      problem("nach dem schließenden Anführungszeichen von Zelle " + std::to_string(used_) +
              " folgt noch Text");
    } else if (c == separator_) {
      // A separator at the start of a record has an empty field before it, so ;a gives two fields.
      if (field_ == nullptr) NewField();
      NewField();
      continue;
    } else if (c == '"' && (field_ == nullptr || field_->empty())) {
      if (field_ == nullptr) NewField();
      quoted_ = true;
      continue;
    }
    if (field_ == nullptr) NewField();
    // The search starts after c, because c may itself be a quote inside an unquoted field, which
    // is kept as text.
    const std::size_t end = runFrom(i + 1, unquotedStops);
    append(piece.substr(i, end - i));
    recordBytes_ += end - i - 1;
    i = end - 1;
  }
}

void DelimitedStream::Finish() {
  if (stopped_) return;
  EndRecord(false);
}

}  // namespace zelvora
