#pragma once

#include "core/foundation/clock.h"

#include <QJsonObject>
#include <QString>

// One step the terminal took before an error (a page shown, a dialog closed), sent with each report.
struct Breadcrumb {
  TimePoint timestamp;
  QString category;
  QString message;

  bool operator==(const Breadcrumb&) const = default;
  QJsonObject toJson() const;
};
