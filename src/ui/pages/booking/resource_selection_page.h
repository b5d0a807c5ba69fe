#pragma once

#include "core/domain/resource/resource.h"
#include "ui/app/page_route.h"
#include "ui/kit/themed.h"

#include <QMap>
#include <QWidget>

#include <optional>

class AppContext;
class BookingPageFrame;
class BookingStartListener;
class GroupedItemSelection;
class SelectionTile;

// The choice of the resource to book on the spot: the panel's bookable resources grouped by their
// category. A tap starts the booking on the resource's own flow, or leads to the closed page when the
// resource is not open now and the panel books only within the opening hours. Each resource keeps its
// flow (its booking-start listener) across every new list of resources, however many tiles show it.
class ResourceSelectionPage : public QWidget, public Themed {
  Q_OBJECT
public:
  static QString routeName() { return QStringLiteral("ResourceSelectionPage"); }
  // email: the visitor's address when it is known; it goes to the booking start.
  static PageRoute route(AppContext& app, const std::optional<QString>& email = std::nullopt);

  ResourceSelectionPage(AppContext& app, std::optional<QString> email, QWidget* parent = nullptr);

  void setLook(const Look& look) override;

  const QList<Resource>& resources() const { return bookable_; }
  BookingStartListener* listenerFor(const QString& resourceId) const { return listeners_.value(resourceId); }
  GroupedItemSelection* selection() const { return selection_; }
  // Every tile shown for the resource: on the tab of all items and on its category's tab.
  QList<SelectionTile*> tilesFor(const QString& resourceId) const;
  BookingPageFrame* frame() const { return frame_; }

private:
  void rebuild();
  void keepListeners();
  void retitle();
  QWidget* tileFor(const Resource& resource);
  void select(const Resource& resource);

  AppContext& app_;
  std::optional<QString> email_;
  Look look_;
  QList<Resource> bookable_;
  QMap<QString, BookingStartListener*> listeners_;
  GroupedItemSelection* selection_;
  BookingPageFrame* frame_ = nullptr;
};
