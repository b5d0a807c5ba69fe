/*
 * Takes a visitor's code or e-mail address, hands it to the check-in flow and opens the page that
 * the answer calls for. handleCode and startEmailCheckIn start the flow, its state changes come
 * back through followFlow, and from there leadOn opens the next page while onErrorUnhandled turns
 * to a booking on the spot or the failure page. mode_ holds what the page is waiting for and is
 * changed through setMode, so that updateCentre can weigh it against the flow's status. Being
 * covered stops the scanner and pauses the e-mail timer; being uncovered starts them again and
 * replaces a flow that has been used.
 */
#include "ui/pages/check_in/check_in_page.h"

#include "core/async/spawn.h"
#include "core/services/scan/barcode_scanner_service.h"
#include "state/check_in/on_the_spot_booking.h"
#include "state/resource/resource_details_controller.h"
#include "state/session/session_controller.h"
#include "ui/app/app_context.h"
#include "ui/app/navigator.h"
#include "ui/app/start_page.h"
#include "ui/app/state_binding.h"
#include "ui/chrome/activity_timeout.h"
#include "ui/chrome/background_overlay.h"
#include "ui/chrome/base_app_bar.h"
#include "ui/chrome/look_keeper.h"
#include "ui/chrome/settings_bottom_row.h"
#include "ui/kit/feedback/loading_indicator.h"
#include "ui/kit/media/qr_code_arrow.h"
#include "ui/kit/widget_tasks.h"
#include "ui/pages/booking/resource_selection_page.h"
#include "ui/pages/booking/service_selection_page.h"
#include "ui/pages/booking/time_selection_page.h"
#include "ui/pages/check_in/check_in_entry.h"
#include "ui/pages/check_in/check_in_failure_page.h"
#include "ui/pages/check_in/success_page.h"
#include "ui/pages/navigation/checkout_navigation.h"
#include "ui/pages/navigation/chrome_navigation.h"
#include "ui/pages/navigation/error_routing.h"
#include "ui/pages/status/off_schedule_page.h"

#include <QGuiApplication>
#include <QInputMethod>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

using namespace std::chrono_literals;

namespace {
const QString kSuccessSound = QStringLiteral("sound/check_in_success.mp3");
const QString kErrorSound = QStringLiteral("sound/check_in_error.mp3");
constexpr auto kRootScannerDelay = 5s;
constexpr auto kEmailReset = 30s;
constexpr int kArrowMargin = 20;
} // namespace

PageRoute CheckInPage::route(AppContext& app, const Resource& resource, bool isCheckIn) {
  // Check-in and check-out share the route's name; the last argument tells them apart.
  return PageRoute{routeName(),
                   [&app, resource, isCheckIn] { return new CheckInPage(app, resource, isCheckIn); },
                   RouteKind::page, isCheckIn ? QStringLiteral("checkIn") : QStringLiteral("checkOut")};
}

