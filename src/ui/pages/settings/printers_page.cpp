/*
 * Shows three ways to connect a printer, a hint and a disabled connect button, and starts a
 * printer search when constructed. The button exists twice, among the frame's row actions and at
 * the foot of the page, and arrange picks one: the foot on a phone in portrait, the row otherwise.
 * setLook stores the look and sets fonts and gaps, then calls arrange, as resizeEvent does,
 * because the choice and the widths need both look and size. The page itself does not read what
 * the search finds.
 */
#include "ui/pages/settings/printers_page.h"

#include "core/async/spawn.h"
#include "state/print/printer_controller.h"
#include "state/session/session_controller.h"
#include "ui/app/app_context.h"
#include "ui/chrome/look_keeper.h"
#include "ui/kit/buttons/extended_button.h"
#include "ui/kit/localization/retranslation.h"
#include "ui/kit/settings/connection_type_widget.h"
#include "ui/kit/text/label_style.h"
#include "ui/pages/settings/settings_page_frame.h"
#include "ui/theming/app_color_theme.h"
#include "ui/theming/app_text_theme.h"
#include "ui/theming/icon_glyphs.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

const ScreenClassChoice<double> kLandscapeWidth{.fallback = 0.65, .mobile = 0.65, .terminal = 0.4};
const ScreenClassChoice<double> kPortraitWidth{.fallback = 0.85, .mobile = 1.0, .terminal = 0.85};
const ScreenClassChoice<int> kMethodsPadding{.fallback = 40, .mobile = 12, .terminal = 80};
const ScreenClassChoice<int> kHintGap{.fallback = 20, .mobile = 16, .terminal = 40};
const ScreenClassChoice<int> kHintLineGap{.fallback = 12, .mobile = 8, .terminal = 24};
const AppTextTheme kText;

// Each call makes a separate button without a parent; the constructor then places one in the frame
// and one in the bottom widget.
ExtendedButton* connectButton() {
  auto* button = new ExtendedButton(ExtendedButtonType::secondary);
  // Connecting by address is not offered: the button shows what is to come, without an action.
  button->setEnabled(false);
  return button;
}

} // namespace

PageRoute PrintersPage::route(AppContext& app) {
  return PageRoute{routeName(), [&app] { return new PrintersPage(app); }};
}

PrintersPage::PrintersPage(AppContext& app, QWidget* parent)
    : QWidget(parent), frame_(new SettingsPageFrame(app, {}, this)), rowConnect_(connectButton()),
      bottomConnect_(connectButton()), bottom_(new QWidget), methods_(new QWidget), hint_(new QWidget),
      hintTitle_(plainLabel(hint_)), hintText_(plainLabel(hint_)) {
  rowConnect_->setButtonSize(ExtendedButtonSize::medium);
  // The effect lets arrange make the button invisible without taking it out of the row. The button
  // owns the effect from here on.
  rowConnect_->setGraphicsEffect(new QGraphicsOpacityEffect(rowConnect_));
  frame_->addRowAction(rowConnect_);
  bottomConnect_->setExpand(true);

  auto* methods = new QHBoxLayout(methods_);
  methods->setContentsMargins(0, 0, 0, 0);
  // The order matters: the names are given by index when the language is set, so this list and the
  // one of names must stay in step.
  for (char32_t icon : {IconGlyph::usb, IconGlyph::wifi, IconGlyph::bluetooth}) {
    auto* connection = new ConnectionTypeWidget(icon, false, {}, methods_);
    connections_.append(connection);
    methods->addWidget(connection, 1);
  }
  hintTitle_->setWordWrap(true);
  hintText_->setWordWrap(true);
  auto* hint = new QVBoxLayout(hint_);
  hint->setContentsMargins(0, 0, 0, 0);
  // The equal stretches above and below keep the two lines in the middle of whatever height the
  // hint gets.
  hint->addStretch(1);
  hint->addWidget(hintTitle_);
  hint->addWidget(hintText_);
  hint->addStretch(1);

  auto* content = new QWidget;
  auto* rows = new QVBoxLayout(content);
  rows->setContentsMargins(0, 0, 0, 0);
  rows->setSpacing(0);
  rows->addWidget(methods_, 0, Qt::AlignHCenter);
  // The hint alone has a stretch, so it takes the spare height and pushes the bottom button to the
  // foot of the page.
  rows->addWidget(hint_, 1, Qt::AlignHCenter);
  auto* bottom = new QVBoxLayout(bottom_);
  bottom->setContentsMargins(0, 0, 0, 0);
  bottom->addWidget(bottomConnect_);
  rows->addWidget(bottom_);
  frame_->setContent(content);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(frame_);

  retranslateWith(this, [this](const L10n& l10n) {
    frame_->setTitle(l10n.printers());
    for (ExtendedButton* button : {rowConnect_, bottomConnect_}) {
      button->setLabel(l10n.connectViaIp());
    }
    // Index 0 is USB, 1 wifi and 2 bluetooth, as in the list of icons. A connection added there
    // needs a name here, or the loop reads past the end of this array.
    const QString names[] = {l10n.usb(), l10n.wifi(), l10n.bluetooth()};
    for (qsizetype i = 0; i < connections_.size(); ++i) {
      connections_[i]->setName(names[i]);
    }
    hintTitle_->setText(l10n.enableWirelessMethodTitle());
    hintText_->setText(l10n.enableWirelessMethodSubtitle());
  });
  routeSessionFailures(app, this);
  keepLook(this, *app.session(), app.icons());
  // Once per opening; the search ends by itself, and a new opening starts it over.
  spawn(app.printer()->startDiscovery());
}

