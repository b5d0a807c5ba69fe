/*
 * Lays out the kit's widgets in fixed states so that they can be compared side by side. The
 * builders share one pattern: sheet() gives a root for the window, a layout on it arranges the
 * widgets, and the root is returned. Translated texts come from l10nOf(root), so the root has to
 * exist before the labels are set. States are forced through setters, not by input. kitSheets
 * lists plain functions where they fit the expected signature, and calls notification() to make a
 * function for each of its two variants.
 */
#include "../gallery_sheet.h"
#include "../gallery_support.h"

#include "core/domain/booking/booking_order.h"
#include "core/services/environment/environment_utils.h"
#include "core/services/images/image_loader.h"
#include "ui/app/navigator.h"
#include "ui/chrome/home_button.h"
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
#include "ui/theming/icon_glyphs.h"

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// Fills a grid with one row per button type and one column per state, then adds a row for the
// expanded large button and the home button.
QWidget* buttons(const Look& look, QSize window) {
  QWidget* root = sheet(window);
  const L10n l10n = l10nOf(root);
  auto* grid = new QGridLayout(root);
  const QList<std::pair<ExtendedButtonType, QString>> types{
      {ExtendedButtonType::primary, l10n.continueStr()},
      {ExtendedButtonType::secondary, l10n.backToStart()},
      {ExtendedButtonType::tertiary, l10n.cancel()},
      {ExtendedButtonType::square, QString()}};
  const QStringList states{QStringLiteral("normal"), QStringLiteral("pressed"), QStringLiteral("disabled"),
                           QStringLiteral("loading")};
  for (int row = 0; row < types.size(); ++row) {
    for (int column = 0; column < states.size(); ++column) {
      auto* button = new ExtendedButton(types.at(row).first, look, root);
      button->setLabel(types.at(row).second);
      // Both icons are set whatever the type, so the loop needs no separate case for the square
      // button, which gets no label text.
      button->setTrailingIcon(IconGlyph::chevronRight);
      button->setSquareIcon(IconGlyph::xmark);
      // Each of these three setters compares the column with one state name, so at most one of
      // them departs from the resting state: column 2, "disabled", gives a button that is not
      // down, not enabled and not loading. Column 0 matches none of them.
      button->setDown(states.at(column) == QStringLiteral("pressed"));
      button->setEnabled(states.at(column) != QStringLiteral("disabled"));
      button->setLoading(states.at(column) == QStringLiteral("loading"));
      grid->addWidget(button, row, column);
    }
  }
  auto* large = new ExtendedButton(ExtendedButtonType::primary, look, root);
  large->setButtonSize(ExtendedButtonSize::xLarge);
  large->setLeadingIcon(IconGlyph::gear);
  large->setLabel(l10n.confirm());
  large->setExpand(true);
  // types.size() is 4, the first row after the types in rows 0 to 3. The large button spans
  // columns 0 to 2 and leaves column 3 to the home button.
  grid->addWidget(large, types.size(), 0, 1, 3);
  // The home button needs a navigator to refer to, and this sheet has no other. As a child of root
  // it is deleted with the sheet; hidden and outside the layout, it takes up no cell.
  auto* navigator = new Navigator(root);
  navigator->hide();
  grid->addWidget(new HomeButton(*navigator, true, look, root), types.size(), 3);
  // Row 5 holds no widget and takes the spare height, which keeps the buttons together at the top.
  grid->setRowStretch(types.size() + 1, 1);
  return root;
}

// Shows five conditions of a field in one column: empty, filled with a next action, invalid, busy
// and multiline. The flag in the constructor is true for the multiline field alone.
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
  // The validator returns the message whatever the text is, so the field is sure to be in error.
  // The closure owns its copy of the message and doesn't depend on l10n, which ends with this
  // function.
  invalid->setValidator(
      [message = l10n.domainIncorrect()](const QString&) { return std::optional(message); });
  // Nothing is typed on a sheet, so the check is run by hand. It has to follow setValidator, or
  // there would be no rule to fail.
  invalid->validate();
  auto* busy = new LabeledTextField(look, false, root);
  busy->setText(QStringLiteral("jane@example.com"));
  auto* spinning = new TextInputNextAction(look);
  spinning->setLoading(true);
  busy->setNextAction(spinning);
  auto* multiline = new LabeledTextField(look, true, root);
  multiline->setLabel(l10n.customDomain());
  multiline->setText(QStringLiteral("First line\nSecond line"));
  // The order in this list is the order from top to bottom, whatever the order of construction
  // above.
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
  // The co_return makes the empty refresh action a coroutine. It finishes at once, so a pull on
  // this sheet has no work to wait for.
  auto* area = new RefreshableArea(
      content, []() -> QCoro::Task<> { co_return; }, look, root);
  // Stretch 1 gives the area the height that the indicator leaves over.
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
  // Parsed from a literal, so the sheet doesn't depend on the settings of the machine it runs on.
  // The single entry belongs to the region asked for below, euCloud; the two have to be changed
  // together.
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
  panel.organization = Organization{};
  panel.organization->name = QStringLiteral("Stadtbibliothek");
  panel.textColor = QStringLiteral("1B3A6B");
  auto* heading = new MainPageWelcomeTitle(look, root);
  // The heading receives its panel and its locale through separate calls; the greeting below is
  // given neither.
  heading->setPanel(panel);
  heading->setLocale(l10nOf(root).locale());
  // Three equal stretches, above, between and below the titles, share out the spare height evenly.
  column->addStretch(1);
  column->addWidget(heading);
  column->addStretch(1);
  column->addWidget(new WelcomeTitle(look, root));
  column->addStretch(1);
  return root;
}

