/*
 * Puts an app bar above an area whose single grid cell holds the content and, over it, an overlay
 * with a spinner or an error text. The mode drives what is seen: setMode stores it, and apply
 * turns it into the overlay's visibility, its page and the error's style. apply also runs on
 * session changes and resizes, because the error's colour comes from the display panel and its
 * font from the size.
 */
#include "ui/pages/web/web_page_frame.h"

#include "ui/app/app_context.h"
#include "ui/app/navigator.h"
#include "ui/chrome/activity_timeout.h"
#include "ui/chrome/background_overlay.h"
#include "ui/chrome/base_app_bar.h"
#include "ui/chrome/look_keeper.h"
#include "ui/kit/buttons/extended_button.h"
#include "ui/kit/feedback/loading_indicator.h"
#include "ui/kit/localization/localization_scope.h"
#include "ui/kit/localization/retranslation.h"
#include "ui/kit/text/label_style.h"
#include "ui/pages/navigation/chrome_navigation.h"
#include "ui/theming/app_color_theme.h"
#include "ui/theming/app_text_theme.h"

#include "core/foundation/logging.h"
#include "state/session/session_controller.h"

#include <QGridLayout>
#include <QLabel>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

constexpr int kErrorMargin = 24;

AppBarOptions barOptions(const QString& title) {
  AppBarOptions options;
  options.showBack = true;
  options.showPrinterWarning = true;
  options.borderOnScroll = true;
  options.title = title;
  // The page has no heading of its own: the bar shows the title on every screen class.
  options.followsPageTitle = true;
  return options;
}

} // namespace

// overlay_ and stack_ start null because they wrap widgets that the body has yet to build. apply
// uses the overlay, so its first call comes last.
WebPageFrame::WebPageFrame(AppContext& app, const QString& title, QWidget* parent)
    : QWidget(parent), app_(app), appBar_(new BaseAppBar(app, barOptions(title))), overlay_(nullptr),
      overlayContent_(new QStackedWidget), error_(plainLabel(nullptr)), stack_(nullptr) {
  appBar_->setTitleVisible(false);
  connect(appBar_, &BaseAppBar::printersRequested, this, [this] { openPrinters(app_); });
  // Back takes the page out wherever it stands.
  connect(appBar_, &BaseAppBar::backRequested, this, [this] {
    if (Navigator* navigator = app_.navigator()) {
      // Without a navigator, or when it finds no route for this page, back does nothing.
      if (QWidget* route = navigator->routeOf(this)) {
        navigator->remove(route);
      }
    }
  });

  // The order of adding sets the indexes that apply selects by: the spinner is 0, the error 1.
  overlayContent_->addWidget(new LoadingIndicator);
  error_->setContentsMargins(kErrorMargin, kErrorMargin, kErrorMargin, kErrorMargin);
  overlayContent_->addWidget(error_);
  auto* centred = new QWidget;
  auto* centring = new QVBoxLayout(centred);
  centring->addWidget(overlayContent_, 0, Qt::AlignCenter);
  overlay_ = new BackgroundOverlay(app, false, centred);

  auto* area = new QWidget;
  stack_ = new QGridLayout(area);
  stack_->setContentsMargins(0, 0, 0, 0);
  stack_->addWidget(overlay_, 0, 0);
  auto* content = new QWidget;
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(appBar_);
  column->addWidget(area, 1);
  auto* frame = new QVBoxLayout(this);
  frame->setContentsMargins(0, 0, 0, 0);
  frame->addWidget(new BackgroundOverlay(app, false, content));

  if (Navigator* navigator = app_.navigator()) {
    // Without an action of its own, the timeout closes this page only.
    timeout_ = new ActivityTimeout(this, *navigator, app_.durations().inactivityTimeout);
  }
  retranslateWith(this, [this](const L10n& l10n) { error_->setText(l10n.generalErrorTitle()); });
  connect(app_.session().get(), &SessionController::stateChanged, this, [this] { apply(); });
  keepLook(this, *app_.session(), app_.icons());
  apply();
}

void WebPageFrame::setContent(QWidget* content) {
  // Content shares cell (0, 0) with the overlay and is placed after it, so it would otherwise be
  // stacked on top.
  stack_->addWidget(content, 0, 0);
  // The spinner and the error stay over the content.
  overlay_->raise();
}

// Any mode may follow any other, and setting the same mode again applies and logs it again.
void WebPageFrame::setMode(Mode mode) {
  mode_ = mode;
  apply();
  // Beside the navigation log: what the visitor saw, without the address, which may carry a token.
  if (mode_ == Mode::loaded) {
    qCInfo(lcUi) << "web page shown";
  } else if (mode_ == Mode::failed) {
    qCInfo(lcUi) << "web page not shown: its first load failed";
  }
}

void WebPageFrame::apply() {
  overlay_->setVisible(mode_ != Mode::loaded);
  // Only failed selects the error. Loaded selects the spinner too, but the overlay is hidden by
  // then.
  overlayContent_->setCurrentIndex(mode_ == Mode::failed ? 1 : 0);
  const AppTextTheme texts;
  const std::optional<DisplayPanel>& panel = app_.session()->state().displayPanel;
  // The font follows this widget's own size, and a panel that gives no secondary text colour falls
  // back to the theme's primary one.
  styleLabel(error_, forScreen(texts.semibold24, texts.semibold20, screenClassFor(size())),
             PanelColors::of(panel).secondaryText.value_or(AppColorTheme().textPrimary));
}

void WebPageFrame::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  apply();
}
