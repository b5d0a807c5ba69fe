#include "state/state_status.h"

QString toString(StateStatus status) {
  switch (status) {
  case StateStatus::initial:
    return QStringLiteral("StateStatus.initial");
  case StateStatus::request:
    return QStringLiteral("StateStatus.request");
  case StateStatus::success:
    return QStringLiteral("StateStatus.success");
  case StateStatus::failure:
    return QStringLiteral("StateStatus.failure");
  }
  return QStringLiteral("StateStatus.initial");
}
