/*
 * Runs a benchmark's coroutine inside the Qt event loop, and reads this process's memory figures
 * from Linux's /proc and from the glibc allocator. The readers keep no state and give 0 when a
 * /proc file cannot be opened.
 */
#include "bench_process.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QSet>
#include <QTimer>

#include <QCoro/QCoroTimer>

#include <optional>

#include <malloc.h>

namespace {
// Turns a line such as "VmRSS:   1234 kB" into 1234; a field that is not found gives 0.
qint64 fieldKb(const QString& file, const QByteArray& field) {
  QFile status(file);
  if (!status.open(QIODevice::ReadOnly)) {
    return 0;
  }
  for (const QByteArray& line : status.readAll().split('\n')) {
    // With the colon, "Pss" does not match a longer name such as "Pss_Anon".
    if (line.startsWith(field + ':')) {
      return line.mid(field.size() + 1).trimmed().split(' ').first().toLongLong();
    }
  }
  return 0;
}
} // namespace

int runInEventLoop(const std::function<QCoro::Task<int>()>& body) {
  // Stays a failure if the loop is ended before the body has given its code.
  int code = 1;
  std::optional<QCoro::Task<>> running;
  auto whole = [&]() -> QCoro::Task<> {
    code = co_await body();
    QCoreApplication::quit();
  };
  // Started from within the loop, since a quit() before exec() has no effect and a body that never
  // waits would leave the loop running.
  QTimer::singleShot(0, [&] { running.emplace(whole()); });
  QCoreApplication::exec();
  return code;
}

QCoro::Task<bool> eventually(std::function<bool()> done, std::chrono::milliseconds limit,
                             std::chrono::milliseconds poll) {
  QElapsedTimer waited;
  waited.start();
  // The condition is asked before the time, so one that already holds returns without waiting.
  while (!done()) {
    if (std::chrono::milliseconds(waited.elapsed()) > limit) {
      co_return false;
    }
    co_await QCoro::sleepFor(poll);
  }
  co_return true;
}

qint64 residentKb() {
  return fieldKb(QStringLiteral("/proc/self/status"), "VmRSS");
}

qint64 proportionalKb() {
  return fieldKb(QStringLiteral("/proc/self/smaps_rollup"), "Pss");
}

int mappedLibraries() {
  QFile maps(QStringLiteral("/proc/self/maps"));
  if (!maps.open(QIODevice::ReadOnly)) {
    return 0;
  }
  QSet<QByteArray> libraries;
  for (const QByteArray& line : maps.readAll().split('\n')) {
    const QByteArray path = line.mid(line.indexOf('/'));
    if (line.contains('/') && path.contains(".so")) {
      // A library is mapped in several segments, one line each; the set counts its path once.
      libraries.insert(path);
    }
  }
  return int(libraries.size());
}

qint64 privateResidentKb() {
  return fieldKb(QStringLiteral("/proc/self/status"), "RssAnon");
}

qint64 heapInUseKb() {
  const struct mallinfo2 heap = mallinfo2();
  // Large blocks mapped on their own are counted in hblkhd, not in uordblks.
  return qint64((heap.uordblks + heap.hblkhd) / 1024);
}

qint64 heapFreeKb() {
  return qint64(mallinfo2().fordblks / 1024);
}

qint64 peakResidentKb() {
  return fieldKb(QStringLiteral("/proc/self/status"), "VmHWM");
}

void resetPeakResident() {
  QFile clear(QStringLiteral("/proc/self/clear_refs"));
  if (clear.open(QIODevice::WriteOnly)) {
    clear.write("5");
  }
}
