// The ways a run ends early, all derived from RunInterrupted: ProgramEnded (the program's own end,
// with its exit status) and PlatformFailure (a file or device failure, reported by the fatal error
// handler). Failure numbers have names in FailureNumber.
#pragma once

#include <exception>
#include <string>

namespace zelvora {

// The failure numbers the program reports.
namespace FailureNumber {
constexpr int IllegalFunctionCall = 5;
constexpr int Overflow = 6;
constexpr int OutOfMemory = 7;
constexpr int SubscriptOutOfRange = 9;
constexpr int DivisionByZero = 11;
constexpr int OutOfStringSpace = 14;
constexpr int FileNotFound = 53;
constexpr int DeviceIoError = 57;
constexpr int DiskFull = 61;
constexpr int InputPastEndOfFile = 62;
constexpr int BadFileName = 64;
constexpr int TooManyFiles = 67;
constexpr int PermissionDenied = 70;
constexpr int DiskNotReady = 71;
constexpr int PathFileAccessError = 75;
constexpr int PathNotFound = 76;
}  // namespace FailureNumber

// Every failure number above, for the checks that each one is explained.
inline constexpr int kFailureNumbers[] = {
    FailureNumber::IllegalFunctionCall,
    FailureNumber::Overflow,
    FailureNumber::OutOfMemory,
    FailureNumber::SubscriptOutOfRange,
    FailureNumber::DivisionByZero,
    FailureNumber::OutOfStringSpace,
    FailureNumber::FileNotFound,
    FailureNumber::DeviceIoError,
    FailureNumber::DiskFull,
    FailureNumber::InputPastEndOfFile,
    FailureNumber::BadFileName,
    FailureNumber::TooManyFiles,
    FailureNumber::PermissionDenied,
    FailureNumber::DiskNotReady,
    FailureNumber::PathFileAccessError,
    FailureNumber::PathNotFound,
};

// The common base of everything that ends a run before its normal end.
struct RunInterrupted {};

struct ProgramEnded : RunInterrupted {
  ProgramEnded(int exitStatus = 0) : status(exitStatus) {}
  int status = 0;
};

// A failure of the platform, with the failure number of its kind and where it happened, for the
// final report.
struct PlatformFailure : RunInterrupted {
  PlatformFailure() = default;
  PlatformFailure(int failureNumber, std::string at, std::string text = {})
      : number(failureNumber), where(std::move(at)), description(std::move(text)) {}
  int number = 0;
  std::string where;
  std::string description;
};

// The failure number for an errno value.
int FailureNumberForErrno(int err);

// A PlatformFailure for errno err, which happened at where (for example "creating TOMPRENA.DRK").
PlatformFailure FailureFromErrno(int err, std::string where);

// A PlatformFailure with the given number and its description, which happened at where.
PlatformFailure FailureWithNumber(int number, std::string where);

// A PlatformFailure for a std::exception that escaped: out of memory for std::bad_alloc, a
// subscript out of range for std::out_of_range and std::length_error, otherwise an illegal
// function call; where names the exception's own text.
PlatformFailure FailureFromException(const std::exception& escaped);

// The English description of a failure number ("Permission denied", "Disk full", …).
std::string FailureDescription(int number);

}  // namespace zelvora
