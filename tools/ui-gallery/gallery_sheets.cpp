/*
 * Builds the gallery's pictures: small scenes of widgets, pages and dialogs filled with fixed
 * sample data, so that they need neither a server nor a paired panel. gallerySheets() returns a
 * list of names with builder functions, and nothing is constructed until a builder is called with
 * a look and a window size. Scenes that involve the shell share one AppContext, so their builders
 * attach a navigator of their own and publish their panel to the session where the page reads it
 * from there, before the page is made. Dialogs are started as coroutines that go on after the
 * builder has returned its widget.
 */
#include "gallery_sheets.h"

#include "core/async/spawn.h"
#include "core/domain/time/zoned_date_time.h"
#include "core/services/images/image_loader.h"
#include "state/print/printer_controller.h"
#include "state/root_page.h"
#include "state/session/session_controller.h"
#include "ui/app/app_context.h"
#include "ui/app/navigator.h"
#include "ui/chrome/background_overlay.h"
#include "ui/chrome/base_app_bar.h"
#include "ui/chrome/home_button.h"
#include "ui/chrome/language_selection_tile.h"
#include "ui/chrome/settings_bottom_row.h"
#include "ui/kit/buttons/extended_button.h"
#include "ui/kit/feedback/loading_indicator.h"
#include "ui/kit/feedback/notification_host.h"
#include "ui/kit/inputs/labeled_text_field.h"
#include "ui/kit/inputs/text_input_next_action.h"
#include "ui/kit/layout/refreshable_area.h"
#include "ui/kit/localization/localization_scope.h"
#include "ui/kit/media/cached_progressive_image.h"
#include "ui/kit/text/main_page_welcome_title.h"
#include "ui/kit/text/ticket_details.h"
#include "ui/kit/text/welcome_title.h"
#include "ui/modals/confirmation_dialog.h"
#include "ui/modals/custom_host_region_input.h"
#include "ui/modals/data_host_region_selection_overlay.h"
#include "ui/modals/language_selection_overlay.h"
#include "ui/modals/pairing_instruction_action_sheet.h"
#include "ui/modals/return_to_start_dialog.h"
#include "ui/modals/time_picker_dialog.h"
#include "ui/pages/check_in/check_in_failure_page.h"
#include "ui/pages/check_in/outcome_view.h"
#include "ui/pages/check_in/success_page.h"
#include "ui/pages/page_routes.h"
#include "ui/pages/page_routes.h"
#include "ui/pages/pairing/pairing_page.h"
#include "ui/pages/status/session_error_page.h"

#include <QBuffer>
#include <QGridLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QTemporaryDir>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Code points from Unicode's private use area: they show as icons only in a font that assigns
// glyphs to them.
constexpr char32_t kChevronRight = 0xF054;
constexpr char32_t kXmark = 0xF00D;
constexpr char32_t kGear = 0xF013;

// Gives a builder its white page in the window's size. It has no parent, so the receiver has to
// take it over or place it in a navigator.
QWidget* sheet(QSize window) {
  auto* root = new QWidget;
  root->resize(window);
  // Needed along with the palette: a widget placed inside another one does not fill its background
  // by default, and what lies behind would show through.
  root->setAutoFillBackground(true);
  QPalette colors = root->palette();
  colors.setColor(QPalette::Window, Qt::white);
  root->setPalette(colors);
  return root;
}

// Lays out a grid with one row per button type and one column per state, then a last row with a
// large expanded button and the home button.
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
      // Each column differs from "normal" in a single property, since a state name matches at most
      // one of these three comparisons.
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
  // With four types this is row 4, below rows 0 to 3. The large button spans columns 0 to 2 and
  // leaves column 3 to the home button.
  grid->addWidget(large, types.size(), 0, 1, 3);
  // The home button needs a navigator to refer to. This one belongs to the sheet, so it lives as
  // long as the button, and it is hidden because it would otherwise be drawn over the grid.
  auto* navigator = new Navigator(root);
  navigator->hide();
  grid->addWidget(new HomeButton(*navigator, true, look, root), types.size(), 3);
  // The empty row after the last one takes the spare height, so the buttons stay together at the
  // top.
  grid->setRowStretch(types.size() + 1, 1);
  return root;
}

