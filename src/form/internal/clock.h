// The one-second clock at (2, 70): whether it runs, and the second of the day last shown. A screen
// that covers the form suspends it and resumes it when the form is back.
#pragma once

namespace zelvora {

class Clock {
 public:
  bool Running() const { return running_; }
  // Runs from now on, shown at the next event point.
  void Start() {
    running_ = true;
    shownSecond_ = -1;
  }
  void Stop() { running_ = false; }
  // Stops the clock and remembers whether it ran.
  void Suspend() {
    runningBeforeSuspend_ = running_;
    running_ = false;
  }
  // Runs again when it ran before Suspend, shown anew at the next event point.
  void Resume() {
    running_ = runningBeforeSuspend_;
    shownSecond_ = -1;
  }
  // Whether the clock runs and shows another second than secondOfDay.
  bool Due(int secondOfDay) const { return running_ && secondOfDay != shownSecond_; }
  void Shown(int secondOfDay) { shownSecond_ = secondOfDay; }

 private:
  bool running_ = false;
  bool runningBeforeSuspend_ = false;
  int shownSecond_ = -1;
};

}  // namespace zelvora
