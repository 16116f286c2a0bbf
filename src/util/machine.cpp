/*
 * Answers each service from one of three places: the console passed in, the Linux process and
 * kernel (getpid, /proc, sysinfo), or a fixed value. The calls are independent of one another,
 * except that ProcessorType returns what ASMCPUTYPE last stored in recordedProcessorType.
 */
#include "util/machine.h"

#include <sys/sysinfo.h>
#include <unistd.h>

#include <climits>
#include <fstream>
#include <sstream>

namespace zelvora {
namespace {

constexpr int k386 = 386;

// The processor type recorded by ASMCPUTYPE.
int recordedProcessorType = 0;

// The available memory in KB from /proc/meminfo, or -1 when it does not say.
long MemAvailableFromProc() {
  std::ifstream in("/proc/meminfo");
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    std::string name;
    long kb = 0;
    // Lines whose second field is no number fail the extraction and are passed over.
    if (fields >> name >> kb && name == "MemAvailable:") return kb;
  }
  return -1;
}

}  // namespace

int ASMPUTKEY(Console& con, int keyWord) {
  const auto character = static_cast<unsigned char>(keyWord & 0xFF);
  const auto scan = static_cast<unsigned char>((keyWord >> 8) & 0xFF);
  // 0x3B00 becomes Extended(0x3B), while 0x1E61 becomes Char(0x61) and its scan code is dropped.
  const KeyString key = character == 0 ? KeyString::Extended(scan) : KeyString::Char(character);
  return con.PushKey(key) ? -1 : 1;
}

int ASMREADDOT(const Console& con, long column, long row) {
  return con.Graphics().Pixel(column, row);
}

long ASMPSPSEG() {
  return static_cast<long>(::getpid());
}

std::string BASPROGDIR() {
  std::string path(PATH_MAX, '\0');
  const ssize_t got = ::readlink("/proc/self/exe", path.data(), path.size());
  if (got <= 0) return {};
  // readlink writes no terminating zero, so its return value alone sets the length.
  path.resize(static_cast<std::size_t>(got));
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return path;
  path.resize(slash + 1);
  return path;
}

int ASMCPUTYPE(int& flag) {
  recordedProcessorType = k386;
  flag = 1;
  return recordedProcessorType;
}

int ProcessorType() {
  return recordedProcessorType;
}

int ASMTASKSWITCH() {
  return 0;
}

int ASMXMSPRESENT() {
  return -1;
}

void ASMXMSFREE(long& total) {
  long kb = MemAvailableFromProc();
  if (kb < 0) {
    struct sysinfo info {};
    // Dividing before multiplying keeps the product small; a failed call gives 0.
    kb = ::sysinfo(&info) == 0 ? static_cast<long>(info.freeram / 1024 * info.mem_unit) : 0;
  }
  total = kb;
}

int ASMSHAREPRESENT() {
  return -1;
}

}  // namespace zelvora
