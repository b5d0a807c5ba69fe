#pragma once

#include <QHash>
#include <QString>

// The installation's settings file ".env": KEY=VALUE lines; blank lines and lines starting with "#"
// are skipped; spaces around key and value are dropped, and a value in matching single or double
// quotes loses them. A missing file reads as no settings.
class EnvFile {
public:
  static EnvFile load(const QString& path);
  static EnvFile parse(const QString& text);

  bool contains(const QString& key) const { return values_.contains(key); }
  QString value(const QString& key) const { return values_.value(key); }

private:
  QHash<QString, QString> values_;
};