CheckInPage::CheckInPage(AppContext& app, Resource resource, bool isCheckIn, QWidget* parent)
    : QWidget(parent), app_(app), resource_(std::move(resource)), isCheckIn_(isCheckIn),
      centre_(new QStackedWidget), entry_(new CheckInEntry(isCheckIn)), progress_(new LoadingIndicator),
      bottomRow_(new SettingsBottomRow(app, QMargins(0, 0, 0, 16))), arrow_(new QrCodeArrow({}, this)) {
  buildFrame();
  // The flow must exist before anything calls updateCentre or flagsFor, as both read its state
  // without a check.
  flow_ = std::make_shared<CheckInController>(resource_, app_.session(), app_.services(), app_.http());
  watchFlow();
  keepLook(this, *app_.session(), app_.icons());
  bindState(
      this, *app_.session(), [](const SessionState& state) { return state.displayPanel; },
      [this](const std::optional<DisplayPanel>&) { updatePanel(); });
  bindState(
      this, *app_.resourceDetails(), [](const ResourceDetailsState& state) { return state.resources; },
      [this](const std::optional<QList<Resource>>&) { updatePanel(); });
  // A failed refresh of the panel seen here leads to its error page, or to notifications.
  connect(app_.session().get(), &SessionController::stateChanged, this,
          [this](const SessionState&, const SessionState& current) {
            if (current.status == StateStatus::failure) {
              handleErrorsRoute(app_, this, current.errors);
            }
          });
  connect(QGuiApplication::inputMethod(), &QInputMethod::visibleChanged, this, &CheckInPage::updatePanel);

  connect(entry_, &CheckInEntry::submitted, this, &CheckInPage::startEmailCheckIn);
  connect(entry_, &CheckInEntry::emailEdited, this, &CheckInPage::restartEmailReset);
  // Starting the timer again here keeps emptying the field every 30 s while the page stands
  // unused; each edit starts the 30 s afresh.
  connect(&emailReset_, &PausableTimer::timeout, this, [this] {
    entry_->clear();
    restartEmailReset();
  });
  if (Navigator* navigator = app_.navigator()) {
    // The navigator reports every route, so both handlers pick out the signals about this page.
    connect(navigator, &Navigator::routeCovered, this, [this](QWidget* route) {
      if (route == this) {
        onCovered();
      }
    });
    connect(navigator, &Navigator::routeUncovered, this, [this](QWidget* route) {
      if (route == this) {
        onUncovered();
      }
    });
    auto* timeout = new ActivityTimeout(this, *navigator, 300s);
    timeout->setOnTimeout([this] {
      if (Navigator* stack = app_.navigator()) {
        stack->popToFirst();
      }
    });
  }
  // The navigator gets the page only after its constructor has returned, so depth and isTop can be
  // asked no earlier than the next turn of the event loop.
  QTimer::singleShot(0, this, &CheckInPage::afterFirstFrame);
}

void CheckInPage::buildFrame() {
  auto* content = new QWidget;
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  AppBarOptions bar;
  bar.showHome = true;
  bar.showLanguage = true;
  bar.showBack = true;
  bar.showPrinterWarning = true;
  bar.borderOnScroll = true;
  auto* appBar = new BaseAppBar(app_, bar);
  navigateOnIntents(app_, *appBar);
  navigateOnIntents(app_, *bottomRow_);
  appBar->followScrolling(entry_);
  column->addWidget(appBar);
  auto* spinnerBox = new QWidget;
  auto* spinnerLayout = new QVBoxLayout(spinnerBox);
  spinnerLayout->addWidget(progress_, 0, Qt::AlignCenter);
  // The order counts: the entry is index 0 and the spinner index 1, as updateCentre and
  // showsProgress expect.
  centre_->addWidget(entry_);
  centre_->addWidget(spinnerBox);
  column->addWidget(centre_, 1);
  column->addWidget(bottomRow_);
  auto* frame = new QVBoxLayout(this);
  frame->setContentsMargins(0, 0, 0, 0);
  frame->addWidget(new BackgroundOverlay(app_, false, content));
}

CheckInPage::~CheckInPage() {
  stopScanner();
  // Pages led to from here may share the flow, so letting go of the pointer need not end it; it is
  // closed explicitly.
  flow_->close();
  if (singleResourceFlow_) {
    singleResourceFlow_->close();
  }
}

bool CheckInPage::showsProgress() const {
  return centre_->currentIndex() == 1;
}

void CheckInPage::afterFirstFrame() {
  const Navigator* navigator = app_.navigator();
  isFirstRoute_ = navigator && navigator->depth() == 1 && navigator->isTop(this);
  updatePanel();
  // Has to come after isFirstRoute_ is set, since the timer does not start without it.
  restartEmailReset();
  if (isStartPage(app_, this, app_.session()->state().displayPanel, loadedResources())) {
    // The page the terminal starts on, and comes back to: a code still held up is not taken at once.
    QTimer::singleShot(kRootScannerDelay, this, &CheckInPage::startScanner);
  } else {
    startScanner();
  }
}

