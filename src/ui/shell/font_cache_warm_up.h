#pragma once

#include <thread>

// Reading the system's font configuration and caches is most of what laying out the first text
// costs, and it needs no display: it runs on a thread of its own while the application connects to
// its display and loads its platform plugin, and the splash finds it done. Made first thing in main;
// its end waits for the thread.
class FontCacheWarmUp {
public:
  FontCacheWarmUp();
  ~FontCacheWarmUp();
  FontCacheWarmUp(const FontCacheWarmUp&) = delete;
  FontCacheWarmUp& operator=(const FontCacheWarmUp&) = delete;

private:
  std::thread thread_;
};
