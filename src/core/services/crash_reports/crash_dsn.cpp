#include "core/services/crash_reports/crash_dsn.h"

#include <QRegularExpression>

std::optional<CrashDsn> CrashDsn::parse(const QString& text) {
  static const QRegularExpression publicKeyPattern(QStringLiteral("^[0-9a-fA-F]{32}$"));
  static const QRegularExpression projectPathPattern(QStringLiteral("^/([0-9]+)/?$"));

  const QUrl url(text.trimmed(), QUrl::StrictMode);
  if (!url.isValid() || url.scheme() != u"https" || url.host().isEmpty() || url.hasQuery() ||
      url.hasFragment() || !url.password().isEmpty()) {
    return std::nullopt;
  }
  // The key stands where a URL has its user name; a password beside it was refused above.
  const QString key = url.userName();
  const auto project = projectPathPattern.match(url.path());
  if (!publicKeyPattern.match(key).hasMatch() || !project.hasMatch()) {
    return std::nullopt;
  }
  return CrashDsn{
      .publicKey = key, .host = url.host(), .port = url.port(443), .projectId = project.captured(1)};
}

QUrl CrashDsn::envelopeUrl() const {
  QUrl url;
  url.setScheme(QStringLiteral("https"));
  url.setHost(host);
  // The default port stays out of the URL.
  if (port != 443) {
    url.setPort(port);
  }
  url.setPath(QStringLiteral("/api/%1/envelope/").arg(projectId));
  return url;
}
