#pragma once

#include "core/domain/service/service.h"

#include <QString>

#include <optional>

// A service with only its id and name set, as a checkout summary or confirmation row shows it.
Service namedService(const QString& id, const std::optional<QString>& name);
