/*
 * Collects the values of a repeated key in sending order, matching case-sensitively.
 */
#include "support/fake_platform/recorded_request.h"

QStringList RecordedRequest::queryValues(const QString& key) const {
  QStringList values;
  for (const auto& [name, value] : query) {
    if (name == key) {
      values.append(value);
    }
  }
  return values;
}
