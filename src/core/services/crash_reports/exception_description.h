#pragma once

#include <QString>

#include <exception>

// What a crash report says about an exception: its type name and its message. An exception that is
// not a std::exception (or no exception at all) is "unknown exception" without a message.
struct ExceptionDescription {
  QString type;
  QString message;

  bool operator==(const ExceptionDescription&) const = default;

  static ExceptionDescription of(std::exception_ptr error);
};
