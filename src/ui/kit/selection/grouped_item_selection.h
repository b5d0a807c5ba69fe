#pragma once

#include "core/domain/grouping/grouping.h"
#include "ui/kit/themed.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>

class CrossFade;
class ExtendedButton;
class HeadingVisibility;
class LabeledTextField;
class QLabel;
class QScrollArea;
class SelectionScrollArea;
class QVBoxLayout;
class SelectionTabBar;
class SwipeTracker;

// The choices of a grouped list, by their place in the list: each one's name, which the search
// matches, and the tabs (all items first, under no label, then one per group).
struct SelectionItems {
  struct Tab {
    std::optional<QString> label;
    QList<int> items;
  };
  QStringList names;
  QList<Tab> tabs;
};

template <GroupableItem T> SelectionItems selectionItemsOf(const QList<T>& items);

// The scrolling list of choices under a heading. A list of more than 5 choices of which some have a
// group shows a pill tab per group after "View all", which a sideways swipe changes too, and while the
// chosen tab holds more than 5 choices a search by name over every tab; searching hides the tabs and
// stops the swipes. The heading is not shown on phones; titleVisible() tells the top bar whether it is
// in view. Every new list of items returns to the first tab and keeps the search.
class GroupedItemSelection : public QWidget, public Themed {
  Q_OBJECT
public:
  // Makes the widget of the index-th choice; called once per tab that shows it.
  using ItemBuilder = std::function<QWidget*(int index)>;

  explicit GroupedItemSelection(const Look& look = {}, QWidget* parent = nullptr);

  void setTitle(const QString& title);
  void setItems(const SelectionItems& items, const ItemBuilder& builder);
  void setLook(const Look& look) override;

  HeadingVisibility* headingVisibility() const { return headingVisibility_; }
  QScrollArea* scrollArea() const;
  bool isTabbed() const { return tabbed_; }
  int currentTab() const { return current_; }
  void setCurrentTab(int index);
  bool offersSearch() const;
  bool isSearching() const { return searching_; }
  QString searchText() const { return searchText_; }
  // The choices the current tab shows, by their place in the list.
  QList<int> shownItems() const;
  // The widgets made for the choices, on every tab.
  QList<QWidget*> itemWidgets() const;
  SelectionTabBar* tabBar() const { return tabBar_; }
  ExtendedButton* searchToggle() const { return toggle_; }
  LabeledTextField* searchField() const { return search_; }
  QLabel* heading() const { return heading_; }

private:
  struct Page {
    QWidget* widget;
    QList<std::pair<int, QWidget*>> items;
  };

  void toggleSearch();
  void filter();
  void updateHeader();
  void restyle();

  Look look_;
  SelectionItems items_;
  QList<Page> pages_;
  bool tabbed_ = false;
  int current_ = 0;
  bool searching_ = false;
  QString searchText_;
  SelectionScrollArea* scroll_;
  QLabel* heading_;
  QWidget* header_;
  SelectionTabBar* tabBar_;
  LabeledTextField* search_;
  QWidget* searchIcon_ = nullptr;
  CrossFade* barOrSearch_;
  ExtendedButton* toggle_;
  CrossFade* toggleOrNothing_;
  QVBoxLayout* pagesLayout_;
  HeadingVisibility* headingVisibility_;
  SwipeTracker* swipes_;
};

namespace grouped_selection_detail {
// An item seen through its place in the list, for the grouping.
template <GroupableItem T> struct Indexed {
  using Group = typename T::Group;
  int index;
  const T* item;
  auto itemName() const { return item->itemName(); }
  std::optional<Group> groupEntity() const { return item->groupEntity(); }
};
} // namespace grouped_selection_detail

template <GroupableItem T> SelectionItems selectionItemsOf(const QList<T>& items) {
  QList<grouped_selection_detail::Indexed<T>> indexed;
  SelectionItems result;
  for (qsizetype i = 0; i < items.size(); ++i) {
    indexed.append({static_cast<int>(i), &items.at(i)});
    result.names << items.at(i).itemName().value_or(QString());
  }
  for (const auto& tab : group(indexed)) {
    SelectionItems::Tab entry{tab.group ? std::optional<QString>(tab.group->name) : std::nullopt, {}};
    for (const auto& item : tab.items) {
      entry.items << item.index;
    }
    result.tabs << entry;
  }
  return result;
}
