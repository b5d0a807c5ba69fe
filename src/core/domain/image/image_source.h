#pragma once

#include <QByteArray>
#include <QUrl>

#include <QCoro/QCoroTask>

#include <optional>

// Where the screens' pictures come from. The widgets that draw them know only this, so they need no
// network or disk of their own.
class ImageSource {
public:
  virtual ~ImageSource() = default;

  // The picture's bytes, or none when it cannot be had.
  virtual QCoro::Task<std::optional<QByteArray>> load(QUrl url) = 0;
  // Drops a kept copy that turned out not to decode, so the next load fetches it again.
  virtual void forget(const QUrl& url) = 0;
};
