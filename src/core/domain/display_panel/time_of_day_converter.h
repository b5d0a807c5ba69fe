#pragma once

#include "core/domain/time/time_of_day.h"

#include <QJsonValue>
#include <QString>

#include <optional>

// The panel's working-hour texts ("08:30:00"), read and written for "active_from" and "active_to".
namespace TimeOfDayConverter {
// A text "H:M[:...]" gives hour and minute (seconds are ignored, no range check); any value that is not a
// text gives nothing. A text without ":" or with a part that is not an integer throws a format DecodeError.
std::optional<TimeOfDay> todFromJson(const QJsonValue& value, const QString& key);
// "09:05:00", or null for nothing.
QJsonValue todToJson(const std::optional<TimeOfDay>& time);
} // namespace TimeOfDayConverter
