#pragma once

#include "l10n/l10n.h"

#include <QList>
#include <QStringList>

#include <functional>

// One call of every operation, with arguments no translation contains, so each can be found in the
// result.
struct L10nOperationCall {
  L10nOperationKey key;
  std::function<QString(const L10n&)> call;
  QStringList arguments;
};

QList<L10nOperationCall> l10nOperationCalls();
