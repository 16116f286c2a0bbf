/*
 * Decides whether a file is plain text by reading it batch by batch and translating each batch
 * through a 256-byte table. The table reduces the content to zeros, line-end bytes and a mark for
 * original zero bytes, so two searches settle each batch. BASASCFILE checks its arguments and
 * reserves its memory before opening the file, and the first batch that fails a search decides the
 * result.
 */
#include "util/text_file_check.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <new>

#include "base/file_check_result.h"
#include "base/program_end.h"
#include "files/file_check.h"
#include "util/routine_end.h"

namespace zelvora {
namespace {

constexpr long kBatchUnit = 1024;
constexpr long kLargestBatch = 31744;
constexpr char kZeroMark = 1;

// An open file that closes itself.
class ReadFile {
 public:
  ReadFile(const std::filesystem::path& path, std::string where) : where_(std::move(where)) {
    fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    // A throw here skips the destructor, so close never sees a failed descriptor.
    if (fd_ < 0) throw FailureFromErrno(errno, "opening " + where_);
  }
  ~ReadFile() { ::close(fd_); }
  // A copy would close the same descriptor twice.
  ReadFile(const ReadFile&) = delete;
  ReadFile& operator=(const ReadFile&) = delete;

  long Length() const {
    struct stat st {};
    if (::fstat(fd_, &st) != 0) throw FailureFromErrno(errno, "reading " + where_);
    return static_cast<long>(st.st_size);
  }

  // Reads exactly buffer.size() bytes; a file that ends sooner is a read past its end.
  void ReadInto(std::string& buffer) {
    std::size_t done = 0;
    while (done < buffer.size()) {
      const ssize_t got = ::read(fd_, buffer.data() + done, buffer.size() - done);
      // A signal interrupted the read before any byte arrived, so it is simply repeated.
      if (got < 0 && errno == EINTR) continue;
      if (got < 0) throw FailureFromErrno(errno, "reading " + where_);
      if (got == 0) throw FailureWithNumber(FailureNumber::InputPastEndOfFile, "reading " + where_);
      done += static_cast<std::size_t>(got);
    }
  }

 private:
  int fd_ = -1;
  std::string where_;
};

// Rounds down to a multiple of 1024, towards minus infinity for negative values too.
long RoundDownToUnit(long b) {
  long q = b / kBatchUnit;
  // Division truncates towards zero, so -1 gives q = 0 and needs this step to reach -1024.
  if (b % kBatchUnit != 0 && b < 0) --q;
  return q * kBatchUnit;
}

}  // namespace

std::string TextFileTable() {
  std::string table(256, '\0');
  table[0] = kZeroMark;
  table['\n'] = '\n';
  table['\r'] = '\r';
  return table;
}

int AS7STRXLAT(std::string& text, std::string_view table) {
  if (text.empty()) return 1;
  if (table.size() != 256) return 2;
  // Without the cast, bytes above 127 would give a negative index where char is signed.
  for (char& b : text) b = table[static_cast<unsigned char>(b)];
  return -1;
}

int BASASCFILE(Console& con, const std::filesystem::path& dir, std::string_view name, long& batch) {
  batch = RoundDownToUnit(batch);
  // The rounded value is tested: 1023 has become 0 and is refused, 32767 has become 31744 and
  // passes.
  if (batch < kBatchUnit || batch > kLargestBatch) EndWithMessage(con, "Batch-Wert illegal!");
  if (name.empty() || BASFILETEST(dir, name) != FileTestResult::Usable) return 1;

  std::string table;
  const std::string lineEnd = "\r\n";
  std::string chunk;
  try {
    table = TextFileTable();
    // Reserving a whole batch now keeps the later resize calls from allocating outside this try.
    chunk.reserve(static_cast<std::size_t>(batch));
  } catch (const std::bad_alloc&) {
    EndWithMessage(con, kNoMemoryMessage);
  }

  const std::string shown(name);
  ReadFile file(dir / std::filesystem::path(shown), shown);
  long rest = file.Length();
  if (rest < 2) return 2;
  for (;;) {
    if (rest <= 0) return -1;
    // A remainder of exactly one batch counts as the last: 2048 bytes at 1024 give one full batch,
    // then a last one.
    const bool fullBatch = batch < rest;
    chunk.resize(static_cast<std::size_t>(fullBatch ? batch : rest));
    file.ReadInto(chunk);
    if (AS7STRXLAT(chunk, table) != -1) EndWithMessage(con, "BASASCFILE-AS7STRXLAT-Fehler!");
    if (chunk.find(kZeroMark) != std::string::npos) return 3;
    if (chunk.find(lineEnd) == std::string::npos) return fullBatch ? 4 : -1;
    rest -= static_cast<long>(chunk.size());
  }
}

}  // namespace zelvora
