#include "ui/shell/kiosk_window.h"

#include "core/foundation/logging.h"

#include <QCloseEvent>
#include <QPalette>
#include <QVBoxLayout>
#include <QWindow>

KioskWindow::KioskWindow(bool kioskMode, QWidget* parent) : QWidget(parent), kioskMode_(kioskMode) {
  setAutoFillBackground(true);
  QPalette background = palette();
  background.setColor(QPalette::Window, Qt::white);
  setPalette(background);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);

  if (kioskMode_) {
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
  } else {
    setWindowFlags(Qt::Window);
    setGeometry(QRect(kNormalTopLeft, kNormalSize));
  }
}

void KioskWindow::showForMode() {
  // The native window exists only from here on.
  winId();
  windowHandle()->installEventFilter(this);
  if (kioskMode_) {
    showFullScreen();
  } else {
    showNormal();
  }
  raise();
  activateWindow();
}

void KioskWindow::setContent(QWidget* content) {
  if (content_ == content) {
    return;
  }
  if (content_) {
    content_->hide();
    content_->deleteLater();
  }
  content_ = content;
  layout()->addWidget(content);
  content->show();
}

void KioskWindow::closeEvent(QCloseEvent* event) {
  // A visitor must not be able to leave the kiosk; the window closes only with the process.
  if (kioskMode_) {
    event->ignore();
    return;
  }
  QWidget::closeEvent(event);
}

bool KioskWindow::eventFilter(QObject* watched, QEvent* event) {
  // The content covers the window, so the window itself is seldom painted: the first exposure is
  // painted and flushed right after this filter, and told on the next turn. Start-up time as an
  // operator sees it, and what the start-up benchmark waits for.
  if (!painted_ && watched == windowHandle() && event->type() == QEvent::Expose &&
      windowHandle()->isExposed()) {
    painted_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
          qCInfo(lcApp) << "first frame painted";
          Q_EMIT firstFramePainted();
        },
        Qt::QueuedConnection);
  }
  return QWidget::eventFilter(watched, event);
}
