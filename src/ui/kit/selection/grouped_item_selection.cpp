/*
 * Shows items as one plain list or, with several tabs and enough items, as pages under a tab bar
 * and a search. setItems() rebuilds the pages; current_, searching_ and searchText_ then hold the
 * state that tabs, swipes, the search button and the field change. Each such change ends in
 * filter(), which alone sets what is visible in the pages, and, where the header is concerned,
 * also passes through updateHeader(). restyle() applies sizes and colours and depends on tabbed_,
 * so it also runs after new items.
 */
#include "ui/kit/selection/grouped_item_selection.h"

#include "ui/kit/buttons/extended_button.h"
#include "ui/kit/inputs/labeled_text_field.h"
#include "ui/kit/layout/cross_fade.h"
#include "ui/kit/layout/heading_visibility.h"
#include "ui/kit/selection/selection_scroll_area.h"
#include "ui/kit/selection/selection_tab_bar.h"
#include "ui/kit/selection/swipe_tracker.h"
#include "ui/kit/text/label_style.h"
#include "ui/theming/app_color_theme.h"
#include "ui/theming/app_text_theme.h"
#include "ui/theming/icon_glyphs.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

namespace {
constexpr qsizetype kSearchFrom = 6;
constexpr ScreenClassChoice<int> kItemGap{.fallback = 16, .mobile = 12, .terminal = 32};
constexpr ScreenClassChoice<int> kPageSpace{.fallback = 36, .mobile = 24, .terminal = 72};
constexpr ScreenClassChoice<int> kHeadingSpace{.fallback = 36, .terminal = 72};
constexpr ScreenClassChoice<int> kHeaderGap{.fallback = 16, .mobile = 12, .terminal = 32};

// The magnifying glass before the search text.
class SearchIcon : public QWidget {
public:
  void setLook(const Look& look) {
    look_ = look;
    // On a terminal the widget is 60 by 40: a square glyph of 40 and 20 of empty space.
    const int side = look.isTerminal() ? 40 : 20;
    // The glyph, then a gap before the text.
    setFixedSize(side + side / 2, side);
    update();
  }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    look_.icons->paint(painter, QRectF(0, 0, height(), height()), IconGlyph::magnifyingGlass, height(),
                       look_.panel.secondaryText.value_or(AppColorTheme().textPrimary));
  }

private:
  Look look_;
};
} // namespace

// Members are initialised in the order the class declares them, so tabBar_ and search_ must be
// declared before barOrSearch_, and heading_ before headingVisibility_.
GroupedItemSelection::GroupedItemSelection(const Look& look, QWidget* parent)
    : QWidget(parent), look_(look), scroll_(new SelectionScrollArea),
      heading_(plainLabel(nullptr, Qt::AlignCenter)), header_(new QWidget),
      tabBar_(new SelectionTabBar(look)), search_(new LabeledTextField(look)),
      barOrSearch_(new CrossFade(tabBar_, search_)),
      toggle_(new ExtendedButton(ExtendedButtonType::square, look)), toggleOrNothing_(nullptr),
      pagesLayout_(new QVBoxLayout), headingVisibility_(new HeadingVisibility(heading_, this)),
      swipes_(nullptr) {
  auto* placeholder = new QWidget;
  toggleOrNothing_ = new CrossFade(placeholder, toggle_);
  toggleOrNothing_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  barOrSearch_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  auto* icon = new SearchIcon;
  icon->setLook(look);
  searchIcon_ = icon;
  search_->setPrefix(icon);
  search_->editor()->setInputMethodHints(Qt::ImhNone);
  toggle_->setSquareIcon(IconGlyph::magnifyingGlass);

  auto* headerRow = new QHBoxLayout(header_);
  headerRow->setContentsMargins(0, 0, 0, 0);
  headerRow->addWidget(barOrSearch_, 1);
  headerRow->addWidget(toggleOrNothing_);

  QVBoxLayout* columnLayout = scroll_->column();
  columnLayout->addWidget(heading_);
  columnLayout->addWidget(header_);
  columnLayout->addLayout(pagesLayout_);
  columnLayout->addStretch();

  auto* frame = new QVBoxLayout(this);
  frame->setContentsMargins(0, 0, 0, 0);
  frame->addWidget(scroll_);

  swipes_ = new SwipeTracker(scroll_);
  connect(swipes_, &SwipeTracker::swiped, this, [this](int direction) {
    if (tabbed_) {
      // A swipe past either end is clamped to the current tab, which setCurrentTab() ignores.
      // tabbed_ guarantees at least two pages, so the upper bound is never below the lower.
      setCurrentTab(std::clamp(current_ + direction, 0, static_cast<int>(pages_.size()) - 1));
    }
  });
  connect(tabBar_, &SelectionTabBar::tabRequested, this, &GroupedItemSelection::setCurrentTab);
  connect(toggle_, &QAbstractButton::clicked, this, &GroupedItemSelection::toggleSearch);
  connect(search_, &LabeledTextField::textChanged, this, [this](const QString& text) {
    searchText_ = text;
    filter();
  });
  restyle();
  updateHeader();
}

QScrollArea* GroupedItemSelection::scrollArea() const {
  return scroll_;
}

void GroupedItemSelection::setTitle(const QString& title) {
  heading_->setText(title);
}

