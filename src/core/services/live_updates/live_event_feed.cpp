/*
 * Emits received() for each delivered event, with an empty text when returnData_ is false.
 */
#include "core/services/live_updates/live_event_feed.h"

LiveEventFeed::LiveEventFeed(QString event, bool returnData, QObject* parent)
    : QObject(parent), event_(std::move(event)), returnData_(returnData) {}

void LiveEventFeed::deliver(const QString& data) {
  Q_EMIT received(returnData_ ? data : QString());
}
