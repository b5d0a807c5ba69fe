/*
 * Carries a call from path and options to a typed response. httpCall keeps the transport alive and
 * narrows the JSON shape; call builds address, query and body and hands them to sendWithRetries,
 * which runs the interceptors and one attempt per round; attempt takes a connection slot and runs
 * the exchange. The outcome then becomes data, a written file or a list of errors. The running
 * exchanges, the retry timers and a generation counter are shared between calls: cancelAll raises
 * the counter, and a call that finds a number other than its own ends as cancelled.
 */
#include "core/webapi/json_api_transport.h"

#include "core/foundation/logging.h"
#include "core/foundation/redaction.h"
#include "core/services/environment/environment_utils.h"
#include "core/webapi/failure_errors.h"
#include "core/webapi/json_api_flattener.h"
#include "core/webapi/json_media_type.h"
#include "core/webapi/path_segment.h"
#include "core/webapi/region_address.h"
#include "core/webapi/retry_policy.h"

#include <QCoro/QCoroTimer>
#include <QJsonDocument>
#include <QSaveFile>
#include <QTimer>

namespace {

const QByteArray kJsonApiType = "application/vnd.api+json";

// For failures found on this side. The status is 500 whatever the server sent, so a 200 whose body
// does not parse reaches the caller as 500.
JsonApiResponse<QJsonValue> generalFailure() {
  return {500, std::nullopt, QList<ErrorModel>{ErrorModel::local(ErrorType::generalError)}};
}

// Shaped like a failed exchange, so that a call stopped before or between exchanges goes through
// the same failure branch in call() as a transport error.
ExchangeOutcome cancellation() {
  ExchangeOutcome outcome;
  outcome.failure = TransportFailure::cancel;
  outcome.message = QStringLiteral("The request was cancelled.");
  return outcome;
}

// For a call that never reached an exchange; it uses the same mapping as call(), so both kinds of
// cancellation look alike to the caller.
JsonApiResponse<QJsonValue> cancelled() {
  const ExchangeOutcome outcome = cancellation();
  return {failureStatus(outcome), std::nullopt, errorsForFailure(outcome)};
}

QByteArray jsonText(const QJsonValue& value) {
  if (value.isObject()) {
    return QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact);
  }
  if (value.isArray()) {
    return QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact);
  }
  // A bare value: written as the one element of a list, without the brackets.
  const QByteArray list = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
  // The text value "a" becomes the list ["a"], 5 bytes, of which the middle 3 are the value with
  // its quotes.
  return list.mid(1, list.size() - 2);
}

// A body given with another method is left out without an error, and no Content-Type is set for
// it.
bool sendsBody(HttpMethod method) {
  return method == HttpMethod::post || method == HttpMethod::patch || method == HttpMethod::put;
}

QUrl withQuery(QUrl url, const QueryEntries& entries) {
  if (entries.isEmpty()) {
    return url;
  }
  // The address may carry a query of its own: a=1 with an entry b=2 gives a=1&b=2. Both halves are
  // already percent-encoded, so they are plain ASCII and must not be encoded again.
  QByteArray query = url.query(QUrl::FullyEncoded).toLatin1();
  if (!query.isEmpty()) {
    query += '&';
  }
  query += encodeQuery(entries);
  url.setQuery(QString::fromLatin1(query), QUrl::StrictMode);
  return url;
}

// The answer's body as a JSON value: parsed when it is declared JSON, else its text. Absent when empty.
std::optional<QJsonValue> answerData(const ExchangeOutcome& outcome) {
  // Tested before the media type, because an empty body declared as JSON would fail to parse,
  // while here it is a success without data.
  if (outcome.body.isEmpty()) {
    return std::nullopt;
  }
  if (!isJsonMediaType(outcome.contentType)) {
    return QJsonValue(QString::fromUtf8(outcome.body));
  }
  QJsonParseError error;
  const QJsonDocument document = QJsonDocument::fromJson(outcome.body, &error);
  if (error.error != QJsonParseError::NoError) {
    throw JsonApiFormatError("the answer is not valid JSON");
  }
  return document.isObject() ? QJsonValue(document.object()) : QJsonValue(document.array());
}

