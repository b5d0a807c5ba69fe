/*
 * Turns the whole page into one tap target that leads on through SingleResourceBooking, and swaps
 * the title for a loading view while a booking starts. Session changes feed the greeting and the
 * footer. Changes of the session or the resources that aren't failures also make the page check
 * whether it is still the right start page; failures go to the error routine instead. Look and
 * panel arrive independently, so each stores its part and restyles the footer from both.
 */
#include "ui/pages/start/welcome_page.h"

#include "state/resource/resource_details_controller.h"
#include "state/session/session_controller.h"
#include "ui/app/app_context.h"
#include "ui/app/navigator.h"
#include "ui/app/state_binding.h"
#include "ui/chrome/background_overlay.h"
#include "ui/chrome/base_app_bar.h"
#include "ui/chrome/look_keeper.h"
#include "ui/kit/localization/retranslation.h"
#include "ui/kit/text/main_page_welcome_title.h"
#include "ui/pages/navigation/chrome_navigation.h"
#include "ui/pages/start/single_resource_booking.h"
#include "ui/pages/start/start_content_width.h"
#include "ui/pages/start/start_loading_view.h"
#include "ui/pages/start/start_page_failures.h"
#include "ui/pages/status/status_page_frame.h"
#include "ui/theming/app_text_theme.h"
#include "ui/theming/color_from_string.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

constexpr ScreenClassChoice<int> kInset{.fallback = 28, .mobile = 16, .terminal = 40};

QLabel* footerLabel(QWidget* parent) {
  auto* label = new QLabel(parent);
  label->setTextFormat(Qt::PlainText);
  return label;
}

} // namespace

PageRoute WelcomePage::route(AppContext& app) {
  return PageRoute{routeName(), [&app] { return new WelcomePage(app); }};
}

// Members are initialised in the order the class declares them: column_ has to come before
// footer_, and footer_ before its two labels, because each is the parent of the next.
WelcomePage::WelcomePage(AppContext& app, QWidget* parent)
    : QWidget(parent), app_(app), title_(new MainPageWelcomeTitle), loadingView_(new StartLoadingView),
      titleArea_(new QStackedWidget), column_(new QWidget), footer_(new QWidget(column_)),
      organization_(footerLabel(footer_)), poweredBy_(footerLabel(footer_)) {
  AppBarOptions bar;
  bar.showSettings = true;
  bar.showLanguage = true;
  bar.useStartLogo = true;
  bar.showPrinterWarning = true;
  bar.borderOnScroll = true;
  // The page has no size of its own yet, so the bar's title is measured against the navigator.
  // Without a navigator the option keeps its default.
  if (const Navigator* navigator = app.navigator()) {
    bar.titleMaxWidthFactor = startContentWidthFactor(navigator->size());
  }
  appBar_ = new BaseAppBar(app, bar, {}, column_);
  navigateOnIntents(app, *appBar_);
  titleArea_->addWidget(title_);
  titleArea_->addWidget(loadingView_);

  auto* footer = new QHBoxLayout(footer_);
  footer->setContentsMargins(0, 0, 0, 0);
  footer->addWidget(organization_);
  footer->addStretch(1);
  footer->addWidget(poweredBy_);
  auto* column = new QVBoxLayout(column_);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(appBar_);
  // This stretch and the one below the title share the free height equally, which centres the
  // title between bar and footer.
  column->addStretch(1);
  column->addWidget(titleArea_, 0, Qt::AlignHCenter);
  column->addStretch(1);
  column->addWidget(footer_);
  auto* frame = new QVBoxLayout(this);
  frame->setContentsMargins(0, 0, 0, 0);
  frame->addWidget(new BackgroundOverlay(app, true, column_));

  // With onlyBooking, a panel that also checks in or out gets no listener here, and a tap leads to
  // its entry page.
  booking_ = new SingleResourceBooking(app, this, SingleResourceBooking::When::onlyBooking);
  // Also fires with false when the listener is dropped in the middle of a booking, which brings
  // the title back.
  connect(booking_, &SingleResourceBooking::loadingChanged, this, [this](bool loading) {
    titleArea_->setCurrentWidget(loading ? static_cast<QWidget*>(loadingView_) : title_);
  });
  retranslateWith(this, [this](const L10n& l10n) { poweredBy_->setText(l10n.poweredByTorvi()); });
  bindState(
      this, *app.session(), [](const SessionState& state) { return state.displayPanel; },
      [this](const std::optional<DisplayPanel>& panel) { showPanel(panel); });
  bindState(
      this, *app.session(), [](const SessionState& state) { return state.locale; },
      [this](const Locale& locale) { title_->setLocale(locale); });
  routeStartPageFailures(app, this);
  connect(app.session().get(), &SessionController::stateChanged, this,
          [this](const SessionState&, const SessionState& current) {
            // A failure is already handled by routeStartPageFailures; checking the start page as
            // well could navigate a second time for the same change.
            if (current.status != StateStatus::failure) {
              recheckStartPage();
            }
          });
  connect(app.resourceDetails().get(), &ResourceDetailsController::stateChanged, this,
          [this](const ResourceDetailsState&, const ResourceDetailsState& current) {
            if (current.status != StateStatus::failure) {
              recheckStartPage();
            }
          });
  if (Navigator* navigator = app.navigator()) {
    // What changed while another page covered this one is looked at once it is on top again.
    connect(navigator, &Navigator::routeUncovered, this, [this](QWidget* route) {
      if (route == this) {
        recheckStartPage();
      }
    });
  }
  keepLook(this, *app.session(), app.icons());
}

