/*
 * Builds the common frame of the settings pages: a row of back button, title and end buttons, with
 * the page's content below, all laid on the background overlay. The title exists twice, in the row
 * and below it; `setTitle` fills both, and `placeTitle` shows exactly one whenever the look or the
 * size changes. Helpers shared with the pages give the padding, the form widths and the routing of
 * session failures.
 */
#include "ui/pages/settings/settings_page_frame.h"

#include "state/session/session_controller.h"
#include "ui/app/app_context.h"
#include "ui/app/navigator.h"
#include "ui/chrome/background_overlay.h"
#include "ui/chrome/home_button.h"
#include "ui/kit/buttons/extended_button.h"
#include "ui/kit/text/label_style.h"
#include "ui/pages/navigation/chrome_navigation.h"
#include "ui/pages/navigation/error_routing.h"
#include "ui/theming/app_color_theme.h"
#include "ui/theming/app_text_theme.h"
#include "ui/theming/icon_glyphs.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

const ScreenClassChoice<int> kPadding{.fallback = 28, .mobile = 16, .terminal = 40};
const ScreenClassChoice<int> kBelowTitleGap{.fallback = 8};
const AppTextTheme kText;

// Makes both the real back button and its invisible twin, so the two take the same width and the
// title between them stays centred.
ExtendedButton* squareBackButton(QWidget* parent) {
  auto* button = new ExtendedButton(ExtendedButtonType::square, {}, parent);
  button->setSquareIcon(IconGlyph::chevronLeft);
  return button;
}

} // namespace

int settingsPadding(const Look& look) {
  return kPadding.choose(look.screen);
}

const ColumnWidths& settingsFormWidths() {
  // Built on the first call and kept until the program ends, so callers may hold on to the
  // reference.
  static const ColumnWidths widths{.landscape = {.fallback = 0.5, .mobile = 0.6, .terminal = 0.28},
                                   .portrait = {.fallback = 0.85, .mobile = 0.9, .terminal = 0.85}};
  return widths;
}

void routeSessionFailures(AppContext& app, QWidget* page) {
  // With the page as the connection's context, Qt drops the connection when the page is destroyed,
  // and the handler never sees a dead page. The previous state is not compared: a further change
  // that still has the failure status is routed again.
  QObject::connect(app.session().get(), &SessionController::stateChanged, page,
                   [&app, page](const SessionState&, const SessionState& current) {
                     if (current.status == StateStatus::failure) {
                       handleErrorsRoute(app, page, current.errors);
                     }
                   });
}

// `inner_` is the parent of the button and both labels, so it must stay declared before them in
// the class: members are initialised in the order of declaration.
SettingsPageFrame::SettingsPageFrame(AppContext& app, SettingsFrameOptions options, QWidget* parent)
    : QWidget(parent), app_(app), options_(options), inner_(new QWidget), back_(squareBackButton(inner_)),
      title_(plainLabel(inner_)), titleBelow_(plainLabel(inner_)) {
  title_->setWordWrap(true);
  titleBelow_->setWordWrap(true);
  titleBelow_->hide();

  row_ = new QHBoxLayout;
  row_->setContentsMargins(0, 0, 0, 0);
  row_->addWidget(back_, 0, Qt::AlignTop);
  middle_ = new QVBoxLayout;
  middle_->setContentsMargins(0, 0, 0, 0);
  middle_->addWidget(title_);
  row_->addLayout(middle_, 1);
  end_ = new QHBoxLayout;
  end_->setContentsMargins(0, 0, 0, 0);
  row_->addLayout(end_);
  // `home_` stays null when the option is off or there is no navigator, so `homeButton()` can
  // return null.
  if (options_.home && app.navigator()) {
    home_ = new HomeButton(*app.navigator(), false, {}, inner_);
    navigateOnIntents(app, *home_);
    end_->addWidget(home_, 0, Qt::AlignTop);
  } else {
    // Seen as nothing, tapped as the back button.
    backTwin_ = squareBackButton(inner_);
    // Transparent and not hidden, because a hidden widget gives up its place in the layout and
    // receives no clicks.
    auto* invisible = new QGraphicsOpacityEffect(backTwin_);
    invisible->setOpacity(0);
    backTwin_->setGraphicsEffect(invisible);
    end_->addWidget(backTwin_, 0, Qt::AlignTop);
    connect(backTwin_, &QAbstractButton::clicked, this, &SettingsPageFrame::goBack);
  }
  connect(back_, &QAbstractButton::clicked, this, &SettingsPageFrame::goBack);

  column_ = new QVBoxLayout(inner_);
  column_->setSpacing(0);
  column_->addLayout(row_);
  column_->addWidget(titleBelow_, 0, Qt::AlignHCenter);

  auto* frame = new QVBoxLayout(this);
  frame->setContentsMargins(0, 0, 0, 0);
  frame->addWidget(new BackgroundOverlay(app, false, inner_, this));
}

void SettingsPageFrame::setTitle(const QString& title) {
  title_->setText(title);
  titleBelow_->setText(title);
}

void SettingsPageFrame::setSubtitle(QWidget* subtitle) {
  middle_->addWidget(subtitle);
}

void SettingsPageFrame::addRowAction(QWidget* action) {
  // Each action goes in at the front: adding A and then B gives B, A, home button.
  end_->insertWidget(0, action, 0, Qt::AlignTop);
}

// Adds and does not replace: a second call would put another widget below the first, so a page
// calls this once.
void SettingsPageFrame::setContent(QWidget* content) {
  content_ = content;
  column_->addWidget(content, 1);
}

void SettingsPageFrame::setLook(const Look& look) {
  // Stored first, as `placeTitle` at the end reads it.
  look_ = look;
  const int padding = settingsPadding(look);
  column_->setContentsMargins(padding, padding, padding, padding);
  end_->setSpacing(padding);
  row_->setSpacing(padding);
  const QColor color = look.panel.secondaryText.value_or(AppColorTheme().textPrimary);
  styleLabel(title_, forScreen(kText.semibold28, kText.semibold17, look.screen), color);
  styleLabel(titleBelow_, kText.semibold28, color);
  placeTitle();
}

void SettingsPageFrame::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  placeTitle();
}

void SettingsPageFrame::placeTitle() {
  // The window's shape is judged from the frame's own size. With the option on, a phone frame of
  // 800 by 360 moves the title below the row; turned to 360 by 800, the title returns to it.
  const bool below = options_.titleBelowOnPhoneLandscape && look_.isPhone() && width() > height();
  title_->setVisible(!below);
  titleBelow_->setVisible(below);
  // The label wraps within 60% of the frame's width, 480 for a width of 800, and never gets less
  // than 1.
  titleBelow_->setFixedWidth(std::max(1, static_cast<int>(width() * 0.6)));
  titleBelow_->setContentsMargins(0, kBelowTitleGap.choose(look_.screen), 0, 0);
}

void SettingsPageFrame::goBack() {
  Navigator* navigator = app_.navigator();
  // Pops only while this frame's own route is on top, so a late tap cannot close something opened
  // over the page.
  if (navigator && navigator->isTop(navigator->routeOf(this))) {
    navigator->pop();
  }
}