void CheckInPage::startScanner() {
  // This check also makes sure there is a panel, which is dereferenced below.
  if (!allowsCheckInOrOut()) {
    return;
  }
  // Keeps to one scanner at a time, also when the page is uncovered with one still running.
  stopScanner();
  const ScannerType type = app_.session()->state().displayPanel->scannerType;
  std::unique_ptr<BarcodeScannerService> scanner = app_.scanners().make(type);
  if (!scanner) {
    return;
  }
  scanner_ = scanner.release();
  // The page becomes the owner here, in place of the unique_ptr just released.
  scanner_->setParent(this);
  connect(scanner_, &BarcodeScannerService::scannedCode, this, &CheckInPage::handleCode);
  // Comes after the connection, so that no code read from the very start is missed.
  scanner_->init();
}

void CheckInPage::stopScanner() {
  if (!scanner_) {
    return;
  }
  // Cut off first, so nothing the scanner sends while it is disposed of reaches the page. Clearing
  // the pointer at the end makes a second call do nothing.
  scanner_->disconnect(this);
  scanner_->dispose();
  // It may be the sender of the code being handled.
  scanner_->deleteLater();
  scanner_.clear();
}

void CheckInPage::handleCode(const QString& code) {
  // A code that comes while the page handles something else is dropped: also the wedge scanner's
  // copy of an address the visitor typed and sent with Return.
  if (!isTop() || mode_ != Mode::ready || !allowsCheckInOrOut()) {
    return;
  }
  // Set before the sound is awaited: a second code that arrives while it plays finds the mode no
  // longer ready and is dropped.
  setMode(Mode::handlingCode);
  spawn(acceptCode(code));
}

// The code is taken by value because the reference that handleCode received may be gone when the
// coroutine resumes after the sound.
QCoro::Task<> CheckInPage::acceptCode(QString code) {
  // The visitor hears at once that the code was taken, before the server answers.
  co_await whileAlive(this, app_.sounds().play(kSuccessSound));
  // One code is enough for this visit; onUncovered starts a scanner again.
  stopScanner();
  spawn(flow_->checkInWithCode(code, flagsFor(CheckInInput::scannedCode)));
  restartEmailReset();
}

void CheckInPage::startEmailCheckIn() {
  // The flow would ignore it while it handles a code.
  if (mode_ != Mode::ready || !entry_->validate()) {
    return;
  }
  // Only the focus and the message go; the text stays and is read two lines below.
  entry_->resetForm();
  setMode(Mode::awaitingEmail);
  spawn(flow_->checkInWithEmail(entry_->email(), flagsFor(CheckInInput::typedEmail)));
}

void CheckInPage::followFlow(const CheckInState& state) {
  const bool answered = state.status == StateStatus::success || state.status == StateStatus::failure;
  if (!answered) {
    updateCentre();
    return;
  }
  // Ready before any page is opened, so that onUncovered later sees no answer outstanding and may
  // replace the flow.
  setMode(Mode::ready);
  if (state.status == StateStatus::failure) {
    // The state is copied into the handler, so it does not depend on the flow's own state staying
    // as it is.
    handleErrorsRoute(app_, this, state.errors, [this, state] { onErrorUnhandled(state); });
    return;
  }
  // With another page in front the success is not acted on, as a push would cover what the visitor
  // is doing.
  if (isTop()) {
    leadOn(flow_, state);
  }
}

