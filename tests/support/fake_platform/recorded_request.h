#pragma once

#include <QByteArray>
#include <QJsonDocument>
#include <QList>
#include <QMap>
#include <QString>

#include <utility>

// One request as the fake platform server received it, decoded so tests compare plain texts.
struct RecordedRequest {
  QByteArray method;
  QString path;
  // The path exactly as it came, still percent-encoded: "%2F" inside a segment is not a "/".
  QByteArray rawPath;
  // Decoded keys and values, in the order they were sent.
  QList<std::pair<QString, QString>> query;
  // The query exactly as it came, still percent-encoded.
  QByteArray rawQuery;
  // Header names in lower case.
  QMap<QByteArray, QByteArray> headers;
  QByteArray body;
  // The client's port: requests that came over one connection share it.
  quint16 clientPort = 0;

  bool hasHeader(const QByteArray& name) const { return headers.contains(name.toLower()); }
  QByteArray header(const QByteArray& name) const { return headers.value(name.toLower()); }
  QJsonDocument json() const { return QJsonDocument::fromJson(body); }
  QStringList queryValues(const QString& key) const;
};
