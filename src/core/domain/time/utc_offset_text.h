#pragma once

#include <QString>

// An offset from UTC as ISO 8601 writes it: "+01:00", "-03:30", "+00:00".
QString utcOffsetText(int offsetSeconds);
