/*
 * Runs in one of two modes, fixed at construction by whether the component has an options address.
 * In list mode, typed text goes to the debounced search, its states return through applyOptions(),
 * and showItems() builds tiles in slices whose clicks end in choose(). In e-mail mode those states
 * are ignored and the continue button leads to confirmEmail(). Either way the answer is stored
 * under the component's key before the frame hands on. The slices work on shownItems_, tiles_ and
 * retired_ across event loop turns, so these must change together.
 */
#include "ui/pages/checkout/host_select_page.h"

#include "core/async/spawn.h"
#include "ui/app/app_context.h"
#include "ui/app/state_binding.h"
#include "ui/kit/buttons/extended_button.h"
#include "ui/kit/feedback/loading_indicator.h"
#include "ui/kit/feedback/status_icon.h"
#include "ui/kit/inputs/labeled_text_field.h"
#include "ui/kit/layout/fixed_height_grid_layout.h"
#include "ui/kit/localization/retranslation.h"
#include "ui/kit/selection/selection_tile.h"
#include "ui/kit/sliced_work.h"
#include "ui/pages/checkout/checkout_chain_frame.h"
#include "ui/pages/checkout/host_avatar.h"
#include "ui/pages/navigation/error_routing.h"
#include "ui/theming/app_color_theme.h"
#include "ui/theming/icon_glyphs.h"
#include "ui/utilities/validators.h"

#include <QGuiApplication>
#include <QInputMethod>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

using namespace std::chrono_literals;

namespace {

const ChainPageDesign kDesign{.portraitWidth = {.fallback = 0.85, .mobile = 0.9},
                              .landscapeWidth = {.fallback = 0.75, .mobile = 0.6, .terminal = 0.28}};
const ScreenClassChoice<int> kGap{.fallback = 24, .mobile = 16, .terminal = 48};
const ScreenClassChoice<int> kTileGap{.fallback = 16, .mobile = 12, .terminal = 32};
const ScreenClassChoice<int> kSearchIcon{.fallback = 22, .mobile = 18, .terminal = 44};
constexpr auto kScrollTime = 300ms;
// A quarter of a frame: a key typed while a long list is built is drawn in the same frame.
constexpr auto kBuildSlice = 4ms;

} // namespace

PageRoute HostSelectPage::route(AppContext& app, std::shared_ptr<CheckInController> flow,
                                const CheckoutComponent& component) {
  return PageRoute{routeName(), [&app, flow, component] {
                     // The search is made along with the page, so pages built from one route do
                     // not share it and closing it affects no other page.
                     auto options = std::make_shared<CheckoutRichSelectController>(
                         app.services(), app.http(), component.optionsUrl.value_or(QString()),
                         app.durations());
                     // The opening search runs directly, not through the debounce that typed text
                     // takes.
                     spawn(options->fetchOptions(QString()));
                     return new HostSelectPage(app, flow, component, options);
                   }};
}