void PrintersPage::setLook(const Look& look) {
  look_ = look;
  const AppColorTheme colors;
  // The panel's secondary text colour wins if it has one, otherwise the theme's primary colour is
  // used. The hint's second line keeps the theme's colour either way.
  styleLabel(hintTitle_, forScreen(kText.semibold44, kText.semibold24, look.screen),
             look.panel.secondaryText.value_or(colors.textPrimary));
  styleLabel(hintText_, forScreen(kText.semibold20, kText.semibold17, look.screen), colors.textSecondary);
  const int methodsPadding = kMethodsPadding.choose(look.screen);
  methods_->setContentsMargins(0, methodsPadding, 0, methodsPadding);
  hint_->setContentsMargins(0, kHintGap.choose(look.screen), 0, 0);
  // The cast holds because the constructor gives hint_ a QVBoxLayout; another kind of layout there
  // would break this line.
  static_cast<QVBoxLayout*>(hint_->layout())->setSpacing(kHintLineGap.choose(look.screen));
  const int padding = settingsPadding(look);
  bottom_->setContentsMargins(0, padding, 0, padding);
  // A new look can change the phone test, the fractions and the padding without any resize, so the
  // widths are worked out again here.
  arrange();
}

void PrintersPage::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  arrange();
}

void PrintersPage::arrange() {
  // A square page counts as landscape, as the comparison is strict.
  const bool portrait = height() > width();
  const bool phonePortrait = look_.isPhone() && portrait;
  // A fraction of what the frame's padding leaves of the page.
  const int available = width() - 2 * settingsPadding(look_);
  // On a terminal page of 1200 by 800 with a padding of 40, 1120 is available and the row gets
  // 1120 * 0.4 = 448. The bound of 1 keeps the width positive when the page is narrower than its
  // padding, as it can be before the first layout.
  const int rowWidth = std::max(
      1, static_cast<int>(available * (portrait ? kPortraitWidth : kLandscapeWidth).choose(look_.screen)));
  // Both get the same width, so the hint lines up with the connections above it.
  methods_->setFixedWidth(rowWidth);
  hint_->setFixedWidth(rowWidth);
  // Opacity 0 instead of hiding keeps the button's place in the row, so the row does not shift.
  // Being disabled, the unseen button does not react to a click. The cast relies on the effect set
  // in the constructor.
  static_cast<QGraphicsOpacityEffect*>(rowConnect_->graphicsEffect())->setOpacity(phonePortrait ? 0 : 1);
  bottom_->setVisible(phonePortrait);
}