// Flattens twice: once with the include list for the data, once without "included" to find the meta
// data that belongs to a single primary resource.
QJsonObject flattenAnswer(const QJsonObject& document, const std::optional<QString>& include) {
  QJsonObject flat = flattenJsonApiDocument(document, include);
  QJsonObject withoutIncluded = document;
  withoutIncluded.remove(QStringLiteral("included"));
  const QJsonValue primary =
      flattenJsonApiDocument(withoutIncluded, std::nullopt).value(QStringLiteral("data"));
  // The meta of a single primary resource wins over the document's own. A list, or a resource
  // without meta, falls back to the document's, and null is written when that is absent too, so
  // the key is present either way.
  if (primary.isObject() && primary.toObject().contains(QStringLiteral("meta"))) {
    flat.insert(QStringLiteral("meta"), primary.toObject().value(QStringLiteral("meta")));
  } else {
    flat.insert(QStringLiteral("meta"), document.value(QStringLiteral("meta")).isUndefined()
                                            ? QJsonValue(QJsonValue::Null)
                                            : document.value(QStringLiteral("meta")));
  }
  return flat;
}

// The order counts: parse, flatten, then cut down to the data member. An empty body skips the last
// two steps and stays a success without data, even with extractData set.
JsonApiResponse<QJsonValue> successResponse(const ExchangeOutcome& outcome, const HttpCallOptions& options,
                                            const std::optional<QString>& include) {
  const int status = outcome.status.value_or(200);
  std::optional<QJsonValue> data = answerData(outcome);
  if (options.isJsonApi && data) {
    if (!data->isObject()) {
      throw JsonApiFormatError("a JSON:API answer that is not an object");
    }
    data = flattenAnswer(data->toObject(), include);
  }
  if (options.extractData && data) {
    // toObject() gives an empty object for a list or a text, so a body of the wrong shape also
    // ends as missing data.
    const QJsonValue member = data->toObject().value(QStringLiteral("data"));
    if (member.isUndefined() || member.isNull()) {
      throw JsonApiFormatError("the answer has no data");
    }
    data = member;
  }
  return {status, data, std::nullopt, outcome.body};
}

JsonApiResponse<QJsonValue> downloadResponse(const ExchangeOutcome& outcome, const QString& path) {
  // QSaveFile writes to a temporary file and replaces the target only in commit(), so a failed or
  // short write leaves an earlier file at this path as it was.
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(outcome.body) != outcome.body.size() || !file.commit()) {
    qCWarning(lcNetwork).noquote() << "Could not write the download:" << file.errorString();
    return generalFailure();
  }
  return {outcome.status.value_or(200), std::nullopt, std::nullopt};
}

// A response without data keeps its status and errors, so failures pass through unchanged. Data of
// the wrong shape is replaced as a whole: a list answered with 200 to a QJsonObject call gives
// status 500, no data and no text.
template <typename T> JsonApiResponse<T> narrowed(const JsonApiResponse<QJsonValue>& response) {
  if constexpr (std::is_same_v<T, QJsonValue>) {
    return response;
  } else {
    if (!response.data) {
      return {response.status, std::nullopt, response.errors, response.text};
    }
    if constexpr (std::is_same_v<T, QJsonObject>) {
      if (response.data->isObject()) {
        return {response.status, response.data->toObject(), response.errors, response.text};
      }
    } else {
      if (response.data->isArray()) {
        return {response.status, response.data->toArray(), response.errors, response.text};
      }
    }
    const JsonApiResponse<QJsonValue> failure = generalFailure();
    return {failure.status, std::nullopt, failure.errors};
  }
}

} // namespace

JsonApiTransport::JsonApiTransport(UserDataService storage, EnvironmentUtils environment,
                                   std::shared_ptr<ConnectionPool> connections, HttpClientSettings settings)
    : storage_(std::move(storage)), environment_(std::move(environment)), settings_(std::move(settings)),
      connections_(std::move(connections)) {}

JsonApiTransport::~JsonApiTransport() {
  // Also withdraws this transport from the pool, which is shared and may outlive it.
  cancelAll();
}

template <typename T>
QCoro::Task<JsonApiResponse<T>> JsonApiTransport::httpCall(QString path, HttpMethod method,
                                                           HttpCallOptions options) {
  // Stays in the coroutine frame until the call ends, since members are used after each
  // suspension, when the caller may have let go of its pointer. It needs a transport owned by a
  // shared_ptr; otherwise shared_from_this throws.
  const auto self = shared_from_this();
  co_return narrowed<T>(co_await call(std::move(path), method, std::move(options)));
}