HostSelectPage::HostSelectPage(AppContext& app, std::shared_ptr<CheckInController> flow,
                               CheckoutComponent component,
                               std::shared_ptr<CheckoutRichSelectController> options, QWidget* parent)
    : QWidget(parent), app_(app), flow_(std::move(flow)), component_(std::move(component)),
      options_(std::move(options)),
      mode_(component_.optionsUrl.value_or(QString()).isEmpty() ? Mode::email : Mode::list),
      frame_(new CheckoutChainFrame(app, flow_, kDesign, this)), field_(new LabeledTextField),
      searchIcon_(new StatusIcon(IconGlyph::magnifyingGlass, AppColorTheme().textPrimary, std::nullopt)),
      continue_(new ExtendedButton(ExtendedButtonType::primary)), loading_(new LoadingIndicator),
      gap_(new QWidget), grid_(new QWidget), gridLayout_(new FixedHeightGridLayout({}, grid_)),
      building_(kBuildSlice) {
  field_->setPrefix(searchIcon_);
  field_->editor()->setInputMethodHints(Qt::ImhNone);
  continue_->setExpand(true);
  grid_->setAutoFillBackground(false);

  QVBoxLayout* column = frame_->column();
  column->addWidget(field_);
  column->addWidget(gap_);
  column->addWidget(continue_);
  column->addWidget(grid_);
  column->addWidget(loading_, 1, Qt::AlignCenter);
  column->addStretch(1);
  continue_->setVisible(mode_ == Mode::email);
  // The grid and the indicator start hidden. Only applyOptions() shows them, and it returns early
  // in e-mail mode, so there they stay hidden.
  grid_->setVisible(false);
  loading_->setVisible(false);

  connect(field_, &LabeledTextField::textChanged, this, [this](const QString& text) {
    options_->debounceFetchOptions(text);
    updateContinue();
  });
  connect(continue_, &ExtendedButton::clicked, this, &HostSelectPage::confirmEmail);
  connect(frame_, &CheckoutChainFrame::lookChanged, this, &HostSelectPage::applyLook);
  connect(QGuiApplication::inputMethod(), &QInputMethod::visibleChanged, this,
          [this] { setKeyboardVisible(QGuiApplication::inputMethod()->isVisible()); });
  scrolling_.setDuration(static_cast<int>(kScrollTime.count()));
  scrolling_.setEasingCurve(QEasingCurve::OutCubic);
  connect(&scrolling_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
    frame_->scrollArea()->verticalScrollBar()->setValue(value.toInt());
  });
  retranslateWith(this, [this](const L10n& l10n) {
    frame_->setTitle(l10n.hostSelectTitle());
    field_->setHint(mode_ == Mode::email ? l10n.enterEmailAddress() : l10n.search());
    continue_->setLabel(l10n.continueStr());
  });
  bindState(
      this, *options_, [](const CheckoutRichSelectState& state) { return state; },
      [this](const CheckoutRichSelectState& state) { applyOptions(state); });
  applyLook(frame_->look());
  updateContinue();
}

HostSelectPage::~HostSelectPage() {
  // The controller is shared, so dropping this page's pointer need not end it; closing it is
  // explicit.
  options_->close();
}

QList<SelectionTile*> HostSelectPage::tiles() const {
  QList<SelectionTile*> shown;
  // A tile deleted elsewhere reads as null here, so the result may hold null entries.
  for (const QPointer<SelectionTile>& tile : tiles_) {
    shown.append(tile.data());
  }
  return shown;
}

void HostSelectPage::applyOptions(const CheckoutRichSelectState& state) {
  if (mode_ == Mode::email) {
    return;
  }
  const QList<CheckoutRichSelectItem> items = state.items.value_or(QList<CheckoutRichSelectItem>{});
  // The last list found stays while a new search runs and after one fails.
  if (items != shownItems_) {
    showItems(items);
  }
  grid_->setVisible(!items.isEmpty());
  // Only a running search with nothing to show gets the indicator; with a list in hand, the list
  // stays in sight instead.
  loading_->setVisible(items.isEmpty() && state.status == StateStatus::request);
  if (state.status == StateStatus::failure) {
    handleErrorsRoute(app_, this, state.errors);
  }
  if (state.status == StateStatus::success && !items.isEmpty() && keyboardVisible_) {
    // Once the new tiles have their places.
    QTimer::singleShot(0, this, &HostSelectPage::keepFirstTileInView);
  }
}

void HostSelectPage::showItems(const QList<CheckoutRichSelectItem>& items) {
  // Stored whole before any tile is built: the slices read from it, and applyOptions() compares
  // later states with it even when only some tiles exist.
  shownItems_ = items;
  // The old tiles go out of sight at once and are deleted once the new ones stand.
  for (const QPointer<SelectionTile>& tile : std::as_const(tiles_)) {
    if (tile) {
      tile->hide();
      // Appended, not assigned: an earlier build that was cut short may have left tiles here that
      // still await deletion.
      retired_.append(tile);
    }
  }
  tiles_.clear();
  // Each call does one piece of work and returns whether more is left. With 3 new items and 2 old
  // tiles, calls one to three add tiles, the fourth deletes one and returns true, the fifth
  // deletes the last and returns false. The position lives in the lambda, so each build starts at
  // 0.
  building_.start([this, next = qsizetype(0)]() mutable {
    if (next < shownItems_.size()) {
      addTile(shownItems_.at(next++));
      return true;
    }
    if (!retired_.isEmpty()) {
      // The entry leaves the list before its tile is deleted. A tile already gone reads as null,
      // which delete accepts.
      delete retired_.takeLast().data();
    }
    return !retired_.isEmpty();
  });
}

