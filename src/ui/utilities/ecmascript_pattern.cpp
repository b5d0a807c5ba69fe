#include "ui/utilities/ecmascript_pattern.h"

QRegularExpression ecmaScriptPattern(QString pattern) {
  // The patterns of this program never escape "$", so every one is an end anchor.
  return QRegularExpression(pattern.replace(u'$', QStringLiteral("\\z")));
}
