#pragma once

#include "core/domain/service/service.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// A service with only its id and name set, as a checkout summary or confirmation row shows it.
Service namedService(const QString& id, const std::optional<QString>& name);
// The ids of a selection, one per unit, in its order; none for no selection.
QStringList serviceIds(const std::optional<QList<Service>>& services);
