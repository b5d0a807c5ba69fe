/*
 * Declares a one-field value record; equality compares the text, so "07" and "7" are different
 * tickets.
 */
#pragma once

#include "core/domain/json/record_hash.h"

#include <QJsonObject>
#include <QString>

// A booking's place in a queue.
struct QueueTicket {
  QString number;

  bool operator==(const QueueTicket&) const = default;

  static QueueTicket fromJson(const QJsonObject& json);
  QJsonObject toJson() const;
  QString toString() const;
};
