#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <optional>

// Server pictures kept on disk between runs, one file per address, named by a hash of the address so
// that nothing the server sends ever becomes part of a path. Files are written whole or not at all,
// and the folder stays within its size: the entries used longest ago go first. The folder is looked
// through only on the first write and when a write takes it over its size, which then frees a tenth
// of it, so that a full cache does not read the whole folder for every picture.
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
  // Drops anything that is not an entry (what an interrupted write may have left) and, when the folder
  // is over its size, the oldest entries but `keep` until a tenth of it is free.
  void trim(const QString& keep);

  QString folder_;
  qint64 maxBytes_;
  // What the folder holds by the last look through it and the writes since; unknown before.
  std::optional<qint64> held_;
};
