#pragma once

#include "core/domain/display_panel/display_panel.h"

#include <QObject>
#include <QString>

#include <optional>

// The shared feed of one live-update event: every subscriber gets every event from the moment it
// connects. A feed that returns no data gives none per event, whatever the payload; otherwise a
// payload that does not decode as a panel arrives as a failure, not as a value.
class LiveEventFeed : public QObject {
  Q_OBJECT
public:
  LiveEventFeed(QString event, bool returnData, QObject* parent = nullptr);

  const QString& event() const { return event_; }
  bool returnsData() const { return returnData_; }

  // Decodes the data of one received event for the subscribers.
  void deliver(const QString& data);

Q_SIGNALS:
  void received(const std::optional<DisplayPanel>& panel);
  void failed(const QString& reason);

private:
  QString event_;
  bool returnData_;
};
