#pragma once

#include <QJsonValue>
#include <QString>
#include <QStringView>
#include <QUrl>

// Secrets (tokens, panel and pairing secrets, settings codes, order access tokens) never reach a
// log line, a crash report or a record's text form: they are printed as this marker.
inline constexpr QStringView kRedacted = u"<redacted>";

// The text form of a secret: the marker when there is a value, "none" when there is not, so a log
// still tells an absent secret from a present one.
QString redactedSecret(const QString& secret);

// Remembers the value of a secret the terminal holds (its token, pairing secret, settings code):
// from then on redactedUrl and redactedText remove it wherever it appears, a URL's path included,
// since a server can echo it anywhere. Process-wide, as the log is; empty values are ignored.
void rememberHeldSecret(const QString& value);

// A URL fit for a log: query values and user information are dropped, keys stay so the request is
// still recognisable; held secrets are removed from the rest.
QString redactedUrl(const QUrl& url);

// Whether a member or query key of that name holds a secret: any "...token" or "...secret" in any
// spelling ("personal_access_token", "accessToken", "panel-secret") and the settings code.
bool isSecretKey(QStringView key);

// Free text fit for a log or a crash report: held secrets removed, every URL in it as redactedUrl
// prints it, the values of other queries, of secret-named keys ("token=...", "\"secret\": \"...\"")
// and of bearer credentials replaced by the marker.
QString redactedText(const QString& text);

// A JSON value with the values of secret-named keys replaced by the marker and every text redacted.
QJsonValue redactedJson(const QJsonValue& value);
