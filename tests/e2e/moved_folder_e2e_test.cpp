// The working folder renamed or moved while the program runs: the save (F5), the report files
// (F8) and the emergency copy of a hang-up all go into the folder where it is now.
#include <gtest/gtest.h>
#include <signal.h>

#include <filesystem>
#include <string>

#include "e2e/tmux_session.h"

namespace zelvora::testing {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Line n (from 1) of a calculation file or copy: 2 the retail price, 3 the print run.
std::string Line(const fs::path& file, int n) {
  const std::string bytes = ReadAll(file);
  std::size_t start = 0;
  for (int i = 1; i < n && start != std::string::npos; ++i) {
    start = bytes.find("\r\n", start);
    if (start != std::string::npos) start += 2;
  }
  if (start == std::string::npos) return "";
  return bytes.substr(start, bytes.find("\r\n", start) - start);
}

TEST(MovedFolderE2e, SaveReportAndCopyGoIntoTheFolderWhereItIsNow) {
  const struct {
    const char* name;
    bool otherParent;  // moved into another folder, not only renamed beside itself
  } cases[] = {{"renamed", false}, {"moved", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path dir = MakeWorkingFolder("moved-from");
    const fs::path parent = MakeWorkingFolder("moved-to");
    const fs::path moved =
        c.otherParent ? parent / "inside" / "KALK" : fs::path(dir.string() + "-renamed");
    fs::create_directories(moved.parent_path());
    {
      TmuxSession tmux(ProgramPath().string(), dir);
      ASSERT_TRUE(tmux.WaitFor("F10 = Ende")) << tmux.Screen();
      tmux.Type("12");
      tmux.Keys({"Enter"});
      ASSERT_TRUE(tmux.WaitFor("Ladenpreis.............     12.00")) << tmux.Screen();
      fs::rename(dir, moved);

      tmux.Keys({"F5"});
      ASSERT_TRUE(tmux.WaitFor("Dateiname OHNE '.DAT':   TOMPRENA")) << tmux.Screen();
      tmux.Keys({"M-t"});  // blanks the proposed name
      tmux.Type("umzug");
      tmux.Keys({"Enter"});
      ASSERT_TRUE(WaitUntil([&] { return fs::exists(moved / "UMZUG.DAT"); }, 10s)) << tmux.Screen();
      EXPECT_EQ(Line(moved / "UMZUG.DAT", 2), " 12 ");
      EXPECT_TRUE(tmux.WaitFor("F10 = Ende")) << tmux.Screen();
      EXPECT_EQ(tmux.Screen().find("Fehler-Nr."), std::string::npos) << tmux.Screen();

      tmux.Keys({"F8"});
      ASSERT_TRUE(tmux.WaitFor("Windows-Drucktextdatei TOMPRENA.TXT wurde angelegt!", 20s))
          << tmux.Screen();
      EXPECT_TRUE(fs::exists(moved / "TOMPRENA.DRK"));
      EXPECT_TRUE(fs::exists(moved / "TOMPRENA.TXT"));
      tmux.Keys({"Enter"});
      ASSERT_TRUE(tmux.WaitFor("F10 = Ende")) << tmux.Screen();

      // A print run not saved, then the hang-up: the copy is kept in the moved folder.
      tmux.Type("34");
      tmux.Keys({"Enter"});
      ASSERT_TRUE(tmux.WaitFor("Verkaufsauflage........     34.00")) << tmux.Screen();
      ASSERT_TRUE(WaitUntil([&] { return tmux.ProgramPid() > 0; }));
      ASSERT_EQ(::kill(tmux.ProgramPid(), SIGHUP), 0);
      EXPECT_EQ(tmux.WaitForExit(10s), 128 + SIGHUP);
    }
    EXPECT_EQ(Line(moved / "ZELVORA.SAV", 2), " 12 ");
    EXPECT_EQ(Line(moved / "ZELVORA.SAV", 3), " 34 ");
    // Nothing was written where the folder was, nor left half written where it is.
    EXPECT_FALSE(fs::exists(dir));
    for (const auto& entry : fs::directory_iterator(moved)) {
      EXPECT_NE(entry.path().filename().string().front(), '.') << entry.path();
    }
    fs::remove_all(moved);
    fs::remove_all(parent);
  }
}

}  // namespace
}  // namespace zelvora::testing