void HostSelectPage::addTile(const CheckoutRichSelectItem& item) {
  auto* tile = new SelectionTile(frame_->look(), grid_);
  tile->setTitle(item.title);
  tile->setSubtitle(item.subtitle);
  tile->setLeading(new HostAvatar(app_.images(), item));
  tile->setTappable(true);
  // The item is captured by value, so the click does not depend on shownItems_, which a later
  // search replaces.
  connect(tile, &SelectionTile::clicked, this, [this, item] { choose(item); });
  gridLayout_->addWidget(tile);
  tiles_.append(tile);
}

void HostSelectPage::applyLook(const Look& look) {
  field_->setLook(look);
  continue_->setLook(look);
  loading_->setLook(look);
  gap_->setFixedHeight(kGap.choose(look.screen));
  searchIcon_->setSizes(kSearchIcon.choose(look.screen), 0, look.icons);
  // The shape is read only when a look is applied, so a resize changes the columns only if the
  // frame also reports a look. Equal height and width count as landscape.
  const bool portrait = frame_->height() > frame_->width();
  const int gap = kTileGap.choose(look.screen);
  gridLayout_->setGrid({.columns = look.isTerminal() && portrait ? 2 : 1,
                        .columnSpacing = gap,
                        .rowSpacing = gap,
                        .itemHeight = SelectionTile::tileHeight(look.screen)});
}

void HostSelectPage::choose(const CheckoutRichSelectItem& item) {
  // The whole option goes along with its value. The answer is set before the hand-on, so it is
  // already in the flow when the chain moves.
  flow_->setValue(component_.key, item.value, CheckInController::Publishing::publish, item);
  frame_->handOn(CheckoutPass{false, QStringList{component_.key}, false});
}

void HostSelectPage::confirmEmail() {
  const QString text = field_->text();
  // The lower-cased copy serves the check alone; the stored answer keeps the letter case as typed.
  if (!isValidEmail(text.trimmed().toLower())) {
    return;
  }
  // The address as checked: a space typed around it is no part of it.
  flow_->setValue(component_.key, text.trimmed());
  frame_->handOn(CheckoutPass{false, QStringList{component_.key}, false});
}

void HostSelectPage::updateContinue() {
  // Must stay the same test as in confirmEmail(), or an enabled button could do nothing when
  // pressed.
  continue_->setEnabled(isValidEmail(field_->text().trimmed().toLower()));
}

void HostSelectPage::setKeyboardVisible(bool visible) {
  // Remembered for applyOptions(), so results that arrive while the keyboard is already up scroll
  // as well.
  keyboardVisible_ = visible;
  if (visible) {
    keepFirstTileInView();
  }
}

void HostSelectPage::keepFirstTileInView() {
  // There may be no tile yet, the first may have been deleted, or the grid may be hidden; a
  // position would then mean nothing.
  if (tiles_.isEmpty() || !tiles_.first() || !grid_->isVisible()) {
    return;
  }
  QScrollArea* scroll = frame_->scrollArea();
  SelectionTile* first = tiles_.first();
  // Measured within the scrolled content, so the present scroll position does not alter it.
  const int bottom = first->mapTo(scroll->widget(), QPoint(0, first->height())).y();
  // A lower edge at 900 in a viewport of 600 needs a scroll value of 300; with a maximum of 250 it
  // becomes 250. From 100 the page then moves on to 250, while from 250 or beyond it stays put.
  const int target = std::min(bottom - scroll->viewport()->height(), scroll->verticalScrollBar()->maximum());
  const int current = scroll->verticalScrollBar()->value();
  if (target <= current) {
    return;
  }
  // A scroll still under way is ended first, and the new one starts from where the bar stands now.
  scrolling_.stop();
  scrolling_.setStartValue(current);
  scrolling_.setEndValue(target);
  scrolling_.start();
}
