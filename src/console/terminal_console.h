// TerminalConsole: the console on a real terminal through ncursesw.
#pragma once

#include "console/console.h"

namespace zelvora {

class TerminalConsole : public Console {
 public:
  TerminalConsole();
  ~TerminalConsole() override;
  TerminalConsole(const TerminalConsole&) = delete;
  TerminalConsole& operator=(const TerminalConsole&) = delete;

  KeyString ReadKey() override;
  std::optional<KeyString> PollKey() override;
  LocalTime Now() override;
  bool GraphicsAvailable() override;
  void Present() override;
  bool PushKey(const KeyString& key) override;
};

}  // namespace zelvora
