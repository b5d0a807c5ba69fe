#pragma once

#include <QElapsedTimer>
#include <QObject>

#include <optional>

// Notes when a widget of the given class is first painted after arm(), and when the frame holding
// that paint has been flushed: the moment the visitor could see it. Times are nanoseconds on the
// armed clock.
class FirstPaintWatch : public QObject {
public:
  explicit FirstPaintWatch(const char* className, QObject* parent = nullptr);
  ~FirstPaintWatch() override;

  void arm(const QElapsedTimer& clock);
  void disarm() { clock_ = nullptr; }
  std::optional<qint64> paintedAt() const { return painted_; }

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  const char* className_;
  const QElapsedTimer* clock_ = nullptr;
  bool seen_ = false;
  std::optional<qint64> painted_;
};
