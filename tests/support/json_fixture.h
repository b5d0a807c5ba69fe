#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QString>

// The JSON object in a fixture file below tests/ ("core/domain/display_panel/fixtures/panel.json").
// Ends the program when the file is missing or holds no object.
QJsonObject loadJsonFixture(const QString& pathBelowTests);
// The same for a fixture that holds a JSON array (a list answer).
QJsonArray loadJsonFixtureArray(const QString& pathBelowTests);
