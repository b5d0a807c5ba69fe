#pragma once

#include "support/fake_platform/fake_platform_server.h"

#include <QString>

// Loads scripted answers into the server from a JSON file:
// {"answers": [{"method": "GET", "path": "/api/v1/...", "status": 200, "body": {...},
//               "contentType": "application/vnd.api+json", "delayMs": 0, "fault": "hang" | "drop",
//               "once": false}]}
// A "body" that is a text is sent as it is; an object or list as JSON. Throws std::runtime_error.
void loadAnswerScript(FakePlatformServer& server, const QString& path);
