#pragma once

#include <QObject>
#include <QString>

// The shared feed of one live-update event: every subscriber gets every event from the moment it
// connects, with the event's data text as it came (decoding it is the subscriber's business). A
// feed that returns no data gives an empty text per event, whatever the payload.
class LiveEventFeed : public QObject {
  Q_OBJECT
public:
  LiveEventFeed(QString event, bool returnData, QObject* parent = nullptr);

  const QString& event() const { return event_; }
  bool returnsData() const { return returnData_; }

  // Passes one received event on to the subscribers.
  void deliver(const QString& data);

Q_SIGNALS:
  void received(const QString& data);

private:
  QString event_;
  bool returnData_;
};
