#pragma once

#include "core/domain/resource/resource.h"
#include "core/foundation/pausable_timer.h"
#include "state/check_in/check_in_controller.h"
#include "ui/app/page_route.h"

#include <QPointer>
#include <QWidget>

#include <QCoro/QCoroTask>

#include <memory>

class AppContext;
class BarcodeScannerService;
class CheckInEntry;
class LoadingIndicator;
class QrCodeArrow;
class QStackedWidget;
class SettingsBottomRow;

// Where visitors identify a booking, by a code held to the panel's scanner or, where the panel allows
// typing, by their e-mail address, to check in or (isCheckIn false) out. The page hands each input to
// the flow's holder, which it makes and closes, and leads on by what the holder publishes. One code
// at a time: a code that comes while one is handled is dropped, never kept for later. Coming back to
// the page ends the flow that led away from it, unless the page itself still waits for its answer:
// late states of an abandoned flow lead nowhere.
class CheckInPage : public QWidget {
  Q_OBJECT
public:
  static QString routeName() { return QStringLiteral("CheckInPage"); }
  // One name for both modes; the route's mode tells them apart.
  static PageRoute route(AppContext& app, const Resource& resource, bool isCheckIn = true);

  CheckInPage(AppContext& app, Resource resource, bool isCheckIn, QWidget* parent = nullptr);
  ~CheckInPage() override;

  CheckInEntry* entry() const { return entry_; }
  QrCodeArrow* arrow() const { return arrow_; }
  // The centre shows the spinner while a scanned code is handled.
  bool showsProgress() const;

protected:
  void resizeEvent(QResizeEvent* event) override;

private:
  // What the page is busy with; it takes a scanned code only when ready.
  enum class Mode {
    ready,
    // From a scanned code's acceptance until the flow answers.
    handlingCode,
    // A typed address is with the flow, until it answers.
    awaitingEmail,
    // The flow sent the visitor on to the resource choice and answers no more: the page shows its
    // entry again once it is on top.
    handedOver,
    // The booking of the only bookable resource is starting.
    startingBooking,
  };

  // The bar, the centre (the entry or the spinner) and the staff row, over the panel's background.
  void buildFrame();
  void afterFirstFrame();
  void startScanner();
  void stopScanner();
  void handleCode(const QString& code);
  QCoro::Task<> acceptCode(QString code);
  void startEmailCheckIn();
  void followFlow(const CheckInState& state);
  void leadOn(const std::shared_ptr<CheckInController>& flow, const CheckInState& state);
  void onErrorUnhandled(const CheckInState& state);
  QCoro::Task<> startSingleResourceBooking(Resource resource, std::optional<QString> email);
  // The holder tells when the booking's resource is closed now: the page then leads to the closed page.
  void onResourceUnavailable(const Resource& resource);
  void onBookingHandedOver();
  void goToResourceSelection(const std::optional<QString>& email);
  void restartEmailReset();
  void onCovered();
  void onUncovered();

  // The flow of the next visitor: the last one's holder is closed, with whatever it still does.
  void renewFlow();
  void watchFlow();
  void setMode(Mode mode);
  void updateCentre();
  void updatePanel();

  CheckInFlags flagsFor(CheckInInput input) const;
  QList<Resource> loadedResources() const;
  bool allowsCheckInOrOut() const;
  bool isTop() const;

  AppContext& app_;
  Resource resource_;
  bool isCheckIn_;
  std::shared_ptr<CheckInController> flow_;
  std::shared_ptr<CheckInController> singleResourceFlow_;
  QPointer<BarcodeScannerService> scanner_;
  PausableTimer emailReset_;
  Mode mode_ = Mode::ready;
  bool isFirstRoute_ = false;

  QStackedWidget* centre_;
  CheckInEntry* entry_;
  LoadingIndicator* progress_;
  SettingsBottomRow* bottomRow_;
  QrCodeArrow* arrow_;
};
