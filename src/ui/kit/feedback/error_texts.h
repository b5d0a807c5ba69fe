#pragma once

#include "core/domain/error/error_model.h"
#include "l10n/l10n.h"

#include <QString>

#include <optional>

// What a notification says of an error: a title by its kind, and a second line that is a fixed text
// for some kinds and the error's own detail for the others (none when it has none).
struct ErrorTexts {
  QString title;
  std::optional<QString> line;

  bool operator==(const ErrorTexts&) const = default;
};

ErrorTexts errorTexts(const ErrorModel& error, const L10n& l10n);