// Shows the text field in five conditions, one below the other: empty, filled with an action
// beside it, invalid, busy and multi-line.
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
  // This validator refuses whatever it is given, so the error shows regardless of the text. The
  // message is captured by value because the validator is kept after this function and its l10n
  // are gone.
  invalid->setValidator([message = l10n.domainIncorrect()](const QString&) { return std::optional(message); });
  // Run at once, as no one types in the gallery to set off the validation.
  invalid->validate();
  auto* busy = new LabeledTextField(look, false, root);
  busy->setText(QStringLiteral("jane@example.com"));
  auto* spinning = new TextInputNextAction(look);
  // The same action as in the filled field, but in its loading state.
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
  // The refresh action is a coroutine that finishes immediately, since the sheet has nothing to
  // load.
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
  // The environment is parsed from a line given here, so the address in the picture does not
  // depend on how the build is configured. The key has to be the one for the region asked for
  // below.
  const EnvironmentUtils environment(EnvFile::parse(QStringLiteral("WEB_AUTHORITY_EU_CLOUD=example.com")));
  column->addStretch(1);
  auto* details = new TicketDetails(booking, look, root);
  details->setWebAuthority(environment.webAuthorityOrNone({DataHostRegion::euCloud, std::nullopt}));
  column->addWidget(details);
  column->addStretch(1);
  return root;
}

// The welcome page's heading for a panel without own texts, above the pairing page's greeting.
QWidget* welcomeTitles(const Look& look, QSize window) {
  QWidget* root = sheet(window);
  auto* column = new QVBoxLayout(root);
  DisplayPanel panel;
  // The organization is optional in a panel and must hold a value before its name can be set
  // through the arrow; the other sample panels follow the same order.
  panel.organization = Organization{};
  panel.organization->name = QStringLiteral("Stadtbibliothek");
  panel.textColor = QStringLiteral("1B3A6B");
  auto* heading = new MainPageWelcomeTitle(look, root);
  heading->setPanel(panel);
  // The heading is told its language explicitly, and it is the one the sheet itself resolves to.
  heading->setLocale(l10nOf(root).locale());
  // Three equal stretches, above, between and below, divide the free height evenly around the two
  // headings.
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
  // The context is shared by all sheets, so it has to be pointed at this navigator before anything
  // is built that reaches the shell through it. Otherwise that would still act on the navigator of
  // an earlier sheet.
  app.attachShell(*navigator, *new NotificationHost(navigator));
  QWidget* page = sheet(window);
  auto* column = new QVBoxLayout(page);
  column->setContentsMargins(0, 0, 0, 0);
  column->addStretch(1);
  auto* row = new SettingsBottomRow(app, {}, look, page);
  column->addWidget(row);
  // The page gets the route name of the root page that follows from this panel. The row below
  // decides from the same two arguments, so the page's name and the row's decision agree.
  navigator->push(page, routeName(decideRootPage(panel, {}).kind));
  row->decide(panel, {});
  return navigator;
}

// The gallery has no server: its pictures sit in the cache of a loader of its own beforehand, under
// addresses nobody answers (port 9 of this machine). It lives as long as the process.
const QString kNowhere = QStringLiteral("https://127.0.0.1:9/");

// Returns the picture as PNG bytes in memory. The buffer writes straight into the byte array,
// which is declared first so that it outlives the buffer.
QByteArray encoded(const QImage& image) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes;
}

// A landscape of our own: sky, sun and two hills.
QImage landscape(QSize size) {
  // A new QImage has undefined pixels; the sky below covers the full area and so clears them.
  QImage image(size, QImage::Format_RGB32);
  QPainter painter(&image);
  // Everything is drawn in units of 480 by 320 and scaled to the size asked for: 48 by 32 gives a
  // factor of 0.1, 12 by 8 one of 0.025. The decimals matter, as 48 / 480 in whole numbers would
  // be 0. A size with other proportions than 3:2 would distort the sun.
  painter.scale(size.width() / 480.0, size.height() / 320.0);
  painter.setRenderHint(QPainter::Antialiasing);
  QLinearGradient sky(0, 0, 0, 320);
  sky.setColorAt(0, QColor(0x39, 0x6D, 0xEF));
  sky.setColorAt(1, QColor(0xCF, 0xE0, 0xFF));
  painter.fillRect(QRect(0, 0, 480, 320), sky);
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(0xFF, 0xD1, 0x4A));
  painter.drawEllipse(QPointF(360, 90), 40, 40);
  painter.setBrush(QColor(0x2E, 0x8B, 0x57));
  // A hill is the cap of an ellipse whose centre lies below the picture. This one peaks at 360 -
  // 140 = 220, the next at 380 - 130 = 250, and the next is painted over it where they overlap.
  painter.drawEllipse(QPointF(120, 360), 260, 140);
  painter.setBrush(QColor(0x1F, 0x6B, 0x43));
  painter.drawEllipse(QPointF(400, 380), 220, 130);
  return image;
}