// The template's body is visible only here, so these three instantiations are the ones other files
// can link against; a further type needs a line here and in the header.
template QCoro::Task<JsonApiResponse<QJsonValue>> JsonApiTransport::httpCall(QString, HttpMethod,
                                                                             HttpCallOptions);
template QCoro::Task<JsonApiResponse<QJsonObject>> JsonApiTransport::httpCall(QString, HttpMethod,
                                                                              HttpCallOptions);
template QCoro::Task<JsonApiResponse<QJsonArray>> JsonApiTransport::httpCall(QString, HttpMethod,
                                                                             HttpCallOptions);

// Interceptors run in the order they were added, so a later one sees and can replace the headers
// of an earlier one. Add them before the first call: sendWithRetries walks this vector across
// suspensions, and growing it would invalidate the walk.
void JsonApiTransport::addInterceptor(std::unique_ptr<RequestInterceptor> interceptor) {
  interceptors_.push_back(std::move(interceptor));
}

void JsonApiTransport::cancelAll() {
  // Raised first, so that whatever the steps below wake up already sees a different number. Calls
  // made afterwards take the new number and run normally.
  ++cancelGeneration_;
  connections_->withdraw(this);
  // Later, so that no call goes on inside the caller (which may be a destructor).
  for (HttpExchange* exchange : std::as_const(running_)) {
    // Qt discards the queued call if the exchange is destroyed before its turn.
    QMetaObject::invokeMethod(exchange, &HttpExchange::cancel, Qt::QueuedConnection);
  }
  for (QTimer* wait : std::as_const(retryWaits_)) {
    // Restarted rather than stopped: a stopped timer would never fire, and the coroutine waiting
    // for it would never resume.
    wait->start(0);
  }
}

void JsonApiTransport::close() {
  // Nothing sets this back, and call() tests it on entry, which makes the cancellation last.
  closed_ = true;
  cancelAll();
}

QCoro::Task<JsonApiResponse<QJsonValue>> JsonApiTransport::call(QString path, HttpMethod method,
                                                                HttpCallOptions options) {
  if (closed_) {
    co_return cancelled();
  }
  if (hasEmptySegment(path)) {
    qCWarning(lcNetwork).noquote() << "Refused" << methodName(method) << redactedText(path)
                                   << "before sending: an id in it is empty";
    co_return generalFailure();
  }
  // Taken before the first suspension. If it is 3 and cancelAll runs during the region lookup,
  // sendWithRetries finds 4 and sends nothing.
  const quint64 generation = cancelGeneration_;
  std::optional<QString> base = options.baseUrl;
  if (!base) {
    base = co_await regionAddress(storage_, environment_, &EnvironmentUtils::webApiAuthorityForRegion);
    if (!base) {
      co_return generalFailure();
    }
  }
  const QUrl address(*base + path);
  // Applies to a base address from the options as well as to the region's own.
  if (address.scheme() != QStringLiteral("https") || address.host().isEmpty()) {
    qCWarning(lcNetwork).noquote() << "Refused to send a request to" << redactedUrl(address);
    co_return generalFailure();
  }

  QueryEntries query;
  std::optional<QString> include;
  if (options.include) {
    // The same joined text, such as "a,b", goes to the server now and to the flattener once the
    // answer is there.
    include = options.include->join(u',');
    setQueryEntry(query, QStringLiteral("include"), *include);
  }
  for (const auto& [key, value] : options.filters) {
    setQueryEntry(query, key, value);
  }
  // Set after the filters, so a parameter with a filter's key replaces its value but keeps its
  // position.
  for (const auto& [key, value] : options.queryParameters) {
    setQueryEntry(query, key, value);
  }

  RequestOptions request{method, withQuery(address, query), {{"Accept", kJsonApiType}}, options.withoutToken};
  std::optional<QByteArray> body;
  if (sendsBody(method) && options.body) {
    body = jsonText(*options.body);
    request.setHeader("Content-Type", kJsonApiType);
  }

  const ExchangeOutcome outcome = co_await sendWithRetries(std::move(request), std::move(body), generation);
  if (outcome.failure) {
    if (outcome.refused) {
      qCWarning(lcNetwork).noquote() << methodName(method) << redactedUrl(address)
                                     << "refused:" << outcome.message;
      co_return generalFailure();
    }
    qCWarning(lcNetwork).noquote() << methodName(method) << redactedUrl(address)
                                   << "failed:" << outcome.message;
    co_return JsonApiResponse<QJsonValue>{failureStatus(outcome), std::nullopt, errorsForFailure(outcome)};
  }
  // Downloads branch off before any JSON handling, so isJsonApi and extractData have no effect on
  // them.
  if (method == HttpMethod::download) {
    co_return downloadResponse(outcome, options.downloadFilePath);
  }
  try {
    co_return successResponse(outcome, options, include);
  } catch (const JsonApiFormatError& error) {
    qCWarning(lcNetwork).noquote() << methodName(method) << redactedUrl(address)
                                   << "gave an unusable answer:" << error.what();
    co_return generalFailure();
  }
}

