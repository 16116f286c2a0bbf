// The two ways a run ends early: ProgramEnded (the program's own end, with its exit status) and
// PlatformFailure (a file or device failure, reported by the fatal error handler).
#pragma once

#include <string>

namespace zelvora {

struct ProgramEnded {
  int status = 0;
};

// A failure of the platform, with the failure number of its kind (53 file not found, 57 device
// I/O error, 61 disk full, 62 reading past the end of a file, 64 bad file name, 67 too many files,
// 70 permission denied, 76 path not found, …) and where it happened, for the final report.
struct PlatformFailure {
  int number = 0;
  std::string where;
  std::string description;
};

// The failure number for an errno value.
int FailureNumberForErrno(int err);

// A PlatformFailure for errno err, which happened at where (for example "creating TOMPRENA.DRK").
PlatformFailure FailureFromErrno(int err, std::string where);

// The English description of a failure number ("Permission denied", "Disk full", …).
std::string FailureDescription(int number);

}  // namespace zelvora
