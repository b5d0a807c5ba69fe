#pragma once

#include "core/foundation/clock.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

struct SpooledEnvelope {
  QString name;
  QByteArray envelope;
};

// The reports not yet delivered, one file each in a folder of their own, within a total size: the
// oldest go first when a new one would not fit. File names sort by the time they were kept, also
// when the clock stands still or goes back, so "oldest" survives a restart.
class CrashSpool {
public:
  CrashSpool(QString folder, qint64 limitBytes);

  // False when the envelope cannot be kept: larger than the whole limit, or the folder refuses it.
  bool keep(const QByteArray& envelope, TimePoint now);
  std::optional<SpooledEnvelope> oldest();
  void remove(const QString& name);

  // Oldest first.
  QStringList names() const;
  qint64 totalBytes() const;
  bool isEmpty() const { return names().isEmpty(); }

private:
  QString pathOf(const QString& name) const;
  qint64 lastStamp() const;

  QString folder_;
  qint64 limitBytes_;
};
