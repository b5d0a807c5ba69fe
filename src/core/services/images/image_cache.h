#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <optional>

// Server pictures kept on disk between runs, one file per address, named by a hash of the address so
// that nothing the server sends ever becomes part of a path. Files are written whole or not at all,
// and the folder stays within its size: the entries used longest ago go first.
class ImageCache {
public:
  ImageCache(QString folder, qint64 maxBytes);

  std::optional<QByteArray> read(const QUrl& url) const;
  // False when the entry could not be written (it is then simply not cached).
  bool write(const QUrl& url, const QByteArray& bytes);
  void remove(const QUrl& url);

  const QString& folder() const { return folder_; }

private:
  QString pathOf(const QUrl& url) const;
  // Drops the oldest entries until the folder fits, and anything that is not an entry (what an
  // interrupted write may have left).
  void trim(const QString& keep);

  QString folder_;
  qint64 maxBytes_;
};
