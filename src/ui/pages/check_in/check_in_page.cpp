#include "ui/pages/check_in/check_in_page.h"

#include "core/async/spawn.h"
#include "core/services/scan/barcode_scanner_service.h"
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
#include "ui/pages/check_in/check_in_entry.h"
#include "ui/pages/check_in/check_in_failure_page.h"
#include "ui/pages/check_in/success_page.h"
#include "ui/pages/placeholder_routes.h"
#include "ui/pages/status/off_schedule_page.h"
#include "ui/utilities/checkout_navigation.h"
#include "ui/utilities/error_routing.h"

#include <QGuiApplication>
#include <QInputMethod>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

using namespace std::chrono_literals;

namespace {
const QString kSuccessSound = QStringLiteral("sound/check_in_success.mp3");
const QString kErrorSound = QStringLiteral("sound/check_in_error.mp3");
constexpr auto kRootScannerDelay = 5s;
constexpr auto kEmailReset = 30s;
constexpr int kArrowMargin = 20;

// The resource ids that stand for no particular resource: check-in only, and check-in with booking.
bool isPlaceholder(const QString& resourceId) {
  return resourceId.isEmpty() || resourceId == QStringLiteral("allow");
}

bool tileAllowsBooking(const DisplayPanel& panel, const QString& resourceId) {
  return std::any_of(panel.widgets.begin(), panel.widgets.end(), [&resourceId](const DisplayItem& tile) {
    return tile.resourceId == resourceId && tile.allowBooking;
  });
}
} // namespace

PageRoute CheckInPage::route(AppContext& app, const Resource& resource, bool isCheckIn) {
  return PageRoute{routeName(), [&app, resource, isCheckIn] { return new CheckInPage(app, resource, isCheckIn); },
                   RouteKind::page, isCheckIn ? QStringLiteral("checkIn") : QStringLiteral("checkOut")};
}

