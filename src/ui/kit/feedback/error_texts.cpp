/*
 * Maps an error to the title and second line to show, reading all fixed wording from the
 * localization. Errors without a type keep their own title, and that is also how a plain
 * confirmation text passes through unchanged.
 */
#include "ui/kit/feedback/error_texts.h"

ErrorTexts errorTexts(const ErrorModel& error, const L10n& l10n) {
  const std::optional<QString> detail = error.detail;
  // Scan errors share one title and put the specific message on the second line; the error's own
  // detail is not shown.
  const auto scan = [&l10n](const QString& message) {
    return ErrorTexts{l10n.qrCodeScanErrorTitle(), message};
  };
  if (!error.type || *error.type == ErrorType::reauthenticateRequiredError) {
    // Trimming serves just to detect a blank title, which is replaced by the general one. A title
    // with text is returned with its spaces intact.
    const QString own = error.title.trimmed();
    return {own.isEmpty() ? l10n.generalErrorTitle() : error.title, detail};
  }
  switch (*error.type) {
  case ErrorType::noConnectedPrinter:
    return {l10n.noConnectedPrinter(), detail};
  case ErrorType::failedToPrint:
    return {l10n.failedToPrint(), detail};
  case ErrorType::noInternet:
    return {l10n.noInternetTitle(), l10n.noInternetSubtitle()};
  case ErrorType::connectionTimeout:
    return {l10n.connectionTimeoutTitle(), detail};
  case ErrorType::receiveTimeout:
    return {l10n.receiveTimeoutTitle(), detail};
  case ErrorType::scanUnpaid:
    return scan(l10n.unpaidScanErrorMessage());
  case ErrorType::scanAlreadyScanned:
    return scan(l10n.scanAlreadyScannedMessage());
  case ErrorType::scanResourceNotAllowed:
    return scan(l10n.scanResourceNotAllowedMessage());
  case ErrorType::scanInvalid:
    return scan(l10n.invalidScanErrorMessage());
  case ErrorType::scanTooEarly:
    return scan(l10n.scanTooEarlyMessage());
  case ErrorType::scanTooLate:
    return scan(l10n.scanTooLateMessage());
  case ErrorType::resourceUnavailable:
    return {l10n.resourceUnavailable(), detail};
  case ErrorType::noEmailRegistration:
    return {l10n.noEmailRegistrationErrorTitle(), l10n.noEmailRegistrationErrorSubtitle()};
  case ErrorType::checkInNotAllowed:
    return {l10n.checkInNotAllowed(), detail};
  case ErrorType::settingsCodeInvalid:
    return {l10n.wrongSettingsCode(), detail};
  // With each kind named and no default, a compiler can warn when a new kind is left out. The
  // reauthentication kind has already returned above.
  case ErrorType::generalError:
  case ErrorType::reauthenticateRequiredError:
    break;
  }
  return {l10n.generalErrorTitle(), detail};
}
