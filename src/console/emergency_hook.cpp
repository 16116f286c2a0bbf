#include "console/emergency_hook.h"

#include <atomic>

namespace zelvora {
namespace {

// A lock-free atomic pointer may be read inside a signal handler.
std::atomic<EmergencyHook> hook{nullptr};
static_assert(std::atomic<EmergencyHook>::is_always_lock_free);

}  // namespace

void SetEmergencyHook(EmergencyHook function) {
  hook.store(function);
}

void RunEmergencyHook() {
  if (const EmergencyHook function = hook.load()) function();
}

}  // namespace zelvora
