#pragma once

#include <QString>

// The operating system's zone name, with the current spelling "Kyiv" for every "Kiev" in it.
QString getLocalTimezoneName();
