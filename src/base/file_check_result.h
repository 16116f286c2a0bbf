// The results of BASFILETEST, the question asked of the file system before a file is read.
#pragma once

namespace zelvora::FileTestResult {

constexpr int Usable = -1;    // an ordinary file that may be written
constexpr int ReadOnly = 1;   // the user may not write it, or no write bit is set
constexpr int Hidden = 2;     // a name starting with ".", or neither a file nor a directory
constexpr int Directory = 3;  // a directory
constexpr int NoStatus = 4;   // the file cannot be stat-ed
constexpr int BadName = 99;   // an empty name or one of 128 characters or more

}  // namespace zelvora::FileTestResult
