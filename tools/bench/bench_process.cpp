#include "bench_process.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTimer>

#include <QCoro/QCoroTimer>

#include <optional>

namespace {
qint64 statusKb(const QByteArray& field) {
  QFile status(QStringLiteral("/proc/self/status"));
  if (!status.open(QIODevice::ReadOnly)) {
    return 0;
  }
  for (const QByteArray& line : status.readAll().split('\n')) {
    if (line.startsWith(field + ':')) {
      return line.mid(field.size() + 1).trimmed().split(' ').first().toLongLong();
    }
  }
  return 0;
}
} // namespace

int runInEventLoop(const std::function<QCoro::Task<int>()>& body) {
  int code = 1;
  std::optional<QCoro::Task<>> running;
  auto whole = [&]() -> QCoro::Task<> {
    code = co_await body();
    QCoreApplication::quit();
  };
  QTimer::singleShot(0, [&] { running.emplace(whole()); });
  QCoreApplication::exec();
  return code;
}

QCoro::Task<bool> eventually(std::function<bool()> done, std::chrono::milliseconds limit,
                             std::chrono::milliseconds poll) {
  QElapsedTimer waited;
  waited.start();
  while (!done()) {
    if (std::chrono::milliseconds(waited.elapsed()) > limit) {
      co_return false;
    }
    co_await QCoro::sleepFor(poll);
  }
  co_return true;
}

qint64 residentKb() { return statusKb("VmRSS"); }

qint64 privateResidentKb() { return statusKb("RssAnon"); }

qint64 peakResidentKb() { return statusKb("VmHWM"); }

void resetPeakResident() {
  QFile clear(QStringLiteral("/proc/self/clear_refs"));
  if (clear.open(QIODevice::WriteOnly)) {
    clear.write("5");
  }
}