// Describes a server picture by name. The addresses follow from the name, and how much of the
// picture can be shown depends on which of them galleryImages() has put in the cache.
ImageModel galleryImage(const QString& name, bool withPreview) {
  ImageModel image;
  image.id = name;
  image.smallPath = kNowhere + name + QStringLiteral("_small.png");
  image.largePath = kNowhere + name + QStringLiteral("_large.png");
  image.width = 480;
  if (withPreview) {
    // The preview travels inside the model, so it is there without any fetch. It is only 12 by 8
    // pixels.
    image.base64 = encoded(landscape({12, 8}));
  }
  return image;
}

ImageLoader& galleryImages() {
  // Created on the first call and never deleted. The folder has to come first, because the loader
  // and the cache below both work on its path.
  static auto* folder = new QTemporaryDir;
  static auto* loader = new std::shared_ptr<ImageLoader>(
      std::make_shared<ImageLoader>(folder->path(), HttpClientSettings{}, 64 * 1024 * 1024));
  // A static initialiser runs once, so later calls find the cache filled and do not write again.
  // The cache object here is temporary; what stays is what it wrote to the folder the loader was
  // given.
  static const bool seeded = [] {
    ImageCache cache(folder->path(), 64 * 1024 * 1024);
    // What is stored decides the stage a picture reaches: "blurred" has only its small version,
    // "full" has both, "logo" only the large one, and "preview" is left out on purpose so that
    // nothing beyond its embedded preview can be shown.
    for (const QString& name : {QStringLiteral("blurred"), QStringLiteral("full")}) {
      cache.write(QUrl(kNowhere + name + QStringLiteral("_small.png")), encoded(landscape({48, 32})));
    }
    cache.write(QUrl(kNowhere + QStringLiteral("full_large.png")), encoded(landscape({480, 320})));
    // A path starting with ":/" is read from the resources linked into the program, so the gallery
    // has to be built with that bundle.
    QFile logo(QStringLiteral(":/bundle/images/app_bar_logo.png"));
    logo.open(QIODevice::ReadOnly);
    cache.write(QUrl(kNowhere + QStringLiteral("logo_large.png")), logo.readAll());
    cache.write(QUrl(kNowhere + QStringLiteral("mark.svg")),
                QByteArrayLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"80\" height=\"80\">"
                                  "<circle cx=\"40\" cy=\"40\" r=\"36\" fill=\"#396DEF\"/>"
                                  "<path d=\"M22 42 L36 56 L60 28\" stroke=\"white\" stroke-width=\"8\" "
                                  "fill=\"none\"/></svg>"));
    return true;
  }();
  // The variable exists only for the side effect of its initialiser; this keeps the compiler from
  // warning about it.
  Q_UNUSED(seeded);
  return **loader;
}

