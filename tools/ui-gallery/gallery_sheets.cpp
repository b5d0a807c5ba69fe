#include "gallery_sheets.h"

#include "core/async/spawn.h"
#include "core/domain/time/zoned_date_time.h"
#include "state/root_page.h"
#include "ui/app/app_context.h"
#include "ui/app/navigator.h"
#include "ui/modals/confirmation_dialog.h"
#include "ui/modals/return_to_start_dialog.h"
#include "ui/modals/time_picker_dialog.h"
#include "ui/pages/page_routes.h"
#include "ui/pages/session_error_page.h"
#include "state/session/session_controller.h"
#include "ui/widgets/extended_button.h"
#include "ui/widgets/home_button.h"
#include "ui/widgets/labeled_text_field.h"
#include "ui/widgets/loading_indicator.h"
#include "ui/widgets/main_page_welcome_title.h"
#include "ui/widgets/localization_scope.h"
#include "ui/widgets/notification_host.h"
#include "ui/widgets/refreshable_area.h"
#include "ui/widgets/settings_bottom_row.h"
#include "ui/widgets/text_input_next_action.h"
#include "ui/widgets/ticket_details.h"
#include "ui/widgets/welcome_title.h"

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

constexpr char32_t kChevronRight = 0xF054;
constexpr char32_t kXmark = 0xF00D;
constexpr char32_t kGear = 0xF013;

QWidget* sheet(QSize window) {
  auto* root = new QWidget;
  root->resize(window);
  root->setAutoFillBackground(true);
  QPalette colors = root->palette();
  colors.setColor(QPalette::Window, Qt::white);
  root->setPalette(colors);
  return root;
}

QWidget* buttons(const Look& look, QSize window) {
  QWidget* root = sheet(window);
  const L10n l10n = l10nOf(root);
  auto* grid = new QGridLayout(root);
  const QList<std::pair<ExtendedButtonType, QString>> types{{ExtendedButtonType::primary, l10n.continueStr()},
                                                            {ExtendedButtonType::secondary, l10n.backToStart()},
                                                            {ExtendedButtonType::tertiary, l10n.cancel()},
                                                            {ExtendedButtonType::square, QString()}};
  const QStringList states{QStringLiteral("normal"), QStringLiteral("pressed"), QStringLiteral("disabled"),
                           QStringLiteral("loading")};
  for (int row = 0; row < types.size(); ++row) {
    for (int column = 0; column < states.size(); ++column) {
      auto* button = new ExtendedButton(types.at(row).first, look, root);
      button->setLabel(types.at(row).second);
      button->setTrailingIcon(kChevronRight);
      button->setSquareIcon(kXmark);
      button->setDown(states.at(column) == QStringLiteral("pressed"));
      button->setEnabled(states.at(column) != QStringLiteral("disabled"));
      button->setLoading(states.at(column) == QStringLiteral("loading"));
      grid->addWidget(button, row, column);
    }
  }
  auto* large = new ExtendedButton(ExtendedButtonType::primary, look, root);
  large->setButtonSize(ExtendedButtonSize::xLarge);
  large->setLeadingIcon(kGear);
  large->setLabel(l10n.confirm());
  large->setExpand(true);
  grid->addWidget(large, types.size(), 0, 1, 3);
  auto* navigator = new Navigator(root);
  navigator->hide();
  grid->addWidget(new HomeButton(*navigator, true, look, root), types.size(), 3);
  grid->setRowStretch(types.size() + 1, 1);
  return root;
}

