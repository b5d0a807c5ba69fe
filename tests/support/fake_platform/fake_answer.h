#pragma once

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>

#include <chrono>
#include <utility>

// What the fake platform server does with one request: an answer, possibly late, or a fault.
struct FakeAnswer {
  enum class Fault {
    none,
    hang, // reads the request and never answers
    drop, // closes the connection without an answer
  };

  int status = 200;
  QByteArray body;
  QByteArray contentType = "application/vnd.api+json";
  std::chrono::milliseconds delay{0};
  Fault fault = Fault::none;
  // Further headers of the answer (a redirect's Location, a download's Content-Disposition).
  QList<std::pair<QByteArray, QByteArray>> headers{};

  static FakeAnswer json(const QJsonObject& body, int status = 200);
  // A JSON:API error document {"errors": [...]}.
  static FakeAnswer errors(int status, const QJsonArray& errors);
  // Any bytes under any media type: malformed JSON, an HTML error page, nothing.
  static FakeAnswer raw(int status, const QByteArray& body, const QByteArray& contentType);
  // A web page of the platform, as a browser gets it.
  static FakeAnswer html(const QByteArray& body);
  static FakeAnswer redirect(const QByteArray& location, int status = 302);
  static FakeAnswer hang();
  static FakeAnswer drop();

  FakeAnswer after(std::chrono::milliseconds wait) const;
};
