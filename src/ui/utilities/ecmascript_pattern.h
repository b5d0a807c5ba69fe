#pragma once

#include <QRegularExpression>
#include <QString>

// A pattern written for an ECMAScript engine, compiled so that it means the same: there "$" matches only
// at the very end of the text, while PCRE also matches before a final line break.
QRegularExpression ecmaScriptPattern(QString pattern);
