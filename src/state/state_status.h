#pragma once

#include <QString>

// Where a holder's last operation stands; `request` means one is running.
enum class StateStatus { initial, request, success, failure };

// "StateStatus." followed by the value's name.
QString toString(StateStatus status);
