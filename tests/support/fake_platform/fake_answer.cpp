/*
 * Builds the answers of a fake server, each starting from the defaults of FakeAnswer: status 200,
 * the JSON:API media type, no delay and no fault. errors() goes through json(), html() and
 * redirect() go through raw(), and hang() and drop() set nothing but the fault.
 */
#include "support/fake_platform/fake_answer.h"

#include <QJsonDocument>

FakeAnswer FakeAnswer::json(const QJsonObject& body, int status) {
  FakeAnswer answer;
  answer.status = status;
  answer.body = QJsonDocument(body).toJson(QJsonDocument::Compact);
  return answer;
}

FakeAnswer FakeAnswer::errors(int status, const QJsonArray& errors) {
  return json(QJsonObject{{QStringLiteral("errors"), errors}}, status);
}

FakeAnswer FakeAnswer::raw(int status, const QByteArray& body, const QByteArray& contentType) {
  FakeAnswer answer;
  answer.status = status;
  answer.body = body;
  answer.contentType = contentType;
  return answer;
}

FakeAnswer FakeAnswer::html(const QByteArray& body) {
  return raw(200, body, "text/html; charset=utf-8");
}

FakeAnswer FakeAnswer::redirect(const QByteArray& location, int status) {
  FakeAnswer answer = raw(status, {}, "text/plain");
  answer.headers.append({"Location", location});
  return answer;
}

FakeAnswer FakeAnswer::hang() {
  FakeAnswer answer;
  answer.fault = Fault::hang;
  return answer;
}

FakeAnswer FakeAnswer::drop() {
  FakeAnswer answer;
  answer.fault = Fault::drop;
  return answer;
}

FakeAnswer FakeAnswer::after(std::chrono::milliseconds wait) const {
  // Works on a copy, so one answer can be reused with several delays and the call can be chained
  // onto any of the builders.
  FakeAnswer later = *this;
  later.delay = wait;
  return later;
}
