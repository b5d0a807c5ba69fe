#pragma once

#include <QString>
#include <QUrl>

#include <optional>

// Where crash reports go: "https://<public key>@<host>[:port]/<project id>". The key is the
// project's public key (32 hexadecimal digits), not a secret; it identifies the sender.
struct CrashDsn {
  QString publicKey;
  QString host;
  int port = 443;
  QString projectId;

  bool operator==(const CrashDsn&) const = default;

  // Nothing for a text that is not such an address (another scheme, no key, a path that is not a
  // project number, a query).
  static std::optional<CrashDsn> parse(const QString& text);

  // "https://<host>[:port]/api/<project id>/envelope/"
  QUrl envelopeUrl() const;
};
