#pragma once

#include <QString>

#include <chrono>

class L10n;

// Durations as the screens show them. Whole minutes and hours truncate toward zero.
// The duration choice: "45 min", "2 h", "1 h 30 min".
QString formatDurationForSelection(std::chrono::microseconds duration, const L10n& l10n);

// How long ago or how soon a scan was: "45s", "5m", "25:05h" (whole days count as 24 hours each).
// A negative duration shows as 0 seconds.
QString formatDurationAdaptive(std::chrono::microseconds duration, const L10n& l10n);
