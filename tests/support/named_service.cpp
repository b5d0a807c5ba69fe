/*
 * Builds services with just an id and an optional name, and reduces a selection to ids that tests
 * can compare.
 */
#include "support/named_service.h"

Service namedService(const QString& id, const std::optional<QString>& name) {
  Service one;
  one.id = id;
  one.name = name;
  return one;
}

QStringList serviceIds(const std::optional<QList<Service>>& services) {
  QStringList ids;
  for (const Service& service : services.value_or(QList<Service>{})) {
    ids << service.id;
  }
  return ids;
}