QCoro::Task<ExchangeOutcome> JsonApiTransport::sendWithRetries(RequestOptions options,
                                                               std::optional<QByteArray> body,
                                                               quint64 generation) {
  // Two delays make three attempts: one at once and one after each delay. At attemptIndex 2 the
  // test 2 + 1 >= 3 ends the loop, so the delay lookup stays inside the list.
  const qsizetype attempts = settings_.retryDelays.size() + 1;
  for (qsizetype attemptIndex = 0;; ++attemptIndex) {
    // Run again for each attempt on the same options, which still hold the changes of the round
    // before; an interceptor should therefore replace a header, not append it.
    for (const auto& interceptor : interceptors_) {
      co_await interceptor->onRequest(options);
    }
    if (generation != cancelGeneration_) {
      co_return cancellation();
    }
    ExchangeOutcome outcome = co_await attempt(options, body, generation);
    if (attemptIndex + 1 >= attempts || !shouldRetry(options.method, outcome)) {
      co_return outcome;
    }
    // A cancelAll during the attempt found no retry timer to cut short, so without this test the
    // call would sit out the full delay first.
    if (generation != cancelGeneration_) {
      co_return cancellation();
    }
    qCInfo(lcNetwork).noquote()
        << "Retrying" << methodName(options.method) << redactedUrl(options.url)
        << QStringLiteral("(attempt %1 of %2) after:").arg(attemptIndex + 2).arg(attempts) << outcome.message;
    co_await wait(settings_.retryDelays.at(attemptIndex));
  }
}

QCoro::Task<ExchangeOutcome>
JsonApiTransport::attempt(RequestOptions options, const std::optional<QByteArray>& body, quint64 generation) {
  // The attempt's timers start once it is handed over: a request waiting for a connection has not
  // begun to connect.
  const std::shared_ptr<HostConnections> host = connections_->forUrl(options.url);
  const std::optional<ConnectionQueue::Slot> slot = co_await host->queue().acquire(this);
  // The wait for a slot can be long, so the generation is compared once more before anything is
  // sent.
  if (!slot || generation != cancelGeneration_) {
    co_return cancellation();
  }
  // The shared pointer keeps this manager alive through the exchange, and the same one is named to
  // replaceStalled afterwards.
  const std::shared_ptr<QNetworkAccessManager> network = host->network();
  ExchangeRequest request{options.method, options.url, options.headers, body};
  HttpExchange exchange(network, settings_, host->trust());
  // The set holds the address of a local, so the removal must follow as soon as the exchange ends;
  // otherwise cancelAll would reach a destroyed object.
  running_.insert(&exchange);
  ExchangeOutcome outcome = co_await exchange.run(std::move(request));
  running_.remove(&exchange);
  if (outcome.connectMayHaveStalled) {
    // No later attempt waits on a stalled connection.
    host->replaceStalled(network);
  }
  co_return outcome;
}

QCoro::Task<> JsonApiTransport::wait(std::chrono::milliseconds delay) {
  QTimer timer;
  timer.setSingleShot(true);
  // Qt's default coarse timers may be off by about 5 percent, so they could fire early.
  timer.setTimerType(Qt::PreciseTimer);
  // Lets cancelAll find the timer; like an exchange, it is a local and must leave the set before
  // the frame ends.
  retryWaits_.insert(&timer);
  timer.start(delay);
  co_await timer;
  retryWaits_.remove(&timer);
}
