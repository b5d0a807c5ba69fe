/*
 * Lays out a page's top bar by hand, with back and the logo at the left, the title in the middle
 * and the controls at the right. The panel, the resources, the printer choice and the window's
 * width are each kept in a field, and a change leads to decideParts(), which sets what is visible
 * and then calls relayout() to place it. Whether this is the start page depends on the route the
 * bar stands in, so it is decided again on show. The title's opacity runs apart from this, through
 * fadeTitle().
 */
#include "ui/chrome/base_app_bar.h"

#include "state/print/printer_controller.h"
#include "state/resource/resource_details_controller.h"
#include "state/session/session_controller.h"
#include "ui/app/app_context.h"
#include "ui/app/start_page.h"
#include "ui/app/state_binding.h"
#include "ui/chrome/app_bar_logo.h"
#include "ui/chrome/home_button.h"
#include "ui/chrome/language_button.h"
#include "ui/chrome/printer_warning_button.h"
#include "ui/chrome/region_button.h"
#include "ui/kit/layout/app_bar_metrics.h"
#include "ui/theming/app_color_theme.h"
#include "ui/theming/app_text_theme.h"
#include "ui/theming/icon_glyphs.h"

#include <QAbstractScrollArea>
#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QPainter>
#include <QPropertyAnimation>
#include <QScrollBar>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace {

// A window at most this wide is narrow: the bar then drops the logo beside back and the warning's words.
constexpr int kNarrowWidth = 810;

// An icon alone; the terminal's texts have no word for it, so its name is English in every language.
ExtendedButton* squareButton(char32_t glyph, const QString& name, const Look& look, QWidget* parent) {
  auto* button = new ExtendedButton(ExtendedButtonType::square, look, parent);
  button->setButtonSize(ExtendedButtonSize::medium);
  button->setSquareIcon(glyph);
  button->setAccessibleName(name);
  return button;
}

// The first logo found wins: the start logo where it is asked for, then the panel's own, then the
// organization's.
std::optional<ImageModel> logoOf(const std::optional<DisplayPanel>& panel, bool useStartLogo) {
  if (!panel) {
    return std::nullopt;
  }
  if (useStartLogo && panel->startLogo) {
    return panel->startLogo;
  }
  if (panel->logo) {
    return panel->logo;
  }
  return panel->organization ? panel->organization->logo : std::nullopt;
}

// The text in at most two lines of the width, the second cut short with an ellipsis when more follows.
QString inTwoLines(const QString& text, const QFont& font, int width) {
  if (width <= 0) {
    return {};
  }
  QTextLayout layout(text, font);
  layout.beginLayout();
  QStringList lines;
  for (QTextLine line = layout.createLine(); line.isValid() && lines.size() < 2; line = layout.createLine()) {
    // The width must be set first: it breaks the line, and the start and length read below come
    // from that.
    line.setLineWidth(width);
    // Only the second line can be cut. If it starts at 20 with 18 characters of a text of 50, it
    // ends at 38, so everything from 20 on is passed to the eliding, which fits it to the width.
    const bool last = lines.size() == 1 && line.textStart() + line.textLength() < text.size();
    lines.append(last ? QFontMetrics(font).elidedText(text.mid(line.textStart()), Qt::ElideRight, width)
                      : text.mid(line.textStart(), line.textLength()).trimmed());
  }
  layout.endLayout();
  return lines.join(QLatin1Char('\n'));
}

// One tile with a document template is enough; without a panel the answer is false.
bool namesTicketDocument(const std::optional<DisplayPanel>& panel) {
  return panel && std::any_of(panel->widgets.begin(), panel->widgets.end(),
                              [](const DisplayItem& tile) { return tile.documentTemplateId.has_value(); });
}

} // namespace

