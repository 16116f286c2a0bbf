/*
 * Turns errno values and escaped C++ exceptions into PlatformFailure values that hold a number, a
 * place and a text. An errno is mapped to a failure number first, and the text is then looked up
 * from that number; an exception gets its number from its dynamic type. The functions share no
 * state and return the failure instead of throwing it, so raising it is left to the caller.
 */
#include "base/program_end.h"

#include <cerrno>
#include <new>
#include <stdexcept>

namespace zelvora {

namespace F = FailureNumber;

int FailureNumberForErrno(int err) {
  switch (err) {
    case ENOENT: return F::FileNotFound;
    case EACCES:
    case EPERM:
    case EROFS:
    case ETXTBSY: return F::PermissionDenied;
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return F::DiskFull;
    case EIO: return F::DeviceIoError;
    case ENAMETOOLONG:
    case EINVAL:
    case EILSEQ: return F::BadFileName;
    case EMFILE:
    case ENFILE: return F::TooManyFiles;
    case ENOTDIR:
    case ELOOP: return F::PathNotFound;
    case EISDIR: return F::PathFileAccessError;
    case ENOMEM: return F::OutOfMemory;
    // An errno with no case above, 0 included, still gets a number that FailureDescription has a
    // text for.
    default: return F::PathFileAccessError;
  }
}

std::string FailureDescription(int number) {
  switch (number) {
    case F::IllegalFunctionCall: return "Illegal function call";
    case F::Overflow: return "Overflow";
    case F::OutOfMemory: return "Out of memory";
    case F::SubscriptOutOfRange: return "Subscript out of range";
    case F::DivisionByZero: return "Division by zero";
    case F::OutOfStringSpace: return "Out of string space";
    case F::FileNotFound: return "File not found";
    case F::DeviceIoError: return "Device I/O error";
    case F::DiskFull: return "Disk full";
    case F::InputPastEndOfFile: return "Input past end of file";
    case F::BadFileName: return "Bad file name";
    case F::TooManyFiles: return "Too many files";
    case F::PermissionDenied: return "Permission denied";
    case F::DiskNotReady: return "Disk not ready";
    case F::PathFileAccessError: return "Path/File access error";
    case F::PathNotFound: return "Path not found";
    default: return "Unprintable error";
  }
}

PlatformFailure FailureWithNumber(int number, std::string where) {
  return PlatformFailure{number, std::move(where), FailureDescription(number)};
}

PlatformFailure FailureFromException(const std::exception& escaped) {
  int number = F::IllegalFunctionCall;
  // The pointer form of dynamic_cast gives null on a mismatch instead of throwing, and it also
  // matches classes derived from std::bad_alloc.
  if (dynamic_cast<const std::bad_alloc*>(&escaped) != nullptr) {
    number = F::OutOfMemory;
  } else if (dynamic_cast<const std::out_of_range*>(&escaped) != nullptr ||
             dynamic_cast<const std::length_error*>(&escaped) != nullptr) {
    number = F::SubscriptOutOfRange;
  }
  // The text of what() is copied into the string, so the failure can outlive the exception.
  return PlatformFailure{number, std::string("running (") + escaped.what() + ")",
                         FailureDescription(number)};
}

PlatformFailure FailureFromErrno(int err, std::string where) {
  // ENOSPC, for example, becomes 61 and then "Disk full".
  return FailureWithNumber(FailureNumberForErrno(err), std::move(where));
}

}  // namespace zelvora
