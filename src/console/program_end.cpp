/*
 * Turns an errno value into a PlatformFailure in two steps: FailureNumberForErrno folds many errno
 * values into a few failure numbers, and FailureDescription gives the fixed English text for a
 * number. FailureFromErrno chains the two, so the text depends on the number alone and the errno
 * itself is not kept.
 */
#include "console/program_end.h"

#include <cerrno>

namespace zelvora {

int FailureNumberForErrno(int err) {
  switch (err) {
    case ENOENT: return 53;
    case EACCES:
    case EPERM:
    case EROFS:
    case ETXTBSY: return 70;
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return 61;
    case EIO: return 57;
    case ENAMETOOLONG:
    case EINVAL:
    case EILSEQ: return 64;
    case EMFILE:
    case ENFILE: return 67;
    case ENOTDIR:
    case ELOOP: return 76;
    case EISDIR: return 75;
    case ENOMEM: return 7;
    // An errno not listed gets the same number as EISDIR, so each result has its own text in
    // FailureDescription.
    default: return 75;
  }
}

std::string FailureDescription(int number) {
  switch (number) {
    case 5: return "Illegal function call";
    case 6: return "Overflow";
    case 7: return "Out of memory";
    case 9: return "Subscript out of range";
    case 11: return "Division by zero";
    case 14: return "Out of string space";
    case 53: return "File not found";
    case 57: return "Device I/O error";
    case 61: return "Disk full";
    case 62: return "Input past end of file";
    case 64: return "Bad file name";
    case 67: return "Too many files";
    case 70: return "Permission denied";
    case 71: return "Disk not ready";
    case 75: return "Path/File access error";
    case 76: return "Path not found";
    default: return "Unprintable error";
  }
}

PlatformFailure FailureFromErrno(int err, std::string where) {
  const int number = FailureNumberForErrno(err);
  return PlatformFailure{number, std::move(where), FailureDescription(number)};
}

}  // namespace zelvora