BaseAppBar::BaseAppBar(AppContext& app, AppBarOptions options, const Look& look, QWidget* parent)
    : QWidget(parent), app_(app), options_(std::move(options)), look_(look),
      back_(squareButton(IconGlyph::chevronLeft, QStringLiteral("Back"), look, this)),
      printerWarning_(new PrinterWarningButton(look, this)),
      settings_(squareButton(IconGlyph::gear, QStringLiteral("Settings"), look, this)),
      region_(new RegionButton(app, look, this)),
      language_(new LanguageButton(app, options_.pageLocale, look, this)) {
  // Without a navigator home_ stays null, so each later use checks it.
  if (Navigator* navigator = app.navigator()) {
    home_ = new HomeButton(*navigator, true, look, this);
    connect(home_, &HomeButton::homeRequested, this, &BaseAppBar::homeRequested);
  }
  // The label, its effect and its animation are made together or not at all; without them
  // setTitle() stores a text that is not shown.
  if (options_.title || options_.followsPageTitle) {
    title_ = new QLabel(this);
    title_->setTextFormat(Qt::PlainText);
    title_->setAlignment(Qt::AlignCenter);
    title_->setWordWrap(true);
    titleEffect_ = new QGraphicsOpacityEffect(title_);
    title_->setGraphicsEffect(titleEffect_);
    titleFade_ = new QPropertyAnimation(titleEffect_, "opacity", this);
    titleFade_->setDuration(100);
  }

  connect(back_, &QAbstractButton::clicked, this, &BaseAppBar::backRequested);
  connect(settings_, &QAbstractButton::clicked, this, &BaseAppBar::settingsRequested);
  connect(printerWarning_, &QAbstractButton::clicked, this, &BaseAppBar::printersRequested);

  // Comes after all child widgets exist, and before the bindings, each of which runs its handler
  // at once and lays the bar out with the look's sizes and fonts.
  setLook(look);
  fadeTitle(false);
  bindState(
      this, *app.session(), [](const SessionState& state) { return state.displayPanel; },
      [this](const std::optional<DisplayPanel>& panel) { applyPanel(panel); });
  // The selected value only signals the change; decideRoot() reads the resources from the
  // controller itself.
  bindState(
      this, *app.resourceDetails(), [](const ResourceDetailsState& state) { return state.resources; },
      [this](const std::optional<QList<Resource>>&) { decideRoot(); });
  bindState(
      this, *app.printer(), [](const PrinterState& state) { return state.printer.has_value(); },
      [this](bool selected) { applyPrinterSelected(selected); });
}

void BaseAppBar::setTitleVisible(bool visible) {
  if (visible == pageTitleVisible_) {
    return;
  }
  pageTitleVisible_ = visible;
  fadeTitle(true);
}

void BaseAppBar::followScrolling(QAbstractScrollArea* area) {
  // One area is followed at a time: the former one's connections go first, and a null area ends
  // the following and clears the scrolled state.
  disconnect(scrolling_);
  disconnect(scrollRange_);
  if (!area) {
    setScrolled(false);
    return;
  }
  // Only the page's own vertical scrolling counts; lists that scroll sideways inside it do not.
  QScrollBar* bar = area->verticalScrollBar();
  const auto check = [this, bar] { setScrolled(bar->value() > bar->minimum()); };
  scrolling_ = connect(bar, &QScrollBar::valueChanged, this, check);
  // The range counts too, because the value is compared with the minimum, and that can move
  // without the value changing.
  scrollRange_ = connect(bar, &QScrollBar::rangeChanged, this, check);
  check();
}

void BaseAppBar::setTitle(const QString& title) {
  options_.title = title;
  relayout();
}

void BaseAppBar::setLook(const Look& look) {
  look_ = look;
  setFixedHeight(AppBarMetrics::of(look.screen).barHeight());
  for (ExtendedButton* button :
       {back_, settings_, static_cast<ExtendedButton*>(region_), static_cast<ExtendedButton*>(language_),
        static_cast<ExtendedButton*>(home_)}) {
    if (button) {
      button->setLook(look);
    }
  }
  printerWarning_->setLook(look);
  // The title's font is set before anything below lays out again, because relayout() measures the
  // text with it.
  styleTitle();
  // A bar that is not on screen takes the new opacity at once instead of fading.
  fadeTitle(isVisible());
  // The image is the same, but a new look can change the logo's height and so call for a new
  // widget. If the height is equal too, placeLogo() returns early, which is why decideParts() is
  // called here as well.
  placeLogo(logoImage_);
  decideParts();
  update();
}

double BaseAppBar::titleOpacityTarget() const {
  if (!options_.followsPageTitle) {
    return 1.0;
  }
  // The title stands in for the page's heading: while the heading is in view the opacity is 0, and
  // once it is out of view it is 1. On a phone it stays 1.
  return !pageTitleVisible_ || look_.isPhone() ? 1.0 : 0.0;
}

double BaseAppBar::titleOpacity() const {
  return titleEffect_ ? titleEffect_->opacity() : 0.0;
}

bool BaseAppBar::event(QEvent* event) {
  // A control whose size changed (a longer label) asks its parent to lay out again.
  if (event->type() == QEvent::LayoutRequest) {
    relayout();
  }
  return QWidget::event(event);
}

