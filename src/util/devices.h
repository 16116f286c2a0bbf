// The printer, floppy drive and directory services, mapped onto Linux devices and files.
//
// Printer n (1 to 3) is the parallel printer device lp(n - 1) or, when there is none, the USB
// printer device usb/lp(n - 1) under the device folder (/dev unless a caller names another):
//   - ASMPRNSTATUS opens the device for writing without waiting. A device that is missing or has
//     no port behind it is not selected (4); one that is busy (opened elsewhere) is busy (7); one
//     out of paper (5); any other refusal to accept writing is an I/O error (3). An open printer
//     port is then asked for its status lines (LPGETSTATUS) and tested in this order: not
//     selected 4, out of paper 5, I/O error 3, busy 7 (parallel ports only: a USB printer
//     reports no busy line), else ready -1. A device that accepts writing but has no status lines
//     (a spooler pipe, a file) is ready.
//   - ASMPRNTEXT sends the text byte by byte; before each byte it waits until the printer is
//     ready and accepts the byte, polling the keyboard meanwhile: Esc stops the output (1), other
//     keys are read and dropped. A printer that is a pipe whose reader has gone stops the output
//     with an I/O error (3); the process is not ended by SIGPIPE.
// Floppy drive n (1 = A, 2 = B) is the device fd(n - 1). ASMDRIVETEST reads its first sector: a
// disk that answers with data gives -1; no device, no medium or no answer gives 128 (not ready);
// an unknown medium type 12; a read error 16 (CRC error).
#pragma once

#include <filesystem>
#include <string_view>

#include "console/console.h"

namespace zelvora {

inline const std::filesystem::path kDeviceFolder = "/dev";

// -1 a directory; 5 exists but is no directory; 4 not found (or not reachable); 99 an empty name
// or one of 64 characters or more. The name is taken relative to dir.
int ASMDIRTEST(const std::filesystem::path& dir, std::string_view name);

// The device of printer n (1 to 3) under devices: lp(n - 1), else usb/lp(n - 1); empty when
// neither exists or n is out of range.
std::filesystem::path PrinterDevice(int printer, const std::filesystem::path& devices);

// -1 ready; 3 I/O error; 4 not selected; 5 out of paper; 7 busy; 99 a printer number other than
// 1 to 3.
int ASMPRNSTATUS(int printer, const std::filesystem::path& devices = kDeviceFolder);

// -1 all bytes sent; 0 empty text; 1 stopped with Esc; 3 the printer pipe was closed by its
// reader; 99 a printer number other than 1 to 3.
int ASMPRNTEXT(Console& con, int printer, std::string_view text,
               const std::filesystem::path& devices = kDeviceFolder);

// -1 a disk is present and answers; otherwise a status code (128 not ready, 12 media type not
// found, 16 CRC error); 99 a drive number other than 1 and 2.
int ASMDRIVETEST(int drive, const std::filesystem::path& devices = kDeviceFolder);

}  // namespace zelvora
