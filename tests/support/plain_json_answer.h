#pragma once

#include "support/fake_platform/fake_answer.h"

#include <QJsonArray>

// An answer of a plain JSON list (not JSON:API), as the platform lists times.
FakeAnswer plainJsonAnswer(const QJsonArray& body);
