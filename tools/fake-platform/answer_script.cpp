/*
 * Turns a JSON file into the answers a fake server gives: each entry of the list becomes one
 * FakeAnswer, handed to the server under its method and path in the file's order. Entries are
 * registered as they are read, so when a later one throws, the earlier ones stay.
 */
#include "answer_script.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <stdexcept>

namespace {

FakeAnswer answerOf(const QJsonObject& entry) {
  FakeAnswer answer;
  // A status that is missing or not a whole number, such as the text "404", becomes 200.
  answer.status = entry.value(QStringLiteral("status")).toInt(200);
  const QJsonValue body = entry.value(QStringLiteral("body"));
  if (body.isString()) {
    answer.body = body.toString().toUtf8();
  } else if (body.isObject()) {
    answer.body = QJsonDocument(body.toObject()).toJson(QJsonDocument::Compact);
  } else if (body.isArray()) {
    answer.body = QJsonDocument(body.toArray()).toJson(QJsonDocument::Compact);
  }
  // Tested by presence, since reading a missing key would overwrite FakeAnswer's own default with
  // an empty type.
  if (entry.contains(QStringLiteral("contentType"))) {
    answer.contentType = entry.value(QStringLiteral("contentType")).toString().toUtf8();
  }
  answer.delay = std::chrono::milliseconds(entry.value(QStringLiteral("delayMs")).toInteger(0));
  const QString fault = entry.value(QStringLiteral("fault")).toString();
  if (fault == QStringLiteral("hang")) {
    answer.fault = FakeAnswer::Fault::hang;
  } else if (fault == QStringLiteral("drop")) {
    answer.fault = FakeAnswer::Fault::drop;
  } else if (!fault.isEmpty()) {
    // A misspelt fault stops the load instead of passing as a normal answer.
    throw std::runtime_error("unknown fault " + fault.toStdString());
  }
  return answer;
}

} // namespace

void loadAnswerScript(FakePlatformServer& server, const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    throw std::runtime_error("cannot read " + path.toStdString());
  }
  const QJsonDocument document = QJsonDocument::fromJson(file.readAll());
  // Text that does not parse yields a null document, so it ends here too.
  if (!document.isObject()) {
    throw std::runtime_error(path.toStdString() + " is not a JSON object");
  }
  const QJsonArray answers = document.object().value(QStringLiteral("answers")).toArray();
  for (const QJsonValue& value : answers) {
    const QJsonObject entry = value.toObject();
    const QByteArray method = entry.value(QStringLiteral("method")).toString(QStringLiteral("GET")).toUtf8();
    const QString route = entry.value(QStringLiteral("path")).toString();
    if (entry.value(QStringLiteral("once")).toBool()) {
      server.enqueue(method, route, answerOf(entry));
    } else {
      server.setAnswer(method, route, answerOf(entry));
    }
  }
}