bool BaseAppBar::eventFilter(QObject* watched, QEvent* event) {
  // The window is watched because its width can change while the bar keeps its own. The event is
  // only looked at and still reaches the window.
  if (watched == window_ && event->type() == QEvent::Resize) {
    checkNarrow();
  }
  return QWidget::eventFilter(watched, event);
}

void BaseAppBar::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Only now the bar stands in its page's route and in its window.
  watchWindow();
  decideRoot();
}

void BaseAppBar::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  checkNarrow();
  relayout();
}

void BaseAppBar::paintEvent(QPaintEvent*) {
  if (!hasBottomBorder()) {
    return;
  }
  const int width = AppBarMetrics::of(look_.screen).borderWidth;
  QPainter painter(this);
  // The border lies inside the bar: with a height of 60 and a border of 2 it fills the rows from
  // 58.
  painter.fillRect(QRect(0, height() - width, this->width(), width),
                   look_.panel.tertiaryText.value_or(AppColorTheme().inactive));
}

void BaseAppBar::applyPanel(const std::optional<DisplayPanel>& panel) {
  // Stored first, because placeLogo() and decideRoot() both lead to decideParts(), which reads
  // panel_.
  panel_ = panel;
  placeLogo(logoOf(panel, options_.useStartLogo));
  decideRoot();
}

void BaseAppBar::applyPrinterSelected(bool selected) {
  printerSelected_ = selected;
  decideParts();
}

void BaseAppBar::decideRoot() {
  // Resources that are not loaded yet count as an empty list; the binding decides again when they
  // arrive.
  const QList<Resource> resources = app_.resourceDetails()->state().resources.value_or(QList<Resource>());
  root_ = isStartPage(app_, this, panel_, resources);
  decideParts();
}

void BaseAppBar::decideParts() {
  const bool backShown = options_.showBack && !root_;
  back_->setVisible(backShown);
  if (logo_) {
    logo_->setVisible(!(narrow_ && backShown));
  }
  const bool warningApplies = options_.showPrinterWarning && namesTicketDocument(panel_);
  printerWarning_->setNarrow(narrow_);
  // The warning shows only while no printer is selected, and only on a panel with something to
  // print from a template.
  printerWarning_->setVisible(warningApplies && !printerSelected_);
  settings_->setVisible(options_.showSettings);
  region_->setVisible(options_.showRegion);
  if (home_) {
    home_->setVisible(options_.showHome && !root_);
  }
  // With a single language there is nothing to choose, so two are needed unless the page has a
  // locale of its own. Either way the button also needs a panel that allows interaction.
  const bool languages = options_.pageLocale || (panel_ && panel_->availableLocales.size() >= 2);
  language_->setVisible(options_.showLanguage && panel_ && panel_->allowInteraction && languages);
  // Showing or hiding a child moves nothing by itself, since no layout object manages the bar; the
  // room is shared out anew here.
  relayout();
}

void BaseAppBar::fadeTitle(bool animated) {
  if (!titleEffect_) {
    return;
  }
  const double target = titleOpacityTarget();
  // A fade still running would overwrite the opacity set below. The new one starts from the
  // opacity reached, so a fade turned round at 0.4 goes on from 0.4 without a jump.
  titleFade_->stop();
  if (!animated || titleEffect_->opacity() == target) {
    titleEffect_->setOpacity(target);
    return;
  }
  titleFade_->setStartValue(titleEffect_->opacity());
  titleFade_->setEndValue(target);
  titleFade_->start();
}

void BaseAppBar::styleTitle() {
  if (!title_) {
    return;
  }
  const AppTextTheme text;
  TextStyle style = text.semibold17;
  // A title that replaces the page's heading takes a larger font, except on a phone.
  if (options_.followsPageTitle && !look_.isPhone()) {
    style = forScreen(text.semibold28, text.semibold28, look_.screen);
  }
  title_->setFont(style.font());
  QPalette colors = title_->palette();
  colors.setColor(QPalette::WindowText, look_.panel.secondaryText.value_or(QColor(Qt::black)));
  title_->setPalette(colors);
}

QString BaseAppBar::titleText() const {
  // A title of its own, without a heading on the page, is for phones only.
  const bool shown = options_.followsPageTitle || look_.isPhone();
  return shown ? options_.title.value_or(QString()) : QString();
}

void BaseAppBar::placeLogo(const std::optional<ImageModel>& image) {
  const double height = AppBarMetrics::of(look_.screen).logoHeight();
  // A panel change that leaves image and height alone keeps the widget, and with it the picture it
  // has loaded.
  if (logo_ && image == logoImage_ && height == logoHeight_) {
    return;
  }
  delete logo_;
  logoImage_ = image;
  logoHeight_ = height;
  logo_ = makeAppBarLogo(app_, image, height, this);
  // A child made after its parent was shown stays hidden until it is told to show, which
  // decideParts() does when the logo has its place.
  decideParts();
}

