#include "core/webapi/path_segment.h"

#include <QUrl>

QString pathSegment(const QString& id) {
  return QString::fromLatin1(QUrl::toPercentEncoding(id));
}