QWidget* textFields(const Look& look, QSize window) {
  QWidget* root = sheet(window);
  const L10n l10n = l10nOf(root);
  auto* column = new QVBoxLayout(root);
  auto* empty = new LabeledTextField(look, false, root);
  empty->setLabel(l10n.customDomain());
  auto* filled = new LabeledTextField(look, false, root);
  filled->setLabel(l10n.customDomain());
  filled->setText(QStringLiteral("kiosk.example.com"));
  auto* next = new TextInputNextAction(look);
  filled->setNextAction(next);
  auto* invalid = new LabeledTextField(look, false, root);
  invalid->setHint(QStringLiteral("name@example.com"));
  invalid->setText(QStringLiteral("not an address"));
  invalid->setValidator([message = l10n.domainIncorrect()](const QString&) { return std::optional(message); });
  invalid->validate();
  auto* busy = new LabeledTextField(look, false, root);
  busy->setText(QStringLiteral("jane@example.com"));
  auto* spinning = new TextInputNextAction(look);
  spinning->setLoading(true);
  busy->setNextAction(spinning);
  auto* multiline = new LabeledTextField(look, true, root);
  multiline->setLabel(l10n.customDomain());
  multiline->setText(QStringLiteral("First line\nSecond line"));
  for (LabeledTextField* field : {empty, filled, invalid, busy, multiline}) {
    column->addWidget(field);
  }
  column->addStretch(1);
  return root;
}

QWidget* indicators(const Look& look, QSize window) {
  QWidget* root = sheet(window);
  auto* column = new QVBoxLayout(root);
  column->addWidget(new LoadingIndicator(look, root), 0, Qt::AlignCenter);
  auto* content = new QLabel(QStringLiteral("Pull down to refresh"));
  content->setAlignment(Qt::AlignCenter);
  auto* area = new RefreshableArea(content, []() -> QCoro::Task<> { co_return; }, look, root);
  column->addWidget(area, 1);
  return root;
}

// The details of a ticket as the success page shows them, on the first cloud region.
QWidget* ticketDetails(const Look& look, QSize window) {
  QWidget* root = sheet(window);
  auto* column = new QVBoxLayout(root);
  BookingOrder booking;
  booking.number = QStringLiteral("42");
  booking.queueTicket = QueueTicket{QStringLiteral("A17")};
  const EnvironmentUtils environment(EnvFile::parse(QStringLiteral("WEB_AUTHORITY_EU_CLOUD=example.com")));
  column->addStretch(1);
  column->addWidget(new TicketDetails(booking, environment, look, root));
  column->addStretch(1);
  return root;
}

// The welcome page's heading for a panel without own texts, above the pairing page's greeting.
QWidget* welcomeTitles(const Look& look, QSize window) {
  QWidget* root = sheet(window);
  auto* column = new QVBoxLayout(root);
  DisplayPanel panel;
  panel.organization = Organization{};
  panel.organization->name = QStringLiteral("Stadtbibliothek");
  panel.textColor = QStringLiteral("1B3A6B");
  auto* heading = new MainPageWelcomeTitle(look, root);
  heading->setPanel(panel);
  heading->setLocale(l10nOf(root).locale());
  column->addStretch(1);
  column->addWidget(heading);
  column->addStretch(1);
  column->addWidget(new WelcomeTitle(look, root));
  column->addStretch(1);
  return root;
}

// The staff entrance at the foot of the start page it stands on.
QWidget* settingsRow(AppContext& app, const Look& look, QSize window) {
  DisplayPanel panel;
  panel.organization = Organization{};
  panel.organization->name = QStringLiteral("Stadtbibliothek");
  auto* navigator = new Navigator;
  navigator->resize(window);
  app.attachShell(*navigator, *new NotificationHost(navigator));
  QWidget* page = sheet(window);
  auto* column = new QVBoxLayout(page);
  column->setContentsMargins(0, 0, 0, 0);
  column->addStretch(1);
  auto* row = new SettingsBottomRow(app, {}, look, page);
  column->addWidget(row);
  navigator->push(page, routeName(decideRootPage(panel, {}).kind));
  row->decide(panel, {});
  return navigator;
}

// The host places the card as every page gets it: bottom centre, above the page.
std::function<QWidget*(const Look&, QSize)> notification(bool error) {
  return [error](const Look&, QSize window) -> QWidget* {
    QWidget* root = sheet(window);
    auto* host = new NotificationHost(root);
    const L10n l10n = l10nOf(root);
    if (error) {
      host->showError(ErrorModel::local(ErrorType::noInternet));
    } else {
      host->showText(l10n.saved());
    }
    return root;
  };
}

