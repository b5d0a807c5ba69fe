/*
 * Ties each scan verdict to its texts and to the error a refusal shows as. enumTable lists two
 * texts for each enumerator, and errorType turns a verdict into an ErrorType. A new enumerator
 * needs an entry in both functions.
 */
#include "core/domain/scan/scan_status.h"

template <> const EnumTable<ScanStatus>& enumTable<ScanStatus>() {
  using E = ScanStatus;
  // Built on the first call and kept for the life of the program, so the returned reference stays
  // usable.
  static const EnumTable<ScanStatus> table(
      QStringLiteral("ScanStatus"), {
                                        {E::valid, "valid", "valid"},
                                        {E::invalid, "invalid", "invalid"},
                                        {E::scanned, "scanned", "scanned"},
                                        {E::unpaid, "unpaid", "unpaid"},
                                        {E::tooEarly, "tooEarly", "too_early"},
                                        {E::tooLate, "tooLate", "too_late"},
                                        {E::resourceNotAllowed, "resourceNotAllowed", "resource_not_allowed"},
                                    });
  return table;
}

std::optional<ErrorType> errorType(ScanStatus status) {
  switch (status) {
  case ScanStatus::valid:
    return std::nullopt;
  case ScanStatus::invalid:
    return ErrorType::scanInvalid;
  case ScanStatus::scanned:
    return ErrorType::scanAlreadyScanned;
  case ScanStatus::unpaid:
    return ErrorType::scanUnpaid;
  case ScanStatus::tooEarly:
    return ErrorType::scanTooEarly;
  case ScanStatus::tooLate:
    return ErrorType::scanTooLate;
  case ScanStatus::resourceNotAllowed:
    return ErrorType::scanResourceNotAllowed;
  }
  // Reached only by a value outside the enumerators, such as one cast from an integer; it counts
  // as refused, not as valid.
  return ErrorType::scanInvalid;
}
