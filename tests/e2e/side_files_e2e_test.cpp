// The side files of the program in the real terminal: a link in place of TOMPRENA.DRK,
// TOMPRENA.PNG or X2345678.ABC that leads outside the folder is replaced or removed, and the file
// outside stays as it was; a named pipe in place of TOMPRENA.PNG does not hang the graph.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <string>

#include "e2e/example_entry.h"
#include "e2e/tmux_session.h"

namespace zelvora::testing {
namespace {

namespace fs = std::filesystem;

const std::string kOutsideText = "a file of someone else\n";

// A working folder, and a folder outside it with a file that a link in the working folder
// leads to.
struct LinkedFolders {
  fs::path dir = MakeWorkingFolder("side-files");
  fs::path outside = MakeWorkingFolder("outside");
  fs::path target = outside / "mine.txt";
  LinkedFolders() { std::ofstream(target, std::ios::binary) << kOutsideText; }
  ~LinkedFolders() {
    fs::remove_all(dir);
    fs::remove_all(outside);
  }
  void Link(const std::string& name) const { fs::create_symlink(target, dir / name); }
};

// F7, price graph; waits until the drawing covers the window (no key bar left).
void ShowPriceGraph(TmuxSession& tmux) {
  tmux.Keys({"F7"});
  ASSERT_TRUE(tmux.WaitFor("L(adenpreis)   V(erkaufsauflage)  L/V:")) << tmux.Screen();
  tmux.Type("L");
  tmux.Keys({"Enter"});
  tmux.Type("G");
  tmux.Keys({"F10"});
  for (int i = 0; i < 50 && tmux.Screen().find("Ladenpreis....") != std::string::npos; ++i) {
    tmux.Settle();
  }
  ASSERT_EQ(tmux.Screen().find("F10 = Ende"), std::string::npos) << tmux.Screen();
}

void EndWithoutSaving(TmuxSession& tmux) {
  tmux.Keys({"F10"});
  ASSERT_TRUE(tmux.WaitFor("ESC=Abbruch")) << tmux.Screen();
  tmux.Keys({"Escape"});
  ASSERT_TRUE(tmux.WaitFor("Auf Wiedersehen")) << tmux.Screen();
}

TEST(SideFilesE2e, LinksToOutsideFilesAreReplacedNotWrittenThrough) {
  LinkedFolders f;
  f.Link("TOMPRENA.DRK");
  f.Link("TOMPRENA.PNG");
  f.Link("X2345678.ABC");
  TmuxSession tmux(ProgramPath().string(), f.dir);
  ASSERT_TRUE(tmux.WaitFor("F10 = Ende")) << tmux.Screen();
  // The start-up write test removed its link and left the file outside alone.
  EXPECT_FALSE(fs::exists(fs::symlink_status(f.dir / "X2345678.ABC")));
  EXPECT_EQ(ReadAll(f.target), kOutsideText);

  ASSERT_TRUE(EnterExampleWithTargetProfit(tmux)) << tmux.Screen();
  tmux.Keys({"F8"});
  ASSERT_TRUE(tmux.WaitFor("Windows-Drucktextdatei TOMPRENA.TXT wurde angelegt!")) << tmux.Screen();
  tmux.Keys({"Enter"});
  ASSERT_TRUE(tmux.WaitFor("F10 = Ende")) << tmux.Screen();
  EXPECT_FALSE(fs::is_symlink(f.dir / "TOMPRENA.DRK"));
  EXPECT_EQ(ReadAll(f.dir / "TOMPRENA.DRK").substr(0, 3), "   ");
  EXPECT_EQ(ReadAll(f.target), kOutsideText);

  ShowPriceGraph(tmux);
  tmux.Keys({"Escape"});
  ASSERT_TRUE(tmux.WaitFor("F10 = Ende")) << tmux.Screen();
  EXPECT_FALSE(fs::is_symlink(f.dir / "TOMPRENA.PNG"));
  EXPECT_EQ(ReadAll(f.dir / "TOMPRENA.PNG").substr(1, 3), "PNG");
  EXPECT_EQ(ReadAll(f.target), kOutsideText);
  EXPECT_EQ(fs::directory_iterator(f.outside)->path(), f.target);
  EndWithoutSaving(tmux);
}

TEST(SideFilesE2e, APipeInPlaceOfThePngDoesNotHangTheGraph) {
  const fs::path dir = MakeWorkingFolder("png-pipe");
  ASSERT_EQ(::mkfifo((dir / "TOMPRENA.PNG").c_str(), 0644), 0);
  TmuxSession tmux(ProgramPath().string(), dir);
  ASSERT_TRUE(tmux.WaitFor("F10 = Ende")) << tmux.Screen();
  ASSERT_TRUE(EnterExampleWithTargetProfit(tmux)) << tmux.Screen();
  ShowPriceGraph(tmux);
  tmux.Keys({"Escape"});
  ASSERT_TRUE(tmux.WaitFor("Grafik-Datei TOMPRENA.PNG nicht geschrieben!")) << tmux.Screen();
  tmux.Keys({"Enter"});
  ASSERT_TRUE(tmux.WaitFor("F10 = Ende")) << tmux.Screen();
  EXPECT_NE(tmux.Screen().find("Ladenpreis.............     20.00"), std::string::npos)
      << tmux.Screen();
  EXPECT_TRUE(fs::is_fifo(dir / "TOMPRENA.PNG"));
  EndWithoutSaving(tmux);
  fs::remove_all(dir);
}

// A pipe in place of the start-up scratch file is no file to empty: the fatal error handler
// reports it at once instead of the program waiting for a reader.
TEST(SideFilesE2e, APipeInPlaceOfTheScratchFileIsReported) {
  const fs::path dir = MakeWorkingFolder("abc-pipe");
  ASSERT_EQ(::mkfifo((dir / "X2345678.ABC").c_str(), 0644), 0);
  TmuxSession tmux(ProgramPath().string(), dir);
  ASSERT_TRUE(tmux.WaitFor("Fehler-Nr. 75")) << tmux.Screen();
  EXPECT_NE(tmux.Screen().find("Programmabbruch durch technischen Fehler"), std::string::npos);
  tmux.Keys({"Enter"});
  EXPECT_EQ(tmux.WaitForExit(), 1);
  EXPECT_TRUE(fs::is_fifo(dir / "X2345678.ABC"));
  fs::remove_all(dir);
}

}  // namespace
}  // namespace zelvora::testing
