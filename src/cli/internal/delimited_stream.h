// Records of a text table read as a stream, a piece at a time, in bounded memory: fields split by
// a separator, a field that begins with a quote read up to its closing quote (a quote inside
// doubled), records ending with CR LF, LF or CR. A field over kMaxCellBytes or a record over
// kMaxRecordBytes is not kept: the record is handed over at once with the reason, and after a
// record over kMaxRecordBytes nothing more is read.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace zelvora {

constexpr std::size_t kMaxCellBytes = 64 * 1024;
constexpr std::size_t kMaxRecordBytes = 1024 * 1024;

struct StreamRecord {
  std::size_t line = 0;  // the line on which the record begins, from 1
  std::vector<std::string> fields;
  bool ended = false;      // a line end closed it (not the end of the text)
  bool openQuote = false;  // the text ended inside a quoted field
  std::string problem;     // why the record cannot be read as it stands (German), or ""
};

class DelimitedStream {
 public:
  // take gets each record in turn; the record is reused for the next one, so that a table of
  // many rows costs no allocation per field. Empty lines are no records.
  DelimitedStream(char separator, std::function<void(const StreamRecord&)> take);
  void Feed(std::string_view piece);
  // The end of the text: hands over the last record when it has no line end.
  void Finish();
  // A record was longer than kMaxRecordBytes: the rest of the text is not read.
  bool Stopped() const { return stopped_; }

 private:
  void EndRecord(bool ended);
  std::string& NewField();

  char separator_;
  std::function<void(const StreamRecord&)> take_;
  StreamRecord record_;
  std::size_t used_ = 0;          // record_.fields[0, used_) belong to the record being read
  std::string* field_ = nullptr;  // the field being read, or none yet in this record
  std::size_t line_ = 1;
  std::size_t recordBytes_ = 0;
  bool quoted_ = false;        // inside a quoted field
  bool quoteClosed_ = false;   // the quote just read may close the field or begin a doubled one
  bool afterQuote_ = false;    // the field's closing quote was read; its end must follow
  bool afterCr_ = false;       // the last byte was a CR, so that an LF after it ends nothing
  bool fieldTooLong_ = false;  // the field being read is over kMaxCellBytes
  bool stopped_ = false;
};

}  // namespace zelvora
