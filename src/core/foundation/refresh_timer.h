#pragma once

#include <QObject>

// A refresh that comes again and again: `due` at each of its moments, until the timer is destroyed.
class RefreshTimer : public QObject {
  Q_OBJECT
public:
  using QObject::QObject;

Q_SIGNALS:
  void due();
};
