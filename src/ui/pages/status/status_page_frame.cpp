/*
 * Builds what the status pages share: the background, the app bar and a refreshable column with a
 * glyph, two texts and a bottom row. A page hands in its design once and its words through
 * setTexts, while the session's panel brings the organization and the text colour through
 * showPanel. Label colours, fonts and spacing are applied in setLook, which showPanel runs again
 * when the text colour has changed. fitTexts must follow every change of words, fonts or width, as
 * it pins the labels' heights. The free functions at the end serve the pages themselves: one picks
 * the closed message, the other replaces a page with the start page.
 */
#include "ui/pages/status/status_page_frame.h"

#include "state/session/session_controller.h"
#include "ui/app/app_context.h"
#include "ui/app/navigator.h"
#include "ui/app/start_page.h"
#include "ui/app/state_binding.h"
#include "ui/chrome/background_overlay.h"
#include "ui/chrome/base_app_bar.h"
#include "ui/chrome/look_keeper.h"
#include "ui/kit/feedback/status_icon.h"
#include "ui/kit/layout/refreshable_area.h"
#include "ui/kit/localization/retranslation.h"
#include "ui/pages/navigation/chrome_navigation.h"
#include "ui/theming/app_color_theme.h"
#include "ui/theming/app_text_theme.h"
#include "ui/theming/color_from_string.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

const ScreenClassChoice<double> kPortraitWidth{.fallback = 0.85, .mobile = 0.9};
const ScreenClassChoice<double> kLandscapeWidth{.fallback = 0.7, .mobile = 0.6, .terminal = 0.28};
const ScreenClassChoice<int> kBareGlyph{.fallback = 88, .mobile = 56, .terminal = 176};
const ScreenClassChoice<int> kCircledGlyph{.fallback = 96, .mobile = 68, .terminal = 192};
const ScreenClassChoice<int> kCircle{.fallback = 200, .mobile = 120, .terminal = 400};
const ScreenClassChoice<int> kGap{.fallback = 40, .mobile = 24, .terminal = 80};
const ScreenClassChoice<int> kInset{.fallback = 32, .mobile = 16, .terminal = 64};
const ScreenClassChoice<int> kLineGap{.fallback = 12, .mobile = 8, .terminal = 24};
// Has to be defined before kBottomStyle, which reads it during static initialization.
const AppTextTheme kText;
const ScreenClassChoice<TextStyle> kBottomStyle{
    .fallback = kText.semibold20, .mobile = kText.semibold17, .terminal = scale(kText.semibold20)};

QLabel* plainLabel(QWidget* parent) {
  auto* label = new QLabel(parent);
  // The organization's name and the operator's message end up in such labels; as plain text, any
  // tags in them are shown as typed and not rendered.
  label->setTextFormat(Qt::PlainText);
  return label;
}

void paint(QLabel* label, const TextStyle& style, const QColor& color) {
  label->setFont(style.font());
  // Starts from the label's own palette so that only the text role changes.
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, color);
  label->setPalette(palette);
}

// As a function of its own, the coroutine keeps the controller in its frame. A coroutine lambda
// would read a capture that dies with the lambda object.
QCoro::Task<> reloadPanel(std::shared_ptr<SessionController> session) {
  co_await session->initDisplayPanel();
}

} // namespace

// The header's declaration order decides what is built first. design_ must precede icon_, which
// reads the member because the parameter has been moved from, and column_, texts_ and bottomRow_
// must precede the widgets they are parents of.
StatusPageFrame::StatusPageFrame(AppContext& app, StatusPageDesign design, QWidget* parent)
    : QWidget(parent), design_(std::move(design)), column_(new QWidget),
      icon_(new StatusIcon(design_.glyph, design_.glyphColor, design_.circle, column_)),
      texts_(new QWidget(column_)), title_(plainLabel(texts_)), secondText_(plainLabel(texts_)),
      bottomRow_(new QWidget(column_)), organization_(plainLabel(bottomRow_)),
      poweredBy_(plainLabel(bottomRow_)),
      refreshArea_(new RefreshableArea(column_, [session = app.session()] { return reloadPanel(session); })) {
  for (QLabel* text : {title_, secondText_}) {
    text->setWordWrap(true);
    text->setAlignment(Qt::AlignCenter);
  }
  // Stays out of the layout until setTexts brings a second text.
  secondText_->hide();
  auto* texts = new QVBoxLayout(texts_);
  texts->setContentsMargins(0, 0, 0, 0);
  texts->addWidget(title_);
  texts->addWidget(secondText_);

  auto* bottom = new QHBoxLayout(bottomRow_);
  bottom->addWidget(organization_, 1);
  bottom->addWidget(poweredBy_);

  auto* column = new QVBoxLayout(column_);
  column->setContentsMargins(0, 0, 0, 0);
  column->addStretch(1);
  column->addWidget(icon_, 0, Qt::AlignHCenter);
  column->addWidget(texts_, 0, Qt::AlignHCenter);
  // Twice the stretch above the icon: of 600 spare pixels, 200 go over the icon and 400 under the
  // texts, which lifts both above the middle.
  column->addStretch(2);
  column->addWidget(bottomRow_);

  // The background shows through the pulled area.
  for (QWidget* see : {static_cast<QWidget*>(refreshArea_), refreshArea_->viewport(), column_}) {
    see->setAutoFillBackground(false);
  }

  AppBarOptions bar;
  bar.showBack = design_.showBack;
  bar.showPrinterWarning = true;
  bar.borderOnScroll = true;
  auto* content = new QWidget;
  auto* rows = new QVBoxLayout(content);
  rows->setContentsMargins(0, 0, 0, 0);
  rows->setSpacing(0);
  auto* appBar = new BaseAppBar(app, bar, {}, content);
  navigateOnIntents(app, *appBar);
  appBar->followScrolling(refreshArea_);
  rows->addWidget(appBar);
  // The stretch gives the column all the height that the app bar leaves.
  rows->addWidget(refreshArea_, 1);

  auto* frame = new QVBoxLayout(this);
  frame->setContentsMargins(0, 0, 0, 0);
  frame->addWidget(new BackgroundOverlay(app, false, content, this));

  retranslateWith(this, [this](const L10n& l10n) { poweredBy_->setText(l10n.poweredByTorvi()); });
  bindState(
      this, *app.session(), [](const SessionState& state) { return state.displayPanel; },
      [this](const std::optional<DisplayPanel>& panel) { showPanel(panel); });
  keepLook(this, *app.session(), app.icons());
}

