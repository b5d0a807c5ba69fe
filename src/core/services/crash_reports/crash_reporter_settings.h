#pragma once

#include <QtGlobal>

#include <chrono>

// The reporter's bounds. The product uses the defaults; tests shorten the waits.
struct CrashReporterSettings {
  // The whole of one delivery, connect to answer.
  std::chrono::milliseconds sendTimeout = std::chrono::seconds(30);
  // How often reports that could not be delivered are tried again.
  std::chrono::milliseconds retryInterval = std::chrono::minutes(5);
  qint64 spoolLimitBytes = 256 * 1024;
  int breadcrumbLimit = 100;
};