// Every stage a server picture can show, each with a caption.
QWidget* progressiveImages(const Look&, QSize window) {
  QWidget* root = sheet(window);
  auto* grid = new QGridLayout(root);
  // These models need more than galleryImage sets, so they are adjusted before the list is made:
  // the SVG in its url, the video by its flag, the logo in its width.
  ImageModel svg = galleryImage(QStringLiteral("svg"), false);
  svg.url = nowhere(QStringLiteral("mark.svg "));
  ImageModel video = galleryImage(QStringLiteral("video"), true);
  video.isVideo = true;
  ImageModel logo = galleryImage(QStringLiteral("logo"), false);
  logo.width = 240;
  // The model is optional so that the first case can hand the widget no picture at all.
  const QList<std::pair<QString, std::optional<ImageModel>>> cases{
      {QStringLiteral("no image"), std::nullopt},
      {QStringLiteral("a video"), video},
      {QStringLiteral("preview, nothing fetched"), galleryImage(QStringLiteral("preview"), true)},
      {QStringLiteral("thumbnail, blurred"), galleryImage(QStringLiteral("blurred"), true)},
      {QStringLiteral("full"), galleryImage(QStringLiteral("full"), true)},
      {QStringLiteral("svg"), svg},
  };
  // Two cells to a row: case 3, the blurred thumbnail, lands in row 1, column 1. The six cases
  // fill rows 0 to 2.
  for (int i = 0; i < cases.size(); ++i) {
    auto* cell = new QVBoxLayout;
    cell->addWidget(new CachedProgressiveImage(galleryImages(), cases.at(i).second, 120.0, 180.0,
                                               ImageFit::cover, Qt::AlignCenter, root));
    auto* caption = new QLabel(cases.at(i).first, root);
    // Plain text keeps QLabel from guessing whether a caption is rich text.
    caption->setTextFormat(Qt::PlainText);
    cell->addWidget(caption);
    grid->addLayout(cell, i / 2, i % 2);
  }
  auto* bar = new CachedProgressiveImage(galleryImages(), logo, 48.0, std::nullopt, ImageFit::fitHeight,
                                         Qt::AlignLeft, root);
  // Rounds up to the first row below the cases: (6 + 1) / 2 is 3. A seventh case would sit alone
  // in row 3 and move the logo to row 4. The logo spans both columns.
  grid->addWidget(bar, static_cast<int>(cases.size() + 1) / 2, 0, 1, 2);
  // With the logo added, rowCount() is 4, so the stretch goes to the empty row 4. Called before
  // that, it would be 3 and stretch the logo's own row.
  grid->setRowStretch(grid->rowCount(), 1);
  return root;
}

// The host places the card as every page gets it: bottom centre, above the page.
std::function<QWidget*(const Look&, QSize)> notification(bool error) {
  return [error](const Look&, QSize window) -> QWidget* {
    QWidget* root = sheet(window);
    auto* host = new NotificationHost(root);
    const L10n l10n = l10nOf(root);
    if (error) {
      // The error is made by hand, so no connection has to fail for the card to appear.
      host->showError(ErrorModel::local(ErrorType::noInternet));
    } else {
      host->showText(l10n.saved());
    }
    return root;
  };
}

// The kit's widgets in each state: buttons, fields, indicators, texts, server pictures, notifications.
QList<GallerySheet> kitSheets(AppContext&) {
  return {
      {QStringLiteral("buttons"), buttons},
      {QStringLiteral("text_fields"), textFields},
      {QStringLiteral("indicators"), indicators},
      {QStringLiteral("ticket_details"), ticketDetails},
      {QStringLiteral("welcome_titles"), welcomeTitles},
      {QStringLiteral("progressive_images"), progressiveImages},
      {QStringLiteral("notification_error"), notification(true)},
      {QStringLiteral("notification_text"), notification(false)},
  };
}

// kitSheets makes no use of the AppContext, but keeps the parameter so that it has the same type
// as the functions of the other sheets.
const GallerySheetRegistration kRegistration("kit", kitSheets);

} // namespace
