#pragma once

#include <QPointer>
#include <QWidget>

// The program's one top-level window. In kiosk mode it covers the screen, stays on top, has no
// title bar and cannot be closed or resized by the visitor; otherwise it is a normal desktop window.
class KioskWindow : public QWidget {
  Q_OBJECT
public:
  static constexpr QSize kNormalSize{1300, 720};
  static constexpr QPoint kNormalTopLeft{10, 10};

  explicit KioskWindow(bool kioskMode, QWidget* parent = nullptr);

  void showForMode();
  // What fills the window: the shell, or a start-up notice. The window takes it; the one before goes.
  void setContent(QWidget* content);
  QWidget* content() const { return content_; }

Q_SIGNALS:
  // The window's first exposure is painted and on the screen; told on the next turn, once.
  void firstFramePainted();

protected:
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  bool kioskMode_;
  bool painted_ = false;
  QPointer<QWidget> content_;
};