// Callers check isTop first, which is false without a navigator, so the dereference below holds. A
// finished booking goes before a next step, and a next step before a checkout form; a state with
// none of them opens nothing.
void CheckInPage::leadOn(const std::shared_ptr<CheckInController>& flow, const CheckInState& state) {
  Navigator& navigator = *app_.navigator();
  if (state.booking) {
    // The field is emptied before the navigation here, because this page may itself be among those
    // removed.
    entry_->clear();
    navigator.pushAndRemoveUntilFirst(SuccessPage::route(app_, *state.booking, flow, isCheckIn_));
  } else if (state.action == CheckInNextAction::time) {
    navigator.push(TimeSelectionPage::route(app_, flow));
    entry_->clear();
  } else if (state.action == CheckInNextAction::service) {
    navigator.push(ServiceSelectionPage::route(app_, flow));
    entry_->clear();
  } else if (state.checkoutForm) {
    goToCheckout(app_, flow, *state.checkoutForm, state.result);
    entry_->clear();
  }
}

void CheckInPage::onErrorUnhandled(const CheckInState& state) {
  // The state must carry its errors, and at least one of them for the failure page, which shows
  // the first.
  const QList<ErrorModel>& errors = *state.errors;
  if (state.offersBookingOnTheSpot()) {
    const std::optional<Resource> only =
        onlyBookableResource(app_.session()->state().displayPanel, loadedResources());
    // With a single bookable resource there is nothing to choose, so its booking starts at once;
    // otherwise the visitor picks one, and the address goes along in both cases.
    if (only) {
      spawn(startSingleResourceBooking(*only, state.email));
    } else {
      goToResourceSelection(state.email);
    }
    return;
  }
  spawn(app_.sounds().play(kErrorSound));
  app_.navigator()->push(CheckInFailurePage::route(app_, errors.first(), state.booking, isCheckIn_));
  entry_->clear();
}

QCoro::Task<> CheckInPage::startSingleResourceBooking(Resource resource, std::optional<QString> email) {
  const std::optional<QString> closed = closedOnlyBookableResource(
      app_.session()->state().displayPanel, app_.resourceDetails()->state(), app_.clock().now());
  if (closed) {
    if (isTop()) {
      app_.navigator()->pushAndRemoveUntilFirst(OffSchedulePage::route(app_, *closed));
    }
    co_return;
  }
  // This booking runs on a flow of its own, for the resource to be booked; flow_ stays with the
  // page's resource.
  auto flow = std::make_shared<CheckInController>(resource, app_.session(), app_.services(), app_.http());
  // updateCentre looks at flow_, which is idle here, so the mode alone makes the next button show
  // progress.
  setMode(Mode::startingBooking);
  StartBookingOptions options;
  options.email = email;
  co_await whileAlive(this, flow->startBooking(std::move(options)));
  setMode(Mode::ready);
  if (singleResourceFlow_) {
    singleResourceFlow_->close();
  }
  // Kept so that onUncovered or the destructor can close it.
  singleResourceFlow_ = flow;
  entry_->clear();
  if (isTop()) {
    // watchFlow does not listen to this flow, so its result is passed on by hand.
    leadOn(flow, flow->state());
  }
}

void CheckInPage::onResourceUnavailable(const Resource& resource) {
  if (isTop()) {
    app_.navigator()->pushAndRemoveUntilFirst(OffSchedulePage::route(app_, resource.id));
  }
}

void CheckInPage::onBookingHandedOver() {
  setMode(Mode::handedOver);
  // Covered meanwhile: the page shows its entry again once it is on top.
  if (isTop()) {
    goToResourceSelection(flow_->state().email);
  }
}

void CheckInPage::goToResourceSelection(const std::optional<QString>& email) {
  app_.navigator()->push(ResourceSelectionPage::route(app_, email));
  entry_->clear();
}

void CheckInPage::restartEmailReset() {
  // Only the terminal's first page has nothing to go back to; elsewhere the visitor leaves anyway.
  if (isFirstRoute_) {
    emailReset_.start(kEmailReset);
  }
}

void CheckInPage::onCovered() {
  // Paused rather than stopped, so that onUncovered can resume it.
  emailReset_.pause();
  stopScanner();
}

