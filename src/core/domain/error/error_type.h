#pragma once

#include "core/domain/error/transport_failure.h"
#include "core/domain/json/enum_table.h"

#include <optional>

// The kinds of error the screens tell apart, in the server's order.
enum class ErrorType {
  generalError,
  reauthenticateRequiredError,
  connectionTimeout,
  receiveTimeout,
  noInternet,
  noConnectedPrinter,
  failedToPrint,
  resourceUnavailable,
  scanInvalid,
  scanAlreadyScanned,
  scanUnpaid,
  scanTooEarly,
  scanTooLate,
  noEmailRegistration,
  checkInNotAllowed,
  settingsCodeInvalid,
  scanResourceNotAllowed,
};

template <> const EnumTable<ErrorType>& enumTable<ErrorType>();

// The kind a failed HTTP exchange shows as. The status decides first (401/403 re-authenticate, 500 a
// general error); otherwise the transport failure does. `status` is the answer's, or 400 when none came.
std::optional<ErrorType> errorTypeFor(TransportFailure failure, const std::optional<QString>& message,
                                      int status);
