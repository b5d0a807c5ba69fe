/*
 * Reads the settings text line by line into a hash; a repeated key keeps its last value.
 */
#include "core/services/environment/env_file.h"

#include "core/foundation/logging.h"

#include <QFile>
#include <QStringList>

EnvFile EnvFile::load(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
    qCWarning(lcApp).noquote() << "No configuration file at" << path;
    return {};
  }
  return parse(QString::fromUtf8(file.readAll()));
}

EnvFile EnvFile::parse(const QString& text) {
  EnvFile env;
  const QStringList lines = text.split(u'\n');
  for (const QString& rawLine : lines) {
    const QString line = rawLine.trimmed();
    const qsizetype equals = line.indexOf(u'=');
    // Position -1 means no "=" and 0 means no key. Only the first "=" splits, so A=b=c gives A the
    // value b=c.
    if (line.isEmpty() || line.startsWith(u'#') || equals <= 0) {
      continue;
    }
    QString value = line.mid(equals + 1).trimmed();
    // The length test keeps a lone quote, which is its own first and last character, as a value.
    if (value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'') &&
        value.back() == value.front()) {
      value = value.mid(1, value.size() - 2);
    }
    env.values_.insert(line.left(equals).trimmed(), value);
  }
  return env;
}
