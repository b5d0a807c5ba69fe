#pragma once

#include <QJsonObject>
#include <QString>

// Reads a JSON fixture below tests/ ("core/webapi/fixtures/x.json"); a missing or broken file throws,
// so a test never runs on an empty object by mistake.
QJsonObject loadJsonFixture(const QString& pathBelowTests);
