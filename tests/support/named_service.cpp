#include "support/named_service.h"

Service namedService(const QString& id, const std::optional<QString>& name) {
  Service one;
  one.id = id;
  one.name = name;
  return one;
}
