#pragma once

#include <QString>

#include <optional>

// Validators of typed text: nothing when the text is valid, else the message to show under the field.
// An absent text is validated as the empty text.
std::optional<QString> validateEmail(const std::optional<QString>& value, const QString& message);
std::optional<QString> validateDomain(const std::optional<QString>& value, const QString& message);

// Case-sensitive: callers that accept capitals lower-case first.
bool isValidEmail(const QString& value);
