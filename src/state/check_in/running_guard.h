#pragma once

// Marks an operation as running for as long as the call that opened it lasts, however it ends.
class RunningGuard {
public:
  explicit RunningGuard(bool& flag) : flag_(flag) { flag_ = true; }
  RunningGuard(const RunningGuard&) = delete;
  RunningGuard& operator=(const RunningGuard&) = delete;
  ~RunningGuard() { flag_ = false; }

private:
  bool& flag_;
};
