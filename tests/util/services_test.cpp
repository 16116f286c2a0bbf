/*
 * Checks the program's directory, printer, drive, keyboard, pixel and machine services, mostly by
 * the number each returns. The printer and drive tests pass a temporary directory as the device
 * folder, so ordinary files, pipes and directories named lp0 or fd0 play the hardware. Tests that
 * need keys or pixels use a VirtualConsole, whose count of keys left shows how much a call has
 * read. In the directory, printer and drive tests -1 is the good answer and 99 rejects an argument
 * before the device or name matters.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/sysinfo.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "console/virtual_console.h"
#include "support/temp_dir.h"
#include "util/devices.h"
#include "util/machine.h"

namespace zelvora {
namespace {

namespace fs = std::filesystem;

using testing::WriteFile;

// Binary mode keeps CR LF and form feed as they are, so the comparison is byte for byte. A file
// that cannot be opened reads as an empty string, just like an empty file.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream all;
  all << in.rdbuf();
  return all.str();
}

TEST(ASMDIRTEST, TellsDirectoriesFromOtherNames) {
  testing::TempDir dir;
  fs::create_directory(dir.path() / "FOLDER");
  WriteFile(dir.path() / "FILE.TXT", "x");
  struct Case {
    std::string name;
    int expected;
  };
  // The longest accepted name has 63 characters: 63 are looked up and not found (4), 64 are
  // refused (99). The explicit length 7 keeps the zero byte inside the string; without it the
  // literal would end at FOL.
  const Case cases[] = {
      {"FOLDER", -1},
      {"FOLDER/", -1},
      {".", -1},
      {"FILE.TXT", 5},
      {"MISSING", 4},
      {"FILE.TXT/INNER", 4},
      {"", 99},
      {std::string(64, 'D'), 99},
      {std::string(63, 'D'), 4},
      {std::string("FOL\0DER", 7), 4},
      {dir.path().string(), -1},
  };
  for (const Case& c : cases) EXPECT_EQ(ASMDIRTEST(dir.path(), c.name), c.expected) << c.name;
}

TEST(ASMPRNSTATUS, MapsPrinterNumbersOntoDevices) {
  testing::TempDir devices;
  // No printer devices at all: no printer is selected.
  EXPECT_EQ(ASMPRNSTATUS(1, devices.path()), 4);
  WriteFile(devices.path() / "lp0", "");
  WriteFile(devices.path() / "usb" / "lp1", "");
  WriteFile(devices.path() / "usb" / "lp0", "");
  // Printer n is lp(n-1). lp0 exists in both places and the one directly in the folder wins; lp1
  // exists only under usb, so number 2 is found there.
  EXPECT_EQ(PrinterDevice(1, devices.path()), devices.path() / "lp0");
  EXPECT_EQ(PrinterDevice(2, devices.path()), devices.path() / "usb" / "lp1");
  EXPECT_EQ(PrinterDevice(3, devices.path()), fs::path());
  EXPECT_EQ(ASMPRNSTATUS(1, devices.path()), -1);
  EXPECT_EQ(ASMPRNSTATUS(2, devices.path()), -1);
  EXPECT_EQ(ASMPRNSTATUS(3, devices.path()), 4);
  for (int bad : {0, 4, -1}) EXPECT_EQ(ASMPRNSTATUS(bad, devices.path()), 99) << bad;
  // A pipe that nobody reads has no printer behind it.
  ASSERT_EQ(::mkfifo((devices.path() / "lp2").c_str(), 0600), 0);
  EXPECT_EQ(ASMPRNSTATUS(3, devices.path()), 4);
  // A device that cannot be written.
  ASSERT_EQ(::unlink((devices.path() / "lp2").c_str()), 0);
  // A directory cannot be opened for writing even by root, whereas a file without write permission
  // would still open for root.
  fs::create_directory(devices.path() / "lp2");
  EXPECT_EQ(ASMPRNSTATUS(3, devices.path()), 3);
}

TEST(ASMPRNTEXT, SendsTheTextToThePrinter) {
  testing::TempDir devices;
  WriteFile(devices.path() / "lp0", "");
  VirtualConsole con;
  con.Keys({kEsc});
  EXPECT_EQ(ASMPRNTEXT(con, 1, "Seite 1\r\n\x0C", devices.path()), -1);
  EXPECT_EQ(ASMPRNTEXT(con, 1, "Seite 2\r\n", devices.path()), -1);
  // Both texts are there, so the second call added to the output instead of replacing it.
  EXPECT_EQ(ReadFile(devices.path() / "lp0"), "Seite 1\r\n\x0CSeite 2\r\n");
  // A ready printer leaves the keyboard alone.
  EXPECT_EQ(con.KeysLeft(), 1u);

  // Empty text gives 0 only for a valid number: with printer 4 the number is checked first and 99
  // comes back.
  EXPECT_EQ(ASMPRNTEXT(con, 1, "", devices.path()), 0);
  EXPECT_EQ(ASMPRNTEXT(con, 4, "", devices.path()), 99);
  EXPECT_EQ(ASMPRNTEXT(con, 0, "x", devices.path()), 99);
  EXPECT_EQ(ReadFile(devices.path() / "lp0"), "Seite 1\r\n\x0CSeite 2\r\n");
}

// A printer that is a pipe whose reader goes away: the output stops with an I/O error (3), and
// the process lives on (without the guard SIGPIPE would end it). Run in a child process, whose
// end tells which happened.
TEST(ASMPRNTEXT, APipeWhoseReaderGoesAwayIsAFailureNotTheEnd) {
  testing::TempDir devices;
  const std::filesystem::path pipe = devices.path() / "lp0";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  // The child leaves through _exit, so its copies of the test's objects are not destroyed and it
  // does not go on to run further tests.
  const pid_t child = ::fork();
  if (child == 0) {
    ::signal(SIGPIPE, SIG_DFL);
    // O_NONBLOCK lets the reading end open before there is a writer; a plain open would block here
    // for good, as the writer comes later in this same thread.
    const int reader = ::open(pipe.c_str(), O_RDONLY | O_NONBLOCK);
    // The reader goes away once the text has started to arrive (or after a second at most).
    std::thread closer([reader] {
      pollfd wait{reader, POLLIN, 0};
      ::poll(&wait, 1, 1000);
      ::close(reader);
    });
    VirtualConsole con;
    // The reader never takes a byte, and 200000 bytes exceed a Linux pipe's default 65536, so the
    // text cannot be fully written before the reader closes.
    const int result = ASMPRNTEXT(con, 1, std::string(200000, 'x'), devices.path());
    closer.join();
    ::_exit(result);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 3);
}

TEST(ASMPRNTEXT, EscStopsTheWaitForAPrinter) {
  testing::TempDir devices;
  VirtualConsole con;
  // While it waits, other keys are read and dropped; Esc stops.
  con.Wait(1).Keys({KeyString::Char('x'), kF1, kEsc, KeyString::Char('y')});
  EXPECT_EQ(ASMPRNTEXT(con, 2, "Text", devices.path()), 1);
  // Of the four keys x, F1 and Esc are used up, so only y remains.
  EXPECT_EQ(con.KeysLeft(), 1u);
}

TEST(ASMDRIVETEST, ReadsTheFirstSectorOfTheDrive) {
  testing::TempDir devices;
  EXPECT_EQ(ASMDRIVETEST(1, devices.path()), 128);
  WriteFile(devices.path() / "fd0", std::string(1440, '\xF6'));
  EXPECT_EQ(ASMDRIVETEST(1, devices.path()), -1);
  WriteFile(devices.path() / "fd1", "");
  EXPECT_EQ(ASMDRIVETEST(2, devices.path()), 128);
  fs::remove(devices.path() / "fd1");
  fs::create_directory(devices.path() / "fd1");
  // A directory can be opened for reading but not read, so like the empty file above it shows that
  // a successful open is not enough.
  EXPECT_EQ(ASMDRIVETEST(2, devices.path()), 128);
  for (int bad : {0, 3, -1}) EXPECT_EQ(ASMDRIVETEST(bad, devices.path()), 99) << bad;
}

TEST(ASMPUTKEY, PutsTheKeyIntoTheConsolesQueue) {
  VirtualConsole con;
  con.Keys({kEnter});
  // The low byte is the character, here 0x61 for a. When it is 0, the high byte names a special
  // key: 0x3B is F1, 0x48 is the up arrow.
  EXPECT_EQ(ASMPUTKEY(con, 0x1E61), -1);
  EXPECT_EQ(con.ReadKey(), KeyString::Char('a'));
  EXPECT_EQ(ASMPUTKEY(con, 0x3B00), -1);
  EXPECT_EQ(con.ReadKey(), kF1);
  EXPECT_EQ(ASMPUTKEY(con, 0x4800), -1);
  EXPECT_EQ(ASMPUTKEY(con, 0x0081), -1);
  // First in, first out, ahead of the keys still to be typed.
  EXPECT_EQ(con.ReadKey(), kUp);
  EXPECT_EQ(con.ReadKey(), KeyString::Char(0x81));
  EXPECT_EQ(con.ReadKey(), kEnter);
  // The queue holds 16 keys.
  for (int k = 0; k < 16; ++k) EXPECT_EQ(ASMPUTKEY(con, 'a' + k), -1) << k;
  // The earlier keys have all been read, so the loop fills the queue exactly; the 17th key is
  // refused with 1 and the count stays at 16.
  EXPECT_EQ(ASMPUTKEY(con, 'z'), 1);
  EXPECT_EQ(con.KeysLeft(), 16u);
}

TEST(ASMREADDOT, ReadsThePixelOfTheGraphicsPage) {
  VirtualConsole con;
  con.Graphics().SetPixel(10, 20, 12);
  con.Graphics().SetPixel(639, 479, 15);
  EXPECT_EQ(ASMREADDOT(con, 10, 20), 12);
  // Swapped coordinates hit an unset pixel, so a mix-up of x and y would show.
  EXPECT_EQ(ASMREADDOT(con, 20, 10), 0);
  EXPECT_EQ(ASMREADDOT(con, 639, 479), 15);
  // Outside 0 to 639 and 0 to 479 the answer is 0, which a caller cannot tell from a pixel of
  // colour 0.
  EXPECT_EQ(ASMREADDOT(con, 640, 479), 0);
  EXPECT_EQ(ASMREADDOT(con, -1, 0), 0);
}

TEST(BASPROGDIR, IsTheFolderOfTheRunningProgramWithItsCaseKept) {
  const std::string dir = BASPROGDIR();
  ASSERT_FALSE(dir.empty());
  EXPECT_EQ(dir.back(), '/');
  // canonical resolves symbolic links and gives no trailing slash, hence the one added here.
  EXPECT_EQ(dir, fs::canonical(UTIL_TESTS_BINARY_DIR).string() + "/");
  EXPECT_TRUE(fs::is_regular_file(dir + program_invocation_short_name));
}

TEST(MachineServices, AnswerForTheRunningProcess) {
  EXPECT_EQ(ASMPSPSEG(), static_cast<long>(::getpid()));
  int flag = 0;
  EXPECT_EQ(ASMCPUTYPE(flag), 386);
  EXPECT_EQ(flag, 1);
  EXPECT_EQ(ProcessorType(), 386);
  EXPECT_EQ(ASMTASKSWITCH(), 0);
  EXPECT_EQ(ASMXMSPRESENT(), -1);
  EXPECT_EQ(ASMSHAREPRESENT(), -1);

  // Starts at -1 so that a call that leaves it untouched fails the check for more than 0.
  long total = -1;
  ASMXMSFREE(total);
  struct sysinfo info {};
  ASSERT_EQ(::sysinfo(&info), 0);
  // totalram counts units of mem_unit bytes. With a unit of 1, 8589934592 becomes 8388608 KB;
  // dividing first keeps the product small.
  const long memoryKb = static_cast<long>(info.totalram / 1024 * info.mem_unit);
  EXPECT_GT(total, 0);
  EXPECT_LE(total, memoryKb);
}

}  // namespace
}  // namespace zelvora
