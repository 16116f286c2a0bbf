#include <gtest/gtest.h>

#include "e2e/tmux_session.h"

namespace zelvora::e2e {
namespace {

TEST(StartupE2e, MainScreenAppearsAndF10SaysGoodbye) {
  const auto dir = MakeWorkingFolder("startup");
  TmuxSession tmux(ProgramPath().string(), dir);
  ASSERT_TRUE(tmux.WaitFor("F10 = Ende")) << tmux.Screen();
  EXPECT_NE(tmux.Screen().find("Ladenpreis............."), std::string::npos);
  tmux.Keys({"F10", "Escape"});
  ASSERT_TRUE(tmux.WaitFor("Auf Wiedersehen")) << tmux.Screen();
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace zelvora::e2e