void BaseAppBar::watchWindow() {
  // The bar can be shown again in another window, so the filter moves from the old one to the new.
  QWidget* window = this->window();
  if (window != window_) {
    if (window_) {
      window_->removeEventFilter(this);
    }
    window_ = window;
    window->installEventFilter(this);
  }
  checkNarrow();
}

void BaseAppBar::checkNarrow() {
  // The window decides, not the bar: a page may give its bar less than the window's width.
  const bool narrow = window()->width() <= kNarrowWidth;
  if (narrow != narrow_) {
    narrow_ = narrow;
    decideParts();
  }
}

void BaseAppBar::setScrolled(bool scrolled) {
  if (scrolled == scrolled_) {
    return;
  }
  scrolled_ = scrolled;
  update();
}

void BaseAppBar::relayout() {
  const AppBarMetrics metrics = AppBarMetrics::of(look_.screen);
  const int gap = metrics.gap;
  // The width between the insets, never below zero while the bar is still tiny.
  const int inner = std::max(0, width() - 2 * metrics.inset);
  const auto centred = [this](QWidget* widget, int x, int width, int height) {
    widget->setGeometry(x, (this->height() - height) / 2, width, height);
  };

  // The right zone's controls, from the right edge: each with a gap before it.
  int right = metrics.inset + inner;
  for (QWidget* control :
       {static_cast<QWidget*>(language_), static_cast<QWidget*>(home_), static_cast<QWidget*>(region_),
        static_cast<QWidget*>(settings_), static_cast<QWidget*>(printerWarning_)}) {
    // isHidden() asks whether the control itself was hidden. isVisible() would be false for every
    // child until the bar is on screen, and the controls would get no place before that.
    if (!control || control->isHidden()) {
      continue;
    }
    const QSize size = control->sizeHint();
    right -= size.width();
    centred(control, right, size.width(), size.height());
    right -= gap;
  }
  // The width used, with a gap for each control: controls 100 and 40 wide with a gap of 10 make
  // 160.
  const int rightContent = metrics.inset + inner - right;

  const int backWidth = back_->isHidden() ? 0 : metrics.contentHeight + gap;
  // Back and the logo at its own width, with a gap before the title.
  const int logoWidth = logo_ && !logo_->isHidden() ? logo_->sizeHint().width() + gap : 0;
  const int leftContent = backWidth + logoWidth;
  int middle = 0;
  if (title_) {
    // The title never covers back, the logo or the controls: a long one wraps in what they leave.
    const double natural = QFontMetricsF(title_->font()).horizontalAdvance(titleText());
    const double room = std::max(0, inner - rightContent - leftContent);
    // Rounded up so that a text 120.3 wide gets 121 and does not wrap for a fraction. The title
    // then takes the least of its own width, its allowed share of the bar and the room left.
    middle = static_cast<int>(std::min({std::ceil(natural), inner * options_.titleMaxWidthFactor, room}));
  }
  // With a title both sides get equal halves, which centres it: inner 1000 and a title of 300
  // leave 700, so 350 each side. Without a title the left gets a third and the right two thirds.
  const int leftShare = title_ ? 2 : 1;
  const int rest = inner - middle;
  // The left and right zones split what the title leaves as leftShare to 2; controls that do not fit take
  // from the logo.
  const int rightZone = std::max(rest * 2 / (leftShare + 2), rightContent);
  // Without a title the controls may still take from the logo; a title has left the logo its width.
  const int leftZone = std::max(title_ ? leftContent : backWidth, rest - rightZone);

  int x = metrics.inset;
  if (!back_->isHidden()) {
    centred(back_, x, metrics.contentHeight, metrics.contentHeight);
    x += metrics.contentHeight + gap;
  }
  if (logo_) {
    const int logoHeight = static_cast<int>(std::ceil(metrics.logoHeight()));
    // The logo gets what back leaves of the left zone, which may be more or less than its own
    // width, but not below zero.
    centred(logo_, x, std::max(0, metrics.inset + leftZone - x), logoHeight);
  }
  if (title_) {
    title_->setText(inTwoLines(titleText(), title_->font(), middle));
    // Room for two lines even when the text has one, as the label centres its text; the bar's
    // height is the limit.
    const int lines = 2 * QFontMetrics(title_->font()).lineSpacing();
    centred(title_, metrics.inset + leftZone, middle, std::min(lines, height()));
  }
}
