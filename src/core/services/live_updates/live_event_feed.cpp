#include "core/services/live_updates/live_event_feed.h"

#include "core/foundation/logging.h"
#include "core/services/live_updates/display_panel_event.h"

#include <exception>

LiveEventFeed::LiveEventFeed(QString event, bool returnData, QObject* parent)
    : QObject(parent), event_(std::move(event)), returnData_(returnData) {}

void LiveEventFeed::deliver(const QString& data) {
  if (!returnData_) {
    Q_EMIT received(std::nullopt);
    return;
  }
  std::optional<DisplayPanel> panel;
  try {
    panel = decodeDisplayPanelEvent(data);
  } catch (const std::exception& error) {
    // The payload carries the panel's secrets: only the reason is passed on, never the data.
    qCWarning(lcLiveUpdates) << "payload of" << event_ << "does not decode";
    Q_EMIT failed(QString::fromUtf8(error.what()));
    return;
  }
  Q_EMIT received(panel);
}
