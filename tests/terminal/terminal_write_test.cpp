// Writing straight to the terminal: the terminal receives exactly what the kernel's output
// processing would have made of the bytes, and the terminal's mode is as it was afterwards.
#include "terminal/terminal_write.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <string>
#include <thread>

namespace zelvora {
namespace {

// A pseudo-terminal whose program side translates line feeds into CR LF, as a terminal does
// by default.
class TranslatingPty : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(::openpty(&master_, &slave_, nullptr, nullptr, nullptr), 0);
    termios mode{};
    ASSERT_EQ(::tcgetattr(slave_, &mode), 0);
    mode.c_oflag |= OPOST | ONLCR;
    ASSERT_EQ(::tcsetattr(slave_, TCSANOW, &mode), 0);
  }
  void TearDown() override {
    ::close(master_);
    ::close(slave_);
  }

  // What arrives at the terminal when bytes are written, read while they are written (a long
  // write would otherwise fill the terminal's buffer).
  std::string Arrives(const std::string& bytes) {
    std::string got;
    std::thread reader([&] {
      char buffer[4096];
      pollfd p{master_, POLLIN, 0};
      while (::poll(&p, 1, 300) > 0) {
        const ssize_t n = ::read(master_, buffer, sizeof buffer);
        if (n <= 0) break;
        got.append(buffer, static_cast<std::size_t>(n));
      }
    });
    WriteToTerminal(slave_, bytes);
    reader.join();
    return got;
  }

  tcflag_t OutputFlags() const {
    termios mode{};
    ::tcgetattr(slave_, &mode);
    return mode.c_oflag;
  }

  int master_ = -1, slave_ = -1;
};

TEST_F(TranslatingPty, BytesArriveAsTheTerminalsProcessingMakesThemAndItsModeStays) {
  const tcflag_t before = OutputFlags();
  struct Case {
    const char* what;
    std::string written, arrives;
  };
  const std::string graph(9000, 'x');
  const std::string lines = std::string(3000, 'y') + "\n" + std::string(3000, 'z');
  const Case cases[] = {
      {"a long piece without line feeds", graph, graph},
      {"a long piece with a line feed", lines,
       std::string(3000, 'y') + "\r\n" + std::string(3000, 'z')},
      {"a short piece with a line feed", "a\nb", "a\r\nb"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Arrives(c.written), c.arrives) << c.what;
    EXPECT_EQ(OutputFlags(), before) << c.what;
  }
}

}  // namespace
}  // namespace zelvora
