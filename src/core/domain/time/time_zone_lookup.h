#pragma once

#include <QString>
#include <QTimeZone>

#include <optional>
#include <stdexcept>

// A zone name the time-zone database does not know. Callers that pass a name from the server decide
// what such a name means for them; nothing here replaces it with a default.
class UnknownTimeZone : public std::runtime_error {
public:
  explicit UnknownTimeZone(const QString& name);
};

// The zone of that name in the system's database ("Europe/Berlin"), or the device's own zone when no
// name is given. Throws UnknownTimeZone for a name the database does not know, the empty name and names
// that only read as a POSIX rule ("Berlin", "ABC3") included.
QTimeZone timeZoneNamed(const std::optional<QString>& name);
