/*
 * Names the error kinds and picks one for a failed HTTP exchange. errorTypeFor tests the status
 * first and turns to the transport failure only when the status settles nothing; an empty result
 * means that neither named a kind.
 */
#include "core/domain/error/error_type.h"

template <> const EnumTable<ErrorType>& enumTable<ErrorType>() {
  using E = ErrorType;
  static const EnumTable<ErrorType> table(
      QStringLiteral("ErrorType"),
      {
          {E::generalError, "generalError", "generalError"},
          {E::reauthenticateRequiredError, "reauthenticateRequiredError", "reauthenticateRequiredError"},
          {E::connectionTimeout, "connectionTimeout", "connectionTimeout"},
          {E::receiveTimeout, "receiveTimeout", "receiveTimeout"},
          {E::noInternet, "noInternet", "noInternet"},
          {E::noConnectedPrinter, "noConnectedPrinter", "noConnectedPrinter"},
          {E::failedToPrint, "failedToPrint", "failedToPrint"},
          {E::resourceUnavailable, "resourceUnavailable", "resourceUnavailable"},
          {E::scanInvalid, "scanInvalid", "scanInvalid"},
          {E::scanAlreadyScanned, "scanAlreadyScanned", "scanAlreadyScanned"},
          {E::scanUnpaid, "scanUnpaid", "scanUnpaid"},
          {E::scanTooEarly, "scanTooEarly", "scanTooEarly"},
          {E::scanTooLate, "scanTooLate", "scanTooLate"},
          {E::noEmailRegistration, "noEmailRegistration", "noEmailRegistration"},
          {E::checkInNotAllowed, "checkInNotAllowed", "checkInNotAllowed"},
          {E::settingsCodeInvalid, "settingsCodeInvalid", "settingsCodeInvalid"},
          {E::scanResourceNotAllowed, "scanResourceNotAllowed", "scanResourceNotAllowed"},
      });
  return table;
}

std::optional<ErrorType> errorTypeFor(TransportFailure failure, const std::optional<QString>& message,
                                      int status) {
  // Tested before the failure, so a 401 reported as badResponse still asks for a new sign-in
  // instead of ending with no kind.
  if (status == 401 || status == 403) {
    return ErrorType::reauthenticateRequiredError;
  }
  // Only 500 itself counts: a 503 with badResponse passes on and gives nothing.
  if (status == 500) {
    return ErrorType::generalError;
  }
  switch (failure) {
  case TransportFailure::connectionTimeout:
    return ErrorType::connectionTimeout;
  case TransportFailure::receiveTimeout:
    return ErrorType::receiveTimeout;
  case TransportFailure::connectionError:
    return ErrorType::noInternet;
  case TransportFailure::unknown:
    // An unclassified failure can still be a missing connection, recognised by this piece of the
    // message. The match is case-sensitive and may sit anywhere in the text; without a message
    // there is no kind.
    if (message && message->contains(QStringLiteral("Failed host lookup:"))) {
      return ErrorType::noInternet;
    }
    return std::nullopt;
  // Listed one by one rather than under a default, so that switch warnings can reveal a newly
  // added failure.
  case TransportFailure::sendTimeout:
  case TransportFailure::badCertificate:
  case TransportFailure::badResponse:
  case TransportFailure::cancel:
    return std::nullopt;
  }
  return std::nullopt;
}