// Every stage a server picture can show, each with a caption.
QWidget* progressiveImages(const Look&, QSize window) {
  QWidget* root = sheet(window);
  auto* grid = new QGridLayout(root);
  ImageModel svg = galleryImage(QStringLiteral("svg"), false);
  svg.url = kNowhere + QStringLiteral("mark.svg ");
  ImageModel video = galleryImage(QStringLiteral("video"), true);
  video.isVideo = true;
  // The logo is used below as a picture in a bar, apart from the captioned cases.
  ImageModel logo = galleryImage(QStringLiteral("logo"), false);
  logo.width = 240;
  const QList<std::pair<QString, std::optional<ImageModel>>> cases{
      {QStringLiteral("no image"), std::nullopt},
      {QStringLiteral("a video"), video},
      {QStringLiteral("preview, nothing fetched"), galleryImage(QStringLiteral("preview"), true)},
      {QStringLiteral("thumbnail, blurred"), galleryImage(QStringLiteral("blurred"), true)},
      {QStringLiteral("full"), galleryImage(QStringLiteral("full"), true)},
      {QStringLiteral("svg"), svg},
  };
  for (int i = 0; i < cases.size(); ++i) {
    auto* cell = new QVBoxLayout;
    cell->addWidget(new CachedProgressiveImage(galleryImages(), cases.at(i).second, 120.0, 180.0, ImageFit::cover,
                                               Qt::AlignCenter, root));
    auto* caption = new QLabel(cases.at(i).first, root);
    // Keeps QLabel from guessing whether a caption is rich text.
    caption->setTextFormat(Qt::PlainText);
    cell->addWidget(caption);
    // Two cells a row: case 3 goes to row 1, column 1.
    grid->addLayout(cell, i / 2, i % 2);
  }
  auto* bar = new CachedProgressiveImage(galleryImages(), logo, 48.0, std::nullopt, ImageFit::fitHeight,
                                         Qt::AlignLeft, root);
  // Dividing the count plus one by two rounds up to the first free row: six cases fill rows 0 to 2
  // and the bar gets row 3. A seventh case would move it to row 4. It spans both columns.
  grid->addWidget(bar, static_cast<int>(cases.size() + 1) / 2, 0, 1, 2);
  grid->setRowStretch(grid->rowCount(), 1);
  return root;
}

// A page in its frame over the panel's background: a colour, a picture (its preview) or a video that
// does not start (its placeholder). The session publishes the panel the sheet gives it.
std::function<QWidget*(const Look&, QSize)> background(AppContext& app, std::function<void(DisplayPanel&)> choose,
                                                       bool isStart) {
  // The builder is called after this function has returned, so choose and isStart are copied into
  // it. The context is held by reference and has to outlive the list of sheets.
  return [&app, choose, isStart](const Look& look, QSize window) -> QWidget* {
    DisplayPanel panel;
    choose(panel);
    // The overlay below is given no panel, only the context, so the panel has to be published to
    // the session first.
    app.session()->updateDisplay(panel);
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->addStretch(1);
    auto* button = new ExtendedButton(ExtendedButtonType::primary, look, content);
    button->setLabel(l10nOf(content).continueStr());
    column->addWidget(button, 0, Qt::AlignCenter);
    column->addStretch(1);
    // The content goes into the overlay, and the overlay is what the gallery receives and sizes.
    auto* overlay = new BackgroundOverlay(app, isStart, content);
    overlay->resize(window);
    return overlay;
  };
}

// The check-in page as a terminal with a camera shows it: with the e-mail entry, or, for check-out on
// a terminal that only scans, the invitation alone.
QWidget* checkInPage(AppContext& app, QSize window, bool isCheckIn) {
  DisplayPanel panel;
  panel.organization = Organization{};
  panel.organization->name = QStringLiteral("Stadtbibliothek");
  panel.accentColor = QStringLiteral("#0E7C66");
  panel.secondaryTextColor = QStringLiteral("#1B3A6B");
  panel.allowCheckIn = true;
  panel.allowCheckout = true;
  panel.allowInteraction = isCheckIn;
  panel.scannerType = ScannerType::camera;
  // The two sheets differ here too, so that between them they show the scanner at the bottom and
  // at the side.
  panel.scannerPosition = isCheckIn ? DisplayScannerPosition::bottomCenter : DisplayScannerPosition::rightCenter;
  auto* navigator = new Navigator;
  navigator->resize(window);
  app.attachShell(*navigator, *new NotificationHost(navigator));
  // Published before the push, so that the page finds this panel and not the one an earlier sheet
  // left in the session.
  app.session()->updateDisplay(panel);
  navigator->push(checkInPageRoute(app, Resource{}, isCheckIn));
  return navigator;
}

