#pragma once

#include "core/domain/display_panel/display_panel.h"
#include "core/domain/service/service.h"

#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

// One line per distinct service, in the order first chosen: how many units, "x ", its name.
QString servicesSummary(const QList<Service>& services);
// The visitor's name first (given, then family name), then every other non-empty answer in the
// form's order, separated by ", ".
QString customerSummary(const QJsonObject& customer);
// A flow books without an order when the panel lets visitors book anonymously and a tile of the
// resource allows booking; without a loaded panel it does not.
bool isAnonymousBookingFlow(const std::optional<DisplayPanel>& panel, const QString& resourceId);
