#pragma once

#include "core/services/environment/environment_utils.h"
#include "core/services/storage/user_data_service.h"
#include "core/webapi/connection_pool.h"
#include "core/webapi/http_call_options.h"
#include "core/webapi/http_client_settings.h"
#include "core/webapi/http_exchange.h"
#include "core/webapi/http_method.h"
#include "core/webapi/json_api_response.h"
#include "core/webapi/request_interceptor.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QObject>
#include <QSet>
#include <QTimer>

#include <QCoro/QCoroTask>

#include <memory>
#include <vector>

// One HTTP exchange per call against the region's server: retries, interceptors, JSON:API
// flattening and the mapping of every failure to ErrorModels. It never throws for a transport, HTTP
// or format failure. TLS is always verified against the system's trusted roots. Its requests go over
// connections it shares with the other transports of the process; its calls, their cancellation
// and its lifetime are its own. It is owned by a shared pointer, which each running call holds, so a
// call never outlives the transport.
class JsonApiTransport : public QObject, public std::enable_shared_from_this<JsonApiTransport> {
  Q_OBJECT
public:
  JsonApiTransport(UserDataService storage, EnvironmentUtils environment,
                   std::shared_ptr<ConnectionPool> connections, HttpClientSettings settings);
  ~JsonApiTransport() override;

  // T is QJsonValue, QJsonObject or QJsonArray; data of another shape is a failure (status 500).
  template <typename T = QJsonValue>
  QCoro::Task<JsonApiResponse<T>> httpCall(QString path, HttpMethod method, HttpCallOptions options = {});

  void addInterceptor(std::unique_ptr<RequestInterceptor> interceptor);
  // Ends every running call as a cancellation on the next turn of the event loop, also one that
  // waits for its next attempt; cancelled calls are not retried.
  void cancelAll();
  // Cancels every running call and every later one.
  void close();

private:
  QCoro::Task<JsonApiResponse<QJsonValue>> call(QString path, HttpMethod method, HttpCallOptions options);
  QCoro::Task<ExchangeOutcome> sendWithRetries(RequestOptions options, std::optional<QByteArray> body,
                                               quint64 generation);
  QCoro::Task<ExchangeOutcome> attempt(RequestOptions options, const std::optional<QByteArray>& body,
                                       quint64 generation);
  QCoro::Task<> wait(std::chrono::milliseconds delay);

  UserDataService storage_;
  EnvironmentUtils environment_;
  HttpClientSettings settings_;
  std::shared_ptr<ConnectionPool> connections_;
  std::vector<std::unique_ptr<RequestInterceptor>> interceptors_;
  QSet<HttpExchange*> running_;
  QSet<QTimer*> retryWaits_;
  quint64 cancelGeneration_ = 0;
  bool closed_ = false;
};

extern template QCoro::Task<JsonApiResponse<QJsonValue>> JsonApiTransport::httpCall(QString, HttpMethod,
                                                                                    HttpCallOptions);
extern template QCoro::Task<JsonApiResponse<QJsonObject>> JsonApiTransport::httpCall(QString, HttpMethod,
                                                                                     HttpCallOptions);
extern template QCoro::Task<JsonApiResponse<QJsonArray>> JsonApiTransport::httpCall(QString, HttpMethod,
                                                                                    HttpCallOptions);