void CheckInPage::onUncovered() {
  emailReset_.resume();
  // While a code or an address awaits its answer the flow must stay: replacing it would cut the
  // connection and lose that answer.
  if (mode_ != Mode::handlingCode && mode_ != Mode::awaitingEmail) {
    renewFlow();
  }
  startScanner();
  // The page is on top again, so the booking pages that used this flow are gone.
  if (singleResourceFlow_) {
    singleResourceFlow_->close();
    singleResourceFlow_.reset();
  }
}

void CheckInPage::renewFlow() {
  // A flow still in its initial state has not been used and is kept.
  if (flow_->state().status != StateStatus::initial) {
    // Disconnected before it is closed, so that a last state change cannot run followFlow.
    flow_->disconnect(this);
    flow_->close();
    flow_ = std::make_shared<CheckInController>(resource_, app_.session(), app_.services(), app_.http());
    watchFlow();
  }
  // A booking handed over is finished with once the page is back. Any other mode is set again
  // unchanged, so that updateCentre reads the new flow.
  setMode(mode_ == Mode::handedOver ? Mode::ready : mode_);
}

// Must be called for each new flow_, as the connections belong to the flow object and not to the
// member.
void CheckInPage::watchFlow() {
  connect(flow_.get(), &CheckInController::stateChanged, this,
          [this](const CheckInState&, const CheckInState& current) { followFlow(current); });
  connect(flow_.get(), &CheckInController::resourceUnavailable, this, &CheckInPage::onResourceUnavailable);
  connect(flow_.get(), &CheckInController::bookingHandedOver, this, &CheckInPage::onBookingHandedOver);
}

void CheckInPage::setMode(Mode mode) {
  mode_ = mode;
  updateCentre();
}

void CheckInPage::updateCentre() {
  const bool busy = flow_->state().status == StateStatus::request;
  // A code under request shows the spinner and hides the arrow; an address under request leaves
  // the entry in place and only its button shows progress. While the success sound plays there is
  // no request yet, so the entry is still shown.
  const bool progress = busy && (mode_ == Mode::handlingCode || mode_ == Mode::handedOver);
  centre_->setCurrentIndex(progress ? 1 : 0);
  entry_->setBusy(busy || mode_ == Mode::startingBooking);
  arrow_->setVisible(!progress);
}

void CheckInPage::updatePanel() {
  const std::optional<DisplayPanel>& panel = app_.session()->state().displayPanel;
  entry_->setPanel(panel);
  arrow_->setPanel(panel);
  bottomRow_->decide(panel, loadedResources());
  // The on-screen keyboard needs the room of the staff row.
  if (QGuiApplication::inputMethod()->isVisible()) {
    bottomRow_->hide();
  }
}

CheckInFlags CheckInPage::flagsFor(CheckInInput input) const {
  return CheckInFlags::of(app_.session()->state().displayPanel, loadedResources(), flow_->state().resource.id,
                          isCheckIn_, input);
}

QList<Resource> CheckInPage::loadedResources() const {
  // Resources that have not been loaded count as an empty list.
  return app_.resourceDetails()->state().resources.value_or(QList<Resource>{});
}

bool CheckInPage::allowsCheckInOrOut() const {
  const std::optional<DisplayPanel>& panel = app_.session()->state().displayPanel;
  // Either permission will do, and without a panel neither is given.
  return panel && (panel->allowCheckIn || panel->allowCheckout);
}

bool CheckInPage::isTop() const {
  const Navigator* navigator = app_.navigator();
  return navigator && navigator->isTop(this);
}

void CheckInPage::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // The arrow lies outside the layouts, so it is placed by hand: a page of 1920 x 1080 leaves it
  // 1880 x 1040. Raising it keeps it above the frame.
  arrow_->setGeometry(
      rect().marginsRemoved(QMargins(kArrowMargin, kArrowMargin, kArrowMargin, kArrowMargin)));
  arrow_->raise();
}
