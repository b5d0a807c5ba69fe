/*
 * Maps each address to one file in a flat folder and keeps a running byte count, so that few
 * writes have to list that folder. Reading renews a file's modification time and trim() sorts by
 * that time, so the files themselves carry the order of use and no index is needed. The count in
 * held_ is set by trim(), then adjusted by write() and remove().
 */
#include "core/services/images/image_cache.h"

#include "core/foundation/logging.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>

namespace {

constexpr qsizetype kKeyLength = 64; // a SHA-256 in hexadecimal

bool isEntryName(const QString& name) {
  return name.size() == kKeyLength && std::all_of(name.cbegin(), name.cend(), [](QChar c) {
           return c.isDigit() || (c >= u'a' && c <= u'f');
         });
}

} // namespace

ImageCache::ImageCache(QString folder, qint64 maxBytes) : folder_(std::move(folder)), maxBytes_(maxBytes) {}

QString ImageCache::pathOf(const QUrl& url) const {
  const QByteArray key = QCryptographicHash::hash(url.toEncoded(), QCryptographicHash::Sha256).toHex();
  return QDir(folder_).filePath(QString::fromLatin1(key));
}

std::optional<QByteArray> ImageCache::read(const QUrl& url) const {
  QFile file(pathOf(url));
  if (!file.open(QIODevice::ReadOnly)) {
    return std::nullopt;
  }
  // Read counts as use: the eviction goes by this time.
  file.setFileTime(QDateTime::currentDateTimeUtc(), QFileDevice::FileModificationTime);
  return file.readAll();
}

bool ImageCache::write(const QUrl& url, const QByteArray& bytes) {
  if (bytes.size() > maxBytes_ || !QDir().mkpath(folder_)) {
    return false;
  }
  const QString path = pathOf(url);
  // Must be read before commit() replaces the file. A missing file has size 0, so a new entry adds
  // its full size, while 500 bytes written over 300 add only 200.
  const qint64 replaced = QFileInfo(path).size();
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
    qCWarning(lcUi).noquote() << "Could not cache a picture:" << file.errorString();
    return false;
  }
  if (held_) {
    *held_ += bytes.size() - replaced;
  }
  if (!held_ || *held_ > maxBytes_) {
    trim(QFileInfo(path).fileName());
  }
  return true;
}

void ImageCache::remove(const QUrl& url) {
  const QString path = pathOf(url);
  // Read first, because the size is gone once the file is removed.
  const qint64 size = QFileInfo(path).size();
  if (QFile::remove(path) && held_) {
    *held_ -= size;
  }
}

void ImageCache::trim(const QString& keep) {
  QFileInfoList files = QDir(folder_).entryInfoList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
  // Newest first; what follows once the bound is reached goes.
  std::sort(files.begin(), files.end(), [&keep](const QFileInfo& a, const QFileInfo& b) {
    // The entry just written sorts first whatever its time, so its size is counted before any
    // other is judged.
    if ((a.fileName() == keep) != (b.fileName() == keep)) {
      return a.fileName() == keep;
    }
    return a.lastModified() > b.lastModified();
  });
  qint64 held = 0;
  for (const QFileInfo& file : std::as_const(files)) {
    held += isEntryName(file.fileName()) ? file.size() : 0;
  }
  // With a limit of 1000 and 1050 held, entries are kept up to 900; with exactly 1000 held the
  // bound stays 1000 and no entry is evicted.
  const qint64 bound = held > maxBytes_ ? maxBytes_ - maxBytes_ / 10 : maxBytes_;
  qint64 total = 0;
  for (const QFileInfo& file : std::as_const(files)) {
    total += file.size();
    if (!isEntryName(file.fileName()) || (total > bound && file.fileName() != keep)) {
      QFile::remove(file.filePath());
      // A removed file gives its bytes back to the total, so a smaller, older entry further down
      // may still fit.
      total -= file.size();
    }
  }
  held_ = total;
}
