#pragma once

#include "core/domain/resource/resource.h"
#include "core/domain/service/service.h"

#include <QList>
#include <QString>

#include <optional>

// A resource that allows several services and books them as a sequence takes a quantity of each,
// up to its sequence quantity in all: the limit, or none where one service is chosen at a time.
std::optional<qint64> sequenceLimit(const Resource& resource);

// How many units of the service the selection holds.
qint64 quantityOf(const std::optional<QList<Service>>& selection, const QString& serviceId);

// The most units of the service the selection may hold: its own units and what the limit leaves
// beside the other services chosen; none without a limit.
std::optional<qint64> maxQuantityOf(const Resource& resource, const std::optional<QList<Service>>& selection,
                                    const QString& serviceId);
