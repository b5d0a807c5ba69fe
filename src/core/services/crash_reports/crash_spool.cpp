/*
 * Keeps each envelope as a file whose name starts with a zero-padded stamp, so sorting by name
 * gives the order of arrival. No index is held in memory: every question is answered by listing
 * the folder again.
 */
#include "core/services/crash_reports/crash_spool.h"

#include "core/foundation/logging.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>

namespace {

const QString kSuffix = QStringLiteral(".envelope");
constexpr int kStampDigits = 20;

} // namespace

CrashSpool::CrashSpool(QString folder, qint64 limitBytes)
    : folder_(std::move(folder)), limitBytes_(limitBytes) {}

bool CrashSpool::keep(const QByteArray& envelope, TimePoint now) {
  // Checked before anything is evicted, so an envelope that can never fit does not empty the
  // spool.
  if (envelope.size() > limitBytes_ || !QDir().mkpath(folder_)) {
    return false;
  }
  QStringList kept = names();
  qint64 total = totalBytes();
  // With a limit of 100 and two files of 40, a new 30 makes 110; dropping the oldest leaves 70.
  while (!kept.isEmpty() && total + envelope.size() > limitBytes_) {
    total -= QFileInfo(pathOf(kept.first())).size();
    remove(kept.takeFirst());
  }
  // If the newest stamp is 500 and the clock says 480, the new one is 501. Twenty digits hold any
  // qint64, so text order stays number order.
  const qint64 stamp = std::max<qint64>(now.time_since_epoch().count(), lastStamp() + 1);
  const QString name = QStringLiteral("%1%2").arg(stamp, kStampDigits, 10, QChar(u'0')).arg(kSuffix);
  QSaveFile file(pathOf(name));
  // QSaveFile puts the file under its final name only at commit(), so oldest() does not meet a
  // half-written envelope.
  if (!file.open(QIODevice::WriteOnly) || file.write(envelope) != envelope.size() || !file.commit()) {
    qCWarning(lcApp).noquote() << "A crash report could not be kept for later:" << file.errorString();
    return false;
  }
  return true;
}

std::optional<SpooledEnvelope> CrashSpool::oldest() {
  for (const QString& name : names()) {
    QFile file(pathOf(name));
    if (file.size() <= limitBytes_ && file.open(QIODevice::ReadOnly)) {
      return SpooledEnvelope{.name = name, .envelope = file.readAll()};
    }
    // Not ours to send as it is (too large, unreadable): it would block every later report.
    remove(name);
  }
  return std::nullopt;
}

void CrashSpool::remove(const QString& name) {
  QFile::remove(pathOf(name));
}

QStringList CrashSpool::names() const {
  return QDir(folder_).entryList({u'*' + kSuffix}, QDir::Files, QDir::Name);
}

qint64 CrashSpool::totalBytes() const {
  qint64 total = 0;
  for (const QString& name : names()) {
    total += QFileInfo(pathOf(name)).size();
  }
  return total;
}

QString CrashSpool::pathOf(const QString& name) const {
  return QDir(folder_).filePath(name);
}

qint64 CrashSpool::lastStamp() const {
  const QStringList kept = names();
  return kept.isEmpty() ? 0 : QStringView(kept.last()).left(kStampDigits).toLongLong();
}