// The pairing page of a terminal the platform registered and no operator has attached yet, in the
// gallery's language as if the operator had picked it; with the steps' sheet open when asked.
std::function<QWidget*(const Look&, QSize)> pairingPage(AppContext& app, bool withInstructions) {
  return [&app, withInstructions](const Look& look, QSize window) -> QWidget* {
    DisplayPanel panel;
    panel.id = QStringLiteral("panel-1");
    panel.pairingCode = QStringLiteral("482913");
    app.session()->updateDisplay(panel);
    auto* navigator = new Navigator;
    navigator->resize(window);
    app.attachShell(*navigator, *new NotificationHost(navigator));
    // The page is built here with the look's icons instead of through a route.
    auto* page = new PairingPage(app, look.icons);
    navigator->push(page, QStringLiteral("PairingPage"));
    // Set on the page's own language, which is separate from the gallery's. The instruction sheet
    // below is handed the same object and so follows it.
    page->pageLocale()->setLocale(l10nOf(navigator).locale());
    if (withInstructions) {
      // Started without waiting: the sheet stays open until someone closes it, while the builder
      // has to return its widget now.
      spawn(PairingInstructionActionSheet::show(app, look, page->pageLocale()));
    }
    return navigator;
  };
}

// The top bar of a visitor page above the start page, for a paired panel without a logo of its own
// whose tile names a ticket document while no printer is selected; below it the pairing page's bar.
QWidget* appBars(AppContext& app, const Look& look, QSize window) {
  DisplayPanel panel;
  panel.id = QStringLiteral("gallery");
  panel.organization = Organization{};
  panel.organization->name = QStringLiteral("Stadtbibliothek");
  // A tile that names a document template gives the panel something to print, which is one half of
  // the condition for the printer warning.
  panel.widgets = {DisplayItem{QStringLiteral("desk"), QStringLiteral("res-desk"), std::nullopt,
                               QStringLiteral("tpl-ticket"), true}};
  panel.availableLocales = {Locale(u"en"), Locale(u"de")};
  app.session()->updateDisplay(panel);
  // The other half: no printer may be selected. Earlier use of the shared context could have left
  // one.
  spawn(app.printer()->disconnect());
  auto* navigator = new Navigator;
  navigator->resize(window);
  app.attachShell(*navigator, *new NotificationHost(navigator));
  QWidget* page = sheet(window);
  auto* column = new QVBoxLayout(page);
  column->setContentsMargins(0, 0, 0, 0);
  AppBarOptions visitor;
  visitor.showBack = true;
  visitor.showHome = true;
  visitor.showLanguage = true;
  visitor.showPrinterWarning = true;
  visitor.title = l10nOf(page).checkInTitle();
  visitor.followsPageTitle = true;
  auto* bar = new BaseAppBar(app, visitor, look, page);
  bar->setTitleVisible(false);
  column->addWidget(bar);
  AppBarOptions pairing;
  pairing.showRegion = true;
  pairing.showSettings = true;
  pairing.showLanguage = true;
  // A separate language for the lower bar, German with its region. It belongs to the page and so
  // lasts as long as the bar that points to it.
  pairing.pageLocale = new LocalizationScope(Locale(u"de", u"DE"), page);
  column->addWidget(new BaseAppBar(app, pairing, look, page));
  column->addStretch(1);
  navigator->push(page, QStringLiteral("CheckInPage"));
  return navigator;
}

// The host places the card as every page gets it: bottom centre, above the page.
std::function<QWidget*(const Look&, QSize)> notification(bool error) {
  // The flag is copied into the builder, which runs later. The look is not needed, as neither the
  // sheet nor the host takes one here.
  return [error](const Look&, QSize window) -> QWidget* {
    QWidget* root = sheet(window);
    auto* host = new NotificationHost(root);
    const L10n l10n = l10nOf(root);
    if (error) {
      // The error is made on the spot from its type alone, so no failed request is needed to show
      // the card.
      host->showError(ErrorModel::local(ErrorType::noInternet));
    } else {
      host->showText(l10n.saved());
    }
    return root;
  };
}

// A dialog over a page, as the navigator shows it.
template <typename Open> std::function<QWidget*(const Look&, QSize)> overPage(Open open) {
  // Wraps any function that opens a dialog on a navigator. The plain page is pushed first so that
  // the dialog has something to lie over.
  return [open](const Look& look, QSize window) -> QWidget* {
    auto* navigator = new Navigator;
    navigator->resize(window);
    navigator->push(sheet(window), QStringLiteral("/"));
    // The dialog's coroutine runs on after the builder has returned, so the openers take the look
    // by value: a reference could be gone when they resume. The navigator is safe to refer to
    // while the sheet is alive, and the openers capture nothing, because a coroutine does not copy
    // its lambda's captures.
    spawn(open(*navigator, look));
    return navigator;
  };
}