bool WelcomePage::showsLoading() const {
  return titleArea_->currentWidget() == loadingView_;
}

// Uses the layouts of column_ and footer_, so both have to be set before the first look arrives.
void WelcomePage::setLook(const Look& look) {
  look_ = look;
  const int inset = kInset.choose(look.screen);
  // Only the bottom is inset here, so the top bar reaches both edges; the footer gets its side
  // insets on its own layout.
  column_->layout()->setContentsMargins(0, 0, 0, inset);
  footer_->layout()->setContentsMargins(inset, 0, inset, 0);
  styleFooter();
  fitTitle();
}

void WelcomePage::mousePressEvent(QMouseEvent* event) {
  // The whole page is one tap target; the top bar's buttons take their own presses first.
  pressed_ = event->button() == Qt::LeftButton;
  // Accepting the press makes Qt deliver the matching release to this page.
  event->accept();
}

void WelcomePage::mouseReleaseEvent(QMouseEvent* event) {
  // A press that slides off the page before it is let go doesn't count as a tap.
  const bool tapped = pressed_ && rect().contains(event->position().toPoint());
  // Cleared before tap(), which may push another page, so no old press is left over.
  pressed_ = false;
  event->accept();
  if (tapped) {
    tap();
  }
}

void WelcomePage::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  fitTitle();
}

// The start screen is this page, so skipStart asks for what comes after it. If the answer is a
// booking, it starts here and the loading view appears; otherwise the route is pushed on top.
void WelcomePage::tap() {
  booking_->enter({.skipStart = true}, routeName());
}

void WelcomePage::recheckStartPage() {
  const std::optional<QList<Resource>>& resources = app_.resourceDetails()->state().resources;
  // Before the first resources are in, the start page cannot be told.
  if (!resources) {
    return;
  }
  leaveForStartPage(app_, this, routeName(), app_.session()->state().displayPanel, *resources);
}

// Without a panel the organisation's name is emptied and the text colour reset, so nothing of an
// earlier panel stays in the footer.
void WelcomePage::showPanel(const std::optional<DisplayPanel>& panel) {
  title_->setPanel(panel);
  organization_->setText(panel && panel->organization ? panel->organization->name : QString());
  textColor_ = panel ? colorFromString(panel->textColor) : std::nullopt;
  styleFooter();
}

// Needs the screen class from the look and the colour from the panel, so setLook and showPanel
// both call it.
void WelcomePage::styleFooter() {
  const AppTextTheme text;
  const QFont font = forScreen(text.semibold20, text.semibold17, look_.screen).font();
  for (QLabel* label : {organization_, poweredBy_}) {
    label->setFont(font);
    // Without a colour of the panel the style's own stays.
    QPalette palette;
    // The label gets a fresh palette each time, so a colour set for an earlier panel doesn't
    // linger. The panel's colour is used at 0.7 opacity.
    if (textColor_) {
      palette.setColor(QPalette::WindowText, applyOpacity(*textColor_, 0.7));
    }
    label->setPalette(palette);
  }
}

// The width follows both the page's size and the screen class, hence the calls from resizeEvent
// and setLook. The product is cut to whole pixels and kept at 1 or more, even while the page has
// no width.
void WelcomePage::fitTitle() {
  titleArea_->setFixedWidth(
      std::max(1, static_cast<int>(width() * startContentWidthFactor(look_.screen, size()))));
}
