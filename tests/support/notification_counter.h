#pragma once

#include <QObject>
#include <QSet>

class QWidget;

// Counts the notification cards a window shows, each once, also those a later one replaced.
class NotificationCounter : public QObject {
public:
  explicit NotificationCounter(QWidget& window);
  int count() const { return static_cast<int>(cards_.size()); }

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  QSet<const QObject*> cards_;
};
