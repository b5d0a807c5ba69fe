#pragma once

#include <QWidget>

class ActivityTimeout;
class AppContext;
class BaseAppBar;
class QGridLayout;
class QLabel;
class QStackedWidget;

// The frame of a web page a form's label links to, over the checkout page that opened it: a bar
// titled with the link's text whose back closes the page, and over the content a spinner while the
// first load runs or a short error once it failed. Like any page, it closes after a while untouched.
// Without content it is what a link shows when the web view cannot be had.
class WebPageFrame : public QWidget {
  Q_OBJECT
public:
  enum class Mode { loading, loaded, failed };

  WebPageFrame(AppContext& app, const QString& title, QWidget* parent = nullptr);

  Mode mode() const { return mode_; }
  void setMode(Mode mode);

  // The parts, for the page's tests.
  BaseAppBar* appBar() const { return appBar_; }
  QWidget* overlay() const { return overlay_; }
  QLabel* errorText() const { return error_; }
  const ActivityTimeout& activityTimeout() const { return *timeout_; }

protected:
  // What the spinner and the error lie over.
  void setContent(QWidget* content);
  AppContext& app() const { return app_; }
  void resizeEvent(QResizeEvent* event) override;

private:
  void apply();

  AppContext& app_;
  Mode mode_ = Mode::loading;
  BaseAppBar* appBar_;
  QWidget* overlay_;
  QStackedWidget* overlayContent_;
  QLabel* error_;
  QGridLayout* stack_;
  ActivityTimeout* timeout_ = nullptr;
};