// The end of a check-in as the flows push it over the first page, on a panel with its own thanks and
// a ticket document for the booking's resource (nothing prints until a reprint is asked for).
DisplayPanel outcomePanel() {
  DisplayPanel panel;
  panel.id = QStringLiteral("panel-1");
  panel.organization = Organization{};
  panel.organization->name = QStringLiteral("Stadtbibliothek");
  panel.successLoc = {{QStringLiteral("en"), QStringLiteral("Welcome! Please take a seat, we will call your number.")}};
  DisplayItem tile;
  tile.id = QStringLiteral("tile-1");
  // The panel's only document hangs on resource "r1"; a booking for another resource finds no tile
  // here.
  tile.resourceId = QStringLiteral("r1");
  tile.documentTemplateId = QStringLiteral("t-1");
  panel.widgets = {tile};
  return panel;
}

BookingOrder outcomeBooking(bool withTicket) {
  BookingOrder booking;
  booking.id = QStringLiteral("b-1");
  booking.number = QStringLiteral("42");
  booking.resource = Resource{};
  // "r2" is not the resource of the panel's tile, so by default the booking has no document. The
  // reprint sheet changes this id to "r1" to get one.
  booking.resource->id = QStringLiteral("r2");
  if (withTicket) {
    booking.queueTicket = QueueTicket{QStringLiteral("A17")};
  }
  return booking;
}

// The routes build their pages without the gallery's icon font, so the sheets build them here.
template <typename MakePage>
std::function<QWidget*(const Look&, QSize)> outcomePage(AppContext& app, QString name, MakePage make) {
  // Name and factory are copied because the builder runs later. The factory receives the look,
  // which is how the page gets the gallery's icons.
  return [&app, name, make](const Look& look, QSize window) -> QWidget* {
    auto* navigator = new Navigator;
    navigator->resize(window);
    app.attachShell(*navigator, *new NotificationHost(navigator));
    app.session()->updateDisplay(outcomePanel());
    navigator->push(sheet(window), QStringLiteral("/"));
    // The plain page pushed before is the first page and stays underneath; the outcome is the only
    // page above it. The route holds its own copy of the look, so it does not depend on the
    // caller's.
    navigator->pushAndRemoveUntilFirst(PageRoute{name, [make, look] { return make(look); }});
    return navigator;
  };
}

// The language and region overlays, the custom host dialog and the start screen's language tiles,
// each over a page of their own navigator, on a panel of five languages.
DisplayPanel panelOfFiveLanguages() {
  DisplayPanel panel;
  panel.organization = Organization{};
  panel.organization->name = QStringLiteral("Stadtbibliothek");
  // German is listed twice, once as a plain language and once with its region, so the pickers have
  // to cope with two entries of one language.
  panel.availableLocales = {Locale(u"de"), Locale(u"en"), Locale(u"de", u"DE"), Locale(u"fr"), Locale(u"cs")};
  return panel;
}

// Opens something over a page in a fresh shell. The panel is published and the navigator attached
// before open() runs, since it receives only the context, the look and the page and has to find
// the rest through them.
template <typename Open> std::function<QWidget*(const Look&, QSize)> overShellPage(AppContext& app, Open open) {
  return [&app, open](const Look& look, QSize window) -> QWidget* {
    app.session()->updateDisplay(panelOfFiveLanguages());
    auto* navigator = new Navigator;
    navigator->resize(window);
    app.attachShell(*navigator, *new NotificationHost(navigator));
    QWidget* page = sheet(window);
    navigator->push(page, QStringLiteral("PairingPage"));
    open(app, look, page);
    return navigator;
  };
}

// The outcome column while a ticket prints.
QWidget* outcomePrinting(AppContext& app, const Look& look, QSize window) {
  auto* view = new OutcomeView(app, std::nullopt, look);
  // The printing state is set directly on the view, so the sheet starts no print job of its own.
  view->setPrinting(l10nOf(view).badgePrintingTitle());
  auto* frame = new BackgroundOverlay(app, false, view);
  frame->resize(window);
  return frame;
}

// The distance from the top at which the overlays open: the bar's height for this screen plus a
// gap of 24. A bar of 80 would give 104.
int overlayTop(const Look& look) {
  return kBarHeight.choose(look.screen) + 24;
}

