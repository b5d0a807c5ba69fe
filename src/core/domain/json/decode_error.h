#pragma once

#include <QString>

#include <stdexcept>

// Why a JSON value could not become a record. Decoding is all or nothing: the first problem ends it.
class DecodeError : public std::runtime_error {
public:
  enum class Kind {
    type,    // a required key is missing, null, or holds a value of another JSON type
    format,  // a text that should be a date-time or a number does not parse
    argument // an enumeration value that is missing or matches none of its texts
  };

  DecodeError(Kind kind, const QString& message);

  Kind kind() const { return kind_; }
  QString message() const { return QString::fromUtf8(what()); }

private:
  Kind kind_;
};