void StatusPageFrame::setTexts(const QString& title, const std::optional<QString>& secondText) {
  title_->setText(title);
  secondText_->setText(secondText.value_or(QString()));
  // A hidden label takes neither room nor line spacing, so the title then stands alone.
  secondText_->setVisible(secondText && !secondText->isEmpty());
  // New words may wrap into another number of lines, so the heights are measured again.
  fitTexts();
}

// Works from the given look and stored members alone, so it can be repeated at any time with the
// same look.
void StatusPageFrame::setLook(const Look& look) {
  look_ = look;
  const AppColorTheme colors;
  const QColor text = textColor_.value_or(Qt::black);
  const bool circled = design_.circle.has_value();
  // On mobile a circled glyph measures 68 in a circle of 120 and a bare one 56. The circle's size
  // is passed in both cases.
  icon_->setSizes((circled ? kCircledGlyph : kBareGlyph).choose(look.screen), kCircle.choose(look.screen),
                  look.icons);
  paint(title_, design_.titleStyle.choose(look.screen), text);
  paint(secondText_, design_.secondTextStyle.choose(look.screen),
        look.panel.tertiaryText.value_or(colors.textSecondary));
  // Only a colour that came from the panel is toned down to 0.7; the black used in its absence
  // stays at full strength.
  const QColor bottomColor = textColor_ ? applyOpacity(*textColor_, 0.7) : text;
  for (QLabel* label : {organization_, poweredBy_}) {
    paint(label, kBottomStyle.choose(look.screen), bottomColor);
  }
  const int inset = kInset.choose(look.screen);
  bottomRow_->layout()->setContentsMargins(inset, inset, inset, inset);
  // The gap under the icon is a margin of texts_ and not spacing of the column, which would open
  // above the bottom row as well.
  texts_->setContentsMargins(0, kGap.choose(look.screen), 0, 0);
  texts_->layout()->setSpacing(kLineGap.choose(look.screen));
  fitTexts();
}

void StatusPageFrame::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  fitTexts();
}

void StatusPageFrame::showPanel(const std::optional<DisplayPanel>& panel) {
  // A missing panel or organization clears the label, so no name from an earlier panel remains.
  organization_->setText(panel && panel->organization ? panel->organization->name : QString());
  const std::optional<QColor> textColor = panel ? colorFromString(panel->textColor) : std::nullopt;
  // Compared first to spare a full restyling when the panel changed in some other way. look_ holds
  // the last look given, or a default one before the first.
  if (textColor != textColor_) {
    textColor_ = textColor;
    setLook(look_);
  }
}

void StatusPageFrame::fitTexts() {
  const bool landscape = width() > height();
  const double fraction = (landscape ? kLandscapeWidth : kPortraitWidth).choose(look_.screen);
  // Truncated to whole pixels: a landscape page 1366 wide at the fallback fraction gets 1366 * 0.7
  // = 956.2, so 956. A width of 0 still yields 1.
  const int textWidth = std::max(1, static_cast<int>(width() * fraction));
  texts_->setFixedWidth(textWidth);
  // The layout places the texts by their hints, which know nothing of their wrapped lines.
  for (QLabel* text : {title_, secondText_}) {
    text->setMinimumHeight(text->heightForWidth(textWidth));
  }
}

std::optional<QString> closedMessageOf(const std::optional<DisplayPanel>& panel, const Locale& locale) {
  return panel ? panel->closedMessageLoc.valueOrFirst(locale.languageCode()) : std::nullopt;
}

void leaveForStartPage(AppContext& app, const QWidget* page, const QString& ownName,
                       const std::optional<DisplayPanel>& panel, const QList<Resource>& resources) {
  Navigator* navigator = app.navigator();
  QWidget* route = navigator ? navigator->routeOf(page) : nullptr;
  // Without a navigator or a route of its own the page cannot be replaced, so the call does
  // nothing.
  if (!route || !navigator->isTop(route)) {
    return;
  }
  const PageRoute start = startPageRoute(app, decideRootPage(panel, resources));
  // Without this test, each state change that confirms the current page would swap it for a new
  // copy of itself.
  if (start.name != ownName) {
    navigator->replace(route, start);
  }
}
