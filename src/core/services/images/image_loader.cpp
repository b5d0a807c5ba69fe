/*
 * Serves a picture from disk, or downloads it once for all callers that want it at the same time.
 * load() asks the cache first, then awaits the future from fetchShared(), which is either the one
 * already in running_ or that of a new fetchInto(). fetchInto() runs fetch() and passes its result
 * on through the promise. running_ and network_ are used without a lock, so calls belong on one
 * thread.
 */
#include "core/services/images/image_loader.h"

#include "core/async/spawn.h"
#include "core/foundation/logging.h"
#include "core/foundation/redaction.h"
#include "core/webapi/http_exchange.h"

#include <QBuffer>
#include <QImageReader>
#include <QNetworkAccessManager>

#include <QCoro/QCoroFuture>

namespace {

std::shared_ptr<QNetworkAccessManager> freshNetwork() {
  // Deleted on a later turn: the last exchange lets go of it inside one of its replies' signals.
  return {new QNetworkAccessManager, [](QNetworkAccessManager* network) { network->deleteLater(); }};
}

// By the bytes, never by the address or the server's media type: an error page sent with status 200
// must not stay in the cache.
bool looksLikePicture(const QByteArray& bytes) {
  QBuffer buffer;
  buffer.setData(bytes);
  buffer.open(QIODevice::ReadOnly);
  return QImageReader(&buffer).canRead();
}

} // namespace

ImageLoader::ImageLoader(QString cacheFolder, HttpClientSettings http, qint64 cacheBytes)
    : http_(std::move(http)), cache_(std::move(cacheFolder), cacheBytes), network_(freshNetwork()) {}

QCoro::Task<std::optional<QByteArray>> ImageLoader::load(QUrl url) {
  // Checked before the cache, so a refused address touches neither disk nor network.
  if (url.scheme() != QStringLiteral("https") || url.host().isEmpty()) {
    co_return std::nullopt;
  }
  if (Bytes cached = cache_.read(url)) {
    co_return cached;
  }
  const QFuture<Bytes> shared = fetchShared(url);
  co_return co_await shared;
}

void ImageLoader::forget(const QUrl& url) {
  cache_.remove(url);
}

QFuture<ImageLoader::Bytes> ImageLoader::fetchShared(const QUrl& url) {
  const auto running = running_.constFind(url);
  if (running != running_.cend()) {
    return *running;
  }
  QPromise<Bytes> promise;
  const QFuture<Bytes> future = promise.future();
  // Entered before the coroutine starts: should the fetch end without suspending, its remove()
  // would otherwise come before this insert and leave a finished future behind for good.
  running_.insert(url, future);
  spawn(fetchInto(std::move(promise), url));
  return future;
}

QCoro::Task<> ImageLoader::fetchInto(QPromise<Bytes> promise, QUrl url) {
  // Keeps the members valid across the co_await. It needs a loader already owned by a shared
  // pointer, and throws std::bad_weak_ptr otherwise.
  const auto self = shared_from_this();
  promise.start();
  const Bytes bytes = co_await fetch(url);
  // Taken out before the promise finishes, so that a waiter which loads again after a failure
  // starts a new fetch instead of getting the old result.
  running_.remove(url);
  promise.addResult(bytes);
  promise.finish();
}

QCoro::Task<ImageLoader::Bytes> ImageLoader::fetch(QUrl url) {
  const QList<std::pair<QByteArray, QByteArray>> headers{{"Accept", "image/*"}};
  ExchangeRequest request{HttpMethod::download, url, headers, std::nullopt};
  HttpExchange exchange(network_, http_);
  ExchangeOutcome outcome = co_await exchange.run(std::move(request));
  if (outcome.connectMayHaveStalled) {
    // No later fetch waits on a stalled connection.
    network_ = freshNetwork();
  }
  if (outcome.failure) {
    qCWarning(lcNetwork).noquote() << "Could not load the picture" << redactedUrl(url) << outcome.message;
    co_return std::nullopt;
  }
  if (!looksLikePicture(outcome.body)) {
    qCWarning(lcNetwork).noquote() << "The answer for" << redactedUrl(url) << "is not a picture";
    co_return std::nullopt;
  }
  // The result is ignored: a failed write only means another download later.
  cache_.write(url, outcome.body);
  co_return outcome.body;
}
