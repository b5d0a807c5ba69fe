/*
 * Builds the download path from the cache folder and two filtered ids, creating the folder on the
 * way.
 */
#include "core/webapi/ticket_file.h"

#include "core/foundation/logging.h"

#include <QDir>
#include <QStandardPaths>

namespace {
// Other characters are dropped, not replaced: "../a-1" becomes "a-1". An id without allowed
// characters gives an empty part.
QString fileNamePart(const QString& id) {
  QString kept;
  for (const QChar c : id) {
    if ((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'_' ||
        c == u'-') {
      kept.append(c);
    }
  }
  return kept;
}
} // namespace

namespace TicketFile {

std::optional<QString> pathFor(const QString& bookingId, const QString& templateId) {
  const QString folder =
      QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/file_cache");
  // mkpath also succeeds when the folder already exists, so repeated calls are fine.
  if (!QDir().mkpath(folder)) {
    qCWarning(lcNetwork).noquote() << "Could not create the ticket folder" << folder;
    return std::nullopt;
  }
  return folder + u'/' + fileNamePart(bookingId) + u'_' + fileNamePart(templateId);
}

} // namespace TicketFile