// Collects the sheets for choosing a language, region or host. The two local helpers are functions
// that return functions: the outer call fixes the flag while the list is made, the inner one runs
// when the sheet is built.
QList<GallerySheet> selectionSheets(AppContext& app) {
  const auto languageOverlay = [](bool pageLanguage) {
    return [pageLanguage](AppContext& context, const Look& look, QWidget* page) {
      // With a page language the overlay works on a scope of the page, here Czech, which lives as
      // long as the page. Otherwise it gets a null pointer and no scope is involved.
      auto* scope = pageLanguage ? new LocalizationScope(Locale(u"cs"), page) : nullptr;
      spawn(LanguageSelectionOverlay::show(context, look, scope, overlayTop(look), 16));
    };
  };
  const auto tiles = [](bool open) {
    return [open](AppContext& context, const Look& look, QWidget* page) {
      auto* grid = new QGridLayout(page);
      const QList<std::optional<Locale>> shown = LanguageSelectionTile::tilesFor(panelOfFiveLanguages().availableLocales);
      LanguageSelectionTile* other = nullptr;
      for (int i = 0; i < shown.size(); ++i) {
        // Terminals get tiles of twice the size: 112 instead of 56, with a minimum height of 160
        // instead of 80.
        other = new LanguageSelectionTile(context, shown.at(i), look.isTerminal() ? 112 : 56, look, page);
        other->setMinimumHeight(look.isTerminal() ? 160 : 80);
        grid->addWidget(other, i / 2, i % 2);
      }
      // Row 2 is the free row only while there are at most four tiles, as these fill rows 0 and 1.
      // A fifth would land in row 2 and be stretched.
      grid->setRowStretch(2, 1);
      if (open) {
        // The click waits until the builder has returned and the event loop has had time to show
        // the tile. It goes to the last tile created, and the timer is dropped if that tile is
        // destroyed first.
        QTimer::singleShot(50, other, &QAbstractButton::click);
      }
    };
  };
  return {
      {QStringLiteral("language_overlay"), overShellPage(app, languageOverlay(false))},
      {QStringLiteral("language_overlay_page_language"), overShellPage(app, languageOverlay(true))},
      {QStringLiteral("region_overlay"), overShellPage(app, [](AppContext& context, const Look& look, QWidget*) {
         spawn(DataHostRegionSelectionOverlay::show(context, look, overlayTop(look), 16));
       })},
      {QStringLiteral("custom_host"), overShellPage(app, [](AppContext& context, const Look& look, QWidget*) {
         // This is the navigator overShellPage() has just attached, so the dialog opens in its own
         // sheet.
         spawn(CustomHostRegionInput::show(*context.navigator(), look, QStringLiteral("kiosk.example.com")));
       })},
      {QStringLiteral("language_tiles"), overShellPage(app, tiles(false))},
      {QStringLiteral("language_tiles_menu"), overShellPage(app, tiles(true))},
  };
}

