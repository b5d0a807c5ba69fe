/*
 * Serialises the array and wraps it as a 200 answer of type application/json.
 */
#include "support/plain_json_answer.h"

#include <QJsonDocument>

FakeAnswer plainJsonAnswer(const QJsonArray& body) {
  return FakeAnswer::raw(200, QJsonDocument(body).toJson(), "application/json");
}