void GroupedItemSelection::setItems(const SelectionItems& items, const ItemBuilder& builder) {
  for (const Page& page : std::as_const(pages_)) {
    // Deleting the page deletes its item widgets too, so pointers from an earlier itemWidgets()
    // call are invalid afterwards.
    delete page.widget;
  }
  pages_.clear();
  items_ = items;
  // Three tabs with five names give one plain page, built from the first tab; with six names they
  // give three pages.
  tabbed_ = items.tabs.size() > 1 && items.names.size() >= kSearchFrom;
  // The plain list is the tab of all items alone.
  const qsizetype pages = tabbed_ ? items.tabs.size() : std::min<qsizetype>(1, items.tabs.size());
  for (qsizetype i = 0; i < pages; ++i) {
    Page page{new QWidget(scroll_->columnWidget()), {}};
    auto* list = new QVBoxLayout(page.widget);
    for (int index : items.tabs.at(i).items) {
      // The builder is called once per tab entry, so an item listed in two tabs gets two widgets
      // with the same index. Adding the widget to the layout makes the page its parent.
      QWidget* widget = builder(index);
      list->addWidget(widget);
      page.items.append({index, widget});
    }
    pagesLayout_->addWidget(page.widget);
    pages_ << page;
  }
  QList<std::optional<QString>> labels;
  for (const SelectionItems::Tab& tab : items.tabs) {
    labels << tab.label;
  }
  tabBar_->setTabs(tabbed_ ? labels : QList<std::optional<QString>>{});
  current_ = 0;
  restyle();
  updateHeader();
  filter();
}

void GroupedItemSelection::setCurrentTab(int index) {
  if (index < 0 || index >= pages_.size() || index == current_) {
    return;
  }
  current_ = index;
  updateHeader();
  filter();
}

bool GroupedItemSelection::offersSearch() const {
  return tabbed_ && current_ < items_.tabs.size() && items_.tabs.at(current_).items.size() >= kSearchFrom;
}

void GroupedItemSelection::toggleSearch() {
  searching_ = !searching_;
  if (!searching_) {
    searchText_.clear();
    search_->setText(QString());
  } else {
    search_->editor()->setFocus();
  }
  updateHeader();
  filter();
}

void GroupedItemSelection::updateHeader() {
  header_->setVisible(tabbed_);
  tabBar_->setCurrent(current_);
  barOrSearch_->showSecond(searching_);
  toggleOrNothing_->showSecond(offersSearch());
  toggle_->setSquareIcon(searching_ ? IconGlyph::xmark : IconGlyph::magnifyingGlass);
  // A swipe during a search could land on a tab with fewer than kSearchFrom items, where
  // offersSearch() is false and the button that ends the search would give way to the placeholder.
  swipes_->setEnabled(!searching_);
}

// An empty needle is contained in every name, so clearing the search brings all items back. Both
// sides are lowercased: "Ann" finds "Hannah". When tabbed, each index must be valid in
// items_.names.
void GroupedItemSelection::filter() {
  const QString needle = searchText_.toLower();
  for (qsizetype i = 0; i < pages_.size(); ++i) {
    const Page& page = pages_.at(i);
    page.widget->setVisible(i == current_);
    for (const auto& [index, widget] : page.items) {
      // The plain list has no search.
      const bool kept = !tabbed_ || items_.names.at(index).toLower().contains(needle);
      widget->setVisible(kept);
    }
  }
}

QList<int> GroupedItemSelection::shownItems() const {
  QList<int> shown;
  if (current_ < pages_.size()) {
    for (const auto& [index, widget] : pages_.at(current_).items) {
      // isHidden() tells what filter() set on the item itself; isVisible() would also be false
      // while a parent is not on screen.
      if (!widget->isHidden()) {
        shown << index;
      }
    }
  }
  return shown;
}

QList<QWidget*> GroupedItemSelection::itemWidgets() const {
  QList<QWidget*> widgets;
  for (const Page& page : pages_) {
    for (const auto& entry : page.items) {
      widgets << entry.second;
    }
  }
  return widgets;
}

void GroupedItemSelection::setLook(const Look& look) {
  if (look == look_) {
    return;
  }
  look_ = look;
  restyle();
}

void GroupedItemSelection::restyle() {
  const AppTextTheme text;
  const std::optional<ScreenClass> screen = look_.screen;
  styleLabel(heading_, forScreen(text.semibold34, text.semibold24, screen),
             look_.panel.secondaryText.value_or(AppColorTheme().textPrimary));
  const int headingSpace = kHeadingSpace.choose(screen);
  // When tabbed, the header follows directly and the pages bring their own top margin, so no space
  // is added below.
  heading_->setContentsMargins(0, headingSpace, 0, tabbed_ ? 0 : headingSpace);
  heading_->setVisible(!look_.isPhone());
  tabBar_->setLook(look_);
  search_->setLook(look_);
  static_cast<SearchIcon*>(searchIcon_)->setLook(look_);
  toggle_->setLook(look_);
  const int gap = kItemGap.choose(screen);
  const int space = kPageSpace.choose(screen);
  // On a phone the heading is hidden, so a tabbed header brings the space above it itself.
  header_->setContentsMargins(0, tabbed_ && !look_.isPhone() ? 0 : space, 0, 0);
  static_cast<QHBoxLayout*>(header_->layout())->setSpacing(kHeaderGap.choose(screen));
  // Read after toggle_->setLook(), on which the hint may depend. The fixed size reserves the
  // button's place while the placeholder shows, so the tab bar keeps its width.
  toggleOrNothing_->setFixedSize(toggle_->sizeHint());
  for (const Page& page : std::as_const(pages_)) {
    auto* list = static_cast<QVBoxLayout*>(page.widget->layout());
    list->setSpacing(gap);
    list->setContentsMargins(0, tabbed_ ? space : 0, 0, tabbed_ ? space : gap);
  }
  scroll_->setScreen(screen);
}
