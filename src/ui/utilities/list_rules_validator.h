#pragma once

#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <optional>

class L10n;

// Checks a checkout-form answer against the server's rules for its field ("required", "min:3", "max:50",
// "email:filter", "zip_code:<dotted key of the country answer>"); other rules are ignored. The first
// failing rule decides. The message is the server's first message for the field without bracketed field
// keys (none and an empty list are the same), else the generic one; a postal code that does not fit its
// country has a message of its own.
std::optional<QString> validateInputWithListRules(const std::optional<QString>& value,
                                                  const std::optional<QStringList>& rules,
                                                  const QStringList& serverMessages,
                                                  const QJsonObject& answers, const L10n& l10n);
