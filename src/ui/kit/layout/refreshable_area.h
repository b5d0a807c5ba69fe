#pragma once

#include "ui/kit/themed.h"

#include <QScrollArea>

#include <QCoro/QCoroTask>

#include <functional>

class GradientSpinner;

// A status page's area that an operator pulls down to reload: the content fills exactly the space
// offered, as if it did not scroll, and can always be pulled. A pull past the threshold shows the
// ring and starts the refresh once; the ring turns until the refresh ends. Pulls of scrolling areas
// inside the content do not count.
class RefreshableArea : public QScrollArea, public Themed {
  Q_OBJECT
public:
  static constexpr int kPullThreshold = 80;

  RefreshableArea(QWidget* content, std::function<QCoro::Task<>()> onRefresh, const Look& look = {},
                  QWidget* parent = nullptr);

  void setLook(const Look& look) override;
  bool isRefreshing() const { return refreshing_; }

protected:
  bool event(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

private:
  void refresh();

  std::function<QCoro::Task<>()> onRefresh_;
  GradientSpinner* ring_;
  bool armed_ = false;
  bool refreshing_ = false;
};