CheckInPage::CheckInPage(AppContext& app, Resource resource, bool isCheckIn, QWidget* parent)
    : QWidget(parent), app_(app), resource_(std::move(resource)), isCheckIn_(isCheckIn),
      centre_(new QStackedWidget), entry_(new CheckInEntry(isCheckIn)), progress_(new LoadingIndicator),
      bottomRow_(new SettingsBottomRow(app, QMargins(0, 0, 0, 16))), arrow_(new QrCodeArrow({}, this)) {
  buildFrame();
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
  connect(&emailReset_, &PausableTimer::timeout, this, [this] {
    entry_->clear();
    restartEmailReset();
  });
  if (Navigator* navigator = app_.navigator()) {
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
  appBar->followScrolling(entry_);
  column->addWidget(appBar);
  auto* spinnerBox = new QWidget;
  auto* spinnerLayout = new QVBoxLayout(spinnerBox);
  spinnerLayout->addWidget(progress_, 0, Qt::AlignCenter);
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
  restartEmailReset();
  if (isStartPage(app_, this, app_.session()->state().displayPanel, loadedResources())) {
    // The page the terminal starts on, and comes back to: a code still held up is not taken at once.
    QTimer::singleShot(kRootScannerDelay, this, &CheckInPage::startScanner);
  } else {
    startScanner();
  }
}

void CheckInPage::startScanner() {
  if (!allowsCheckInOrOut()) {
    return;
  }
  stopScanner();
  const ScannerType type = app_.session()->state().displayPanel->scannerType;
  std::unique_ptr<BarcodeScannerService> scanner = app_.scanners().make(type);
  if (!scanner) {
    return;
  }
  scanner_ = scanner.release();
  scanner_->setParent(this);
  connect(scanner_, &BarcodeScannerService::scannedCode, this, &CheckInPage::handleCode);
  scanner_->init();
}

void CheckInPage::stopScanner() {
  if (!scanner_) {
    return;
  }
  scanner_->disconnect(this);
  scanner_->dispose();
  // It may be the sender of the code being handled.
  scanner_->deleteLater();
  scanner_.clear();
}

void CheckInPage::handleCode(const QString& code) {
  if (!isTop() || handlingCode_ || !allowsCheckInOrOut()) {
    return;
  }
  handlingCode_ = true;
  awaitingFlow_ = true;
  spawn(acceptCode(code));
}

QCoro::Task<> CheckInPage::acceptCode(QString code) {
  const QPointer<CheckInPage> self(this);
  // The visitor hears at once that the code was taken, before the server answers.
  co_await app_.sounds().play(kSuccessSound);
  if (!self) {
    co_return;
  }
  stopScanner();
  StartBookingCallback onStartBooking;
  if (loadedResources().size() != 1) {
    onStartBooking = [self] {
      if (!self) {
        return;
      }
      self->awaitingFlow_ = false;
      // Covered meanwhile: the page shows its entry again once it is on top.
      if (self->isTop()) {
        self->goToResourceSelection(self->flow_->state().email);
      }
    };
  }
  spawn(flow_->checkInWithCode(code, flagsNow(), unavailableCallback(), onStartBooking));
  restartEmailReset();
}

void CheckInPage::startEmailCheckIn() {
  if (!entry_->validate()) {
    return;
  }
  entry_->resetForm();
  awaitingFlow_ = true;
  spawn(flow_->checkInWithEmail(entry_->email(), flagsNow(), unavailableCallback()));
}

void CheckInPage::followFlow(const CheckInState& state) {
  const bool answered = state.status == StateStatus::success || state.status == StateStatus::failure;
  if (answered) {
    handlingCode_ = false;
    awaitingFlow_ = false;
  }
  updateCentre();
  if (!answered) {
    return;
  }
  if (state.status == StateStatus::failure) {
    handleErrorsRoute(app_, this, state.errors, [this, state] { onErrorUnhandled(state); });
    return;
  }
  if (isTop()) {
    leadOn(flow_, state);
  }
}

void CheckInPage::leadOn(const std::shared_ptr<CheckInController>& holder, const CheckInState& state) {
  Navigator& navigator = *app_.navigator();
  if (state.booking) {
    entry_->clear();
    navigator.pushAndRemoveUntilFirst(SuccessPage::route(app_, *state.booking, holder, isCheckIn_));
  } else if (state.action == CheckInNextAction::time) {
    navigator.push(timeSelectionPageRoute(app_, holder));
    entry_->clear();
  } else if (state.action == CheckInNextAction::service) {
    navigator.push(serviceSelectionPageRoute(app_, holder));
    entry_->clear();
  } else if (state.checkoutForm) {
    goToCheckout(app_, nextCheckoutStep(*state.checkoutForm, state.result, CheckoutPass{}));
    entry_->clear();
  }
}

void CheckInPage::onErrorUnhandled(const CheckInState& state) {
  const QList<ErrorModel>& errors = *state.errors;
  const bool unknownVisitor = std::any_of(errors.begin(), errors.end(), [](const ErrorModel& error) {
    return error.type == ErrorType::noEmailRegistration;
  });
  if (unknownVisitor && flow_->state().resource.id == QStringLiteral("allow")) {
    // A visitor without a booking on a terminal that books on the spot.
    const QList<Resource> bookable = bookableResources();
    if (bookable.size() == 1) {
      spawn(startSingleResourceBooking(bookable.first(), state.email));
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
  if (restrictsOffSchedule()) {
    co_return;
  }
  const QPointer<CheckInPage> self(this);
  auto holder = std::make_shared<CheckInController>(resource, app_.session(), app_.services(), app_.http());
  startingBooking_ = true;
  updateCentre();
  StartBookingOptions options;
  options.email = email;
  co_await holder->startBooking(std::move(options));
  if (!self) {
    holder->close();
    co_return;
  }
  startingBooking_ = false;
  updateCentre();
  if (singleResourceFlow_) {
    singleResourceFlow_->close();
  }
  singleResourceFlow_ = holder;
  entry_->clear();
  if (isTop()) {
    leadOn(holder, holder->state());
  }
}

bool CheckInPage::restrictsOffSchedule() {
  const std::optional<QList<Resource>>& loaded = app_.resourceDetails()->state().resources;
  const QList<Resource> bookable = bookableResources();
  const std::optional<DisplayPanel>& panel = app_.session()->state().displayPanel;
  if (!loaded || bookable.size() != 1 || (panel && panel->allowOffSchedule)) {
    return false;
  }
  const QString id = bookable.first().id;
  if (app_.resourceDetails()->state().isResourceAvailableAtTheMoment(id, app_.clock().now())) {
    return false;
  }
  if (isTop()) {
    app_.navigator()->pushAndRemoveUntilFirst(OffSchedulePage::route(app_, id));
  }
  return true;
}

ResourceUnavailableCallback CheckInPage::unavailableCallback() {
  return [self = QPointer<CheckInPage>(this)](const Resource& resource) {
    if (self) {
      self->onResourceUnavailable(resource);
    }
  };
}

void CheckInPage::onResourceUnavailable(const Resource& resource) {
  if (isTop()) {
    app_.navigator()->pushAndRemoveUntilFirst(OffSchedulePage::route(app_, resource.id));
  }
}

void CheckInPage::goToResourceSelection(const std::optional<QString>& email) {
  app_.navigator()->push(resourceSelectionPageRoute(app_, email));
  entry_->clear();
}

void CheckInPage::restartEmailReset() {
  // Only the terminal's first page has nothing to go back to; elsewhere the visitor leaves anyway.
  if (isFirstRoute_) {
    emailReset_.start(kEmailReset);
  }
}

void CheckInPage::onCovered() {
  emailReset_.pause();
  stopScanner();
}

void CheckInPage::onUncovered() {
  emailReset_.resume();
  if (!awaitingFlow_) {
    renewFlow();
  }
  startScanner();
  if (singleResourceFlow_) {
    singleResourceFlow_->close();
    singleResourceFlow_.reset();
  }
}

void CheckInPage::renewFlow() {
  handlingCode_ = false;
  if (flow_->state().status != StateStatus::initial) {
    flow_->close();
    flow_ = std::make_shared<CheckInController>(resource_, app_.session(), app_.services(), app_.http());
    watchFlow();
  }
  updateCentre();
}

void CheckInPage::watchFlow() {
  disconnect(flowConnection_);
  flowConnection_ = connect(flow_.get(), &CheckInController::stateChanged, this,
                            [this](const CheckInState&, const CheckInState& current) { followFlow(current); });
}

void CheckInPage::updateCentre() {
  const bool busy = flow_->state().status == StateStatus::request;
  const bool progress = busy && handlingCode_;
  centre_->setCurrentIndex(progress ? 1 : 0);
  entry_->setBusy(busy || startingBooking_);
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

CheckInFlags CheckInPage::flagsNow() const {
  const std::optional<DisplayPanel>& panel = app_.session()->state().displayPanel;
  CheckInFlags flags;
  flags.resources = loadedResources();
  flags.isCheckIn = isCheckIn_;
  if (!panel) {
    return flags;
  }
  flags.allowCheckIn = panel->allowCheckIn;
  flags.allowCheckout = panel->allowCheckout;
  flags.allowOffSchedule = panel->allowOffSchedule;
  flags.checkInAll = panel->checkInAll;
  const QString& id = flow_->state().resource.id;
  flags.hasBookableTile = !isPlaceholder(id) && tileAllowsBooking(*panel, id);
  return flags;
}

QList<Resource> CheckInPage::loadedResources() const {
  return app_.resourceDetails()->state().resources.value_or(QList<Resource>{});
}

QList<Resource> CheckInPage::bookableResources() const {
  const std::optional<DisplayPanel>& panel = app_.session()->state().displayPanel;
  QList<Resource> bookable;
  if (!panel) {
    return bookable;
  }
  for (const Resource& resource : loadedResources()) {
    if (tileAllowsBooking(*panel, resource.id)) {
      bookable.append(resource);
    }
  }
  return bookable;
}

bool CheckInPage::allowsCheckInOrOut() const {
  const std::optional<DisplayPanel>& panel = app_.session()->state().displayPanel;
  return panel && (panel->allowCheckIn || panel->allowCheckout);
}

bool CheckInPage::isTop() const {
  const Navigator* navigator = app_.navigator();
  return navigator && navigator->isTop(this);
}

void CheckInPage::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  arrow_->setGeometry(rect().marginsRemoved(QMargins(kArrowMargin, kArrowMargin, kArrowMargin, kArrowMargin)));
  arrow_->raise();
}
