#include "core/webapi/path_segment.h"

#include <QUrl>

QString pathSegment(const QString& id) {
  // "." and ".." would be removed as dot segments, by Qt before sending and by servers on arrival, and
  // "%2E" is no way out: QUrl decodes it back to a dot. Their dots go as "%252E", which nothing turns
  // into a dot again: the server looks for an id "%2E" and finds nothing.
  if (id == u"." || id == u"..") {
    return QStringLiteral("%252E").repeated(id.size());
  }
  return QString::fromLatin1(QUrl::toPercentEncoding(id));
}

bool hasEmptySegment(QStringView path) {
  return path.endsWith(u'/') || path.contains(u"//");
}