// The status and error pages as their routes build them, on a closed panel of an organization.
std::function<QWidget*(const Look&, QSize)> statusPage(AppContext& app, std::function<PageRoute(AppContext&)> route) {
  // The route is a function, not a finished page: it is called once the panel is published and the
  // navigator attached, so the page is built against both.
  return [&app, route](const Look&, QSize window) -> QWidget* {
    DisplayPanel panel;
    panel.timezone = QStringLiteral("Europe/Berlin");
    panel.organization = Organization{};
    panel.organization->name = QStringLiteral("Stadtbibliothek");
    panel.textColor = QStringLiteral("1B3A6B");
    panel.secondaryTextColor = QStringLiteral("1B3A6B");
    panel.tertiaryTextColor = QStringLiteral("5A6B85");
    // The message exists in English only, so the other languages have no text of their own here.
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

// Only the list is made here. Builders that need the context hold a reference to it, so it must
// outlive the list; the plain functions at the top need none.
QList<GallerySheet> gallerySheets(AppContext& app) {
  QList<GallerySheet> sheets{
      {QStringLiteral("buttons"), buttons},
      {QStringLiteral("text_fields"), textFields},
      {QStringLiteral("indicators"), indicators},
      {QStringLiteral("ticket_details"), ticketDetails},
      {QStringLiteral("welcome_titles"), welcomeTitles},
      {QStringLiteral("settings_row"),
       [&app](const Look& look, QSize window) { return settingsRow(app, look, window); }},
      {QStringLiteral("progressive_images"), progressiveImages},
      {QStringLiteral("background_colour"),
       background(app, [](DisplayPanel& panel) { panel.backgroundColor = QStringLiteral("1B3A6B"); }, false)},
      {QStringLiteral("background_picture"),
       background(app, [](DisplayPanel& panel) { panel.backgroundImage = galleryImage(QStringLiteral("page"), true); },
                  false)},
      {QStringLiteral("background_video"),
       background(
           app,
           [](DisplayPanel& panel) {
             // Built without a preview and stored as the start page's picture, which is why this
             // sheet alone passes true for the start flag.
             panel.startBackgroundImage = galleryImage(QStringLiteral("clip"), false);
             panel.startBackgroundImage->isVideo = true;
           },
           true)},
      {QStringLiteral("success_check_in"), outcomePage(app, QStringLiteral("SuccessPage"), [&app](const Look& look) {
         // The check-in outcome has a queue ticket to show; the check-out below uses a booking
         // without one.
         return new SuccessPage(app, outcomeBooking(true), nullptr, true, look);
       })},
      {QStringLiteral("success_check_out"), outcomePage(app, QStringLiteral("SuccessPage"), [&app](const Look& look) {
         return new SuccessPage(app, outcomeBooking(false), nullptr, false, look);
       })},
      {QStringLiteral("failure_reprint"),
       outcomePage(app, QStringLiteral("CheckInFailurePage"), [&app](const Look& look) {
         BookingOrder booking = outcomeBooking(true);
         booking.resource->id = QStringLiteral("r1");
         return new CheckInFailurePage(app, ErrorModel::local(ErrorType::scanAlreadyScanned), booking, true, look);
       })},
      {QStringLiteral("failure_too_early"),
       outcomePage(app, QStringLiteral("CheckInFailurePage"), [&app](const Look& look) {
         ErrorModel error = ErrorModel::local(ErrorType::scanTooEarly);
         // The local error is made from its type alone, so the figure that goes with it is added
         // by hand.
         error.scanMeta = ScanMeta{std::nullopt, QJsonValue(90)};
         return new CheckInFailurePage(app, error, outcomeBooking(false), true, look);
       })},
      {QStringLiteral("outcome_printing"),
       [&app](const Look& look, QSize window) { return outcomePrinting(app, look, window); }},
      {QStringLiteral("check_in_page"),
       [&app](const Look&, QSize window) { return checkInPage(app, window, true); }},
      {QStringLiteral("check_out_page"),
       [&app](const Look&, QSize window) { return checkInPage(app, window, false); }},
      {QStringLiteral("pairing_page"), pairingPage(app, false)},
      {QStringLiteral("pairing_instructions"), pairingPage(app, true)},
      {QStringLiteral("app_bar"), [&app](const Look& look, QSize window) { return appBars(app, look, window); }},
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
         // The result is used without a check because this wall time surely exists: Berlin moves
         // its clocks in March and October, never on a June morning. The fixed date also keeps the
         // picture the same on each run.
         const ZonedDateTime initial = *ZonedDateTime::atWallTime(QDate(2026, 6, 10), QTime(8, 30), berlin);
         co_await TimePickerDialog::show(navigator, look, initial, berlin);
       })},
  };
  sheets << selectionSheets(app);
  // Each page comes from its route function. The off-schedule route takes a second argument, so it
  // is wrapped in a lambda to fit the single-argument form statusPage() expects.
  sheets << QList<GallerySheet>{
      {QStringLiteral("no_internet_page"), statusPage(app, noInternetPageRoute)},
      {QStringLiteral("reauthenticate_page"), statusPage(app, reauthenticatePageRoute)},
      {QStringLiteral("general_error_page"), statusPage(app, generalErrorPageRoute)},
      {QStringLiteral("out_of_order_page"), statusPage(app, outOfOrderPageRoute)},
      {QStringLiteral("no_resources_page"), statusPage(app, noResourcesPageRoute)},
      {QStringLiteral("out_of_service_page"), statusPage(app, outOfServicePageRoute)},
      {QStringLiteral("off_schedule_page"),
       statusPage(app, [](AppContext& context) { return offSchedulePageRoute(context, QStringLiteral("12")); })},
  };
  return sheets;
}