// A dialog over a page, as the navigator shows it.
template <typename Open> std::function<QWidget*(const Look&, QSize)> overPage(Open open) {
  return [open](const Look& look, QSize window) -> QWidget* {
    auto* navigator = new Navigator;
    navigator->resize(window);
    navigator->push(sheet(window), QStringLiteral("/"));
    spawn(open(*navigator, look));
    return navigator;
  };
}

// The status and error pages as their routes build them, on a closed panel of an organization.
std::function<QWidget*(const Look&, QSize)> statusPage(AppContext& app, std::function<PageRoute(AppContext&)> route) {
  return [&app, route](const Look&, QSize window) -> QWidget* {
    DisplayPanel panel;
    panel.timezone = QStringLiteral("Europe/Berlin");
    panel.organization = Organization{};
    panel.organization->name = QStringLiteral("Stadtbibliothek");
    panel.textColor = QStringLiteral("1B3A6B");
    panel.secondaryTextColor = QStringLiteral("1B3A6B");
    panel.tertiaryTextColor = QStringLiteral("5A6B85");
    panel.closedMessageLoc.insert(QStringLiteral("en"), QStringLiteral("Closed for the holidays until 2 January."));
    app.session()->updateDisplay(panel);
    auto* navigator = new Navigator;
    navigator->resize(window);
    app.attachShell(*navigator, *new NotificationHost(navigator));
    navigator->push(sheet(window), QStringLiteral("/"));
    navigator->push(route(app));
    // The panel came in as a load of the session's; the sheet shows the page at rest.
    if (auto* errorPage = qobject_cast<SessionErrorPage*>(navigator->top())) {
      errorPage->refreshButton()->setLoading(false);
    }
    return navigator;
  };
}

} // namespace

QList<GallerySheet> gallerySheets(AppContext& app) {
  return {
      {QStringLiteral("buttons"), buttons},
      {QStringLiteral("text_fields"), textFields},
      {QStringLiteral("indicators"), indicators},
      {QStringLiteral("ticket_details"), ticketDetails},
      {QStringLiteral("welcome_titles"), welcomeTitles},
      {QStringLiteral("settings_row"),
       [&app](const Look& look, QSize window) { return settingsRow(app, look, window); }},
      {QStringLiteral("notification_error"), notification(true)},
      {QStringLiteral("notification_text"), notification(false)},
      {QStringLiteral("return_to_start"), overPage([](Navigator& navigator, Look look) -> QCoro::Task<> {
         co_await ReturnToStartDialog::show(navigator, look);
       })},
      {QStringLiteral("confirmation"), overPage([](Navigator& navigator, Look look) -> QCoro::Task<> {
         const L10n l10n = l10nOf(&navigator);
         co_await ConfirmationDialog::show(navigator, look, l10n.confirm(), l10n.confirmGoBack(), l10n.confirm());
       })},
      {QStringLiteral("time_picker"), overPage([](Navigator& navigator, Look look) -> QCoro::Task<> {
         const QTimeZone berlin(QByteArrayLiteral("Europe/Berlin"));
         const ZonedDateTime initial = *ZonedDateTime::atWallTime(QDate(2026, 6, 10), QTime(8, 30), berlin);
         co_await TimePickerDialog::show(navigator, look, initial, berlin);
       })},
      {QStringLiteral("no_internet_page"), statusPage(app, noInternetPageRoute)},
      {QStringLiteral("reauthenticate_page"), statusPage(app, reauthenticatePageRoute)},
      {QStringLiteral("general_error_page"), statusPage(app, generalErrorPageRoute)},
      {QStringLiteral("out_of_order_page"), statusPage(app, outOfOrderPageRoute)},
      {QStringLiteral("no_resources_page"), statusPage(app, noResourcesPageRoute)},
      {QStringLiteral("out_of_service_page"), statusPage(app, outOfServicePageRoute)},
      {QStringLiteral("off_schedule_page"),
       statusPage(app, [](AppContext& context) { return offSchedulePageRoute(context, QStringLiteral("12")); })},
  };
}
