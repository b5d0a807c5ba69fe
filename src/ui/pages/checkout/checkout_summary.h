#pragma once

#include "core/domain/service/service.h"

#include <QJsonObject>
#include <QList>
#include <QString>

// One line per distinct service, in the order first chosen: how many units, "x ", its name.
QString servicesSummary(const QList<Service>& services);
// The visitor's name first (given, then family name), then every other non-empty answer in the
// form's order, separated by ", ".
QString customerSummary(const QJsonObject& customer);
