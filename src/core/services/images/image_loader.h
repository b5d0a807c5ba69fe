#pragma once

#include "core/domain/image/image_source.h"
#include "core/services/images/image_cache.h"
#include "core/webapi/http_client_settings.h"

#include <QByteArray>
#include <QFuture>
#include <QHash>
#include <QPromise>
#include <QUrl>

#include <QCoro/QCoroTask>

#include <memory>
#include <optional>

class QNetworkAccessManager;

// The server's pictures for the screens: from the disk cache when it has them, else fetched over
// verified HTTPS within the web client's time-outs and the download size bound, and cached once they
// look like a picture. Requests for an address that is already being fetched wait for that fetch.
// Owned by a shared pointer, which each fetch holds, so a fetch never outlives the loader.
class ImageLoader : public ImageSource, public std::enable_shared_from_this<ImageLoader> {
public:
  ImageLoader(QString cacheFolder, HttpClientSettings http, qint64 cacheBytes);

  // The picture's bytes; none for an address that is not https, a failed or refused fetch, or an
  // answer that is not a picture.
  QCoro::Task<std::optional<QByteArray>> load(QUrl url) override;
  // Drops a cached picture that turned out not to decode, so the next load fetches it again.
  void forget(const QUrl& url) override;

  const ImageCache& cache() const { return cache_; }

private:
  using Bytes = std::optional<QByteArray>;

  QFuture<Bytes> fetchShared(const QUrl& url);
  QCoro::Task<> fetchInto(QPromise<Bytes> promise, QUrl url);
  QCoro::Task<Bytes> fetch(QUrl url);

  HttpClientSettings http_;
  ImageCache cache_;
  std::shared_ptr<QNetworkAccessManager> network_;
  QHash<QUrl, QFuture<Bytes>> running_;
};
