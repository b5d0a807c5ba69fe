/*
 * Shows the panel's bookable resources as tiles and starts a booking at a tap. The session's
 * panel, the loaded resource details and the language lead to rebuild(), which filters the list
 * anew, reconciles the listeners by resource id and only then remakes titles and tiles. Tiles are
 * disposable while listeners persist: a tile reads its loading flag from the listener when it is
 * made, and later changes reach it through tilesFor().
 */
#include "ui/pages/booking/resource_selection_page.h"

#include "state/resource/resource_details_controller.h"
#include "state/session/session_controller.h"
#include "ui/app/app_context.h"
#include "ui/app/navigator.h"
#include "ui/app/state_binding.h"
#include "ui/kit/localization/localization_scope.h"
#include "ui/kit/localization/retranslation.h"
#include "ui/kit/selection/grouped_item_selection.h"
#include "ui/kit/selection/selection_tile.h"
#include "ui/pages/booking/booking_page_frame.h"
#include "ui/pages/booking/booking_start_listener.h"
#include "ui/pages/status/off_schedule_page.h"

#include <QScrollArea>

namespace {
const char* const kResourceId = "resourceId";
} // namespace

PageRoute ResourceSelectionPage::route(AppContext& app, const std::optional<QString>& email) {
  return PageRoute{routeName(), [&app, email] { return new ResourceSelectionPage(app, email); }};
}

ResourceSelectionPage::ResourceSelectionPage(AppContext& app, std::optional<QString> email, QWidget* parent)
    : QWidget(parent), app_(app), email_(std::move(email)), selection_(new GroupedItemSelection) {
  frame_ = new BookingPageFrame(app, this, true);
  frame_->setBody(selection_, selection_->headingVisibility(), selection_->scrollArea());
  bindState(
      this, *app_.session(), [](const SessionState& state) { return state.displayPanel; },
      [this](const std::optional<DisplayPanel>&) { rebuild(); });
  bindState(
      this, *app_.resourceDetails(), [](const ResourceDetailsState& state) { return state.resources; },
      [this](const std::optional<QList<Resource>>&) { rebuild(); });
  retranslateWith(this, [this](const L10n&) { rebuild(); });
}

void ResourceSelectionPage::rebuild() {
  const std::optional<DisplayPanel>& panel = app_.session()->state().displayPanel;
  const QList<Resource> loaded = app_.resourceDetails()->state().resources.value_or(QList<Resource>{});
  bookable_ = panel ? panel->bookableResources(loaded) : QList<Resource>{};
  // Must come before setItems(): tileFor() dereferences the listener of its resource without a
  // check.
  keepListeners();
  retitle();
  // The tile builder keeps its own copy, so an index still finds the resource it was made for
  // after bookable_ is replaced.
  const QList<Resource> shown = bookable_;
  selection_->setItems(selectionItemsOf(shown),
                       [this, shown](int index) { return tileFor(shown.at(index)); });
}

void ResourceSelectionPage::keepListeners() {
  QMap<QString, BookingStartListener*> kept;
  for (const Resource& resource : std::as_const(bookable_)) {
    // take() removes the ids still offered from listeners_, so the loop leaves just the resources
    // that went. With A and B held and B and C now bookable, B moves to kept, C gets a new
    // listener and A is deleted below.
    BookingStartListener* listener = listeners_.take(resource.id);
    // A resource whose details changed gets a listener for them, unless its flow is under way.
    if (listener && !(listener->resource() == resource) &&
        listener->flow()->state().status == StateStatus::initial) {
      // Deleting the listener also closes its unused holder. One with a flow under way stays, with
      // the old details, until a rebuild finds its holder in the initial status.
      delete listener;
      listener = nullptr;
    }
    if (!listener) {
      listener = new BookingStartListener(app_, this, resource);
      const QString id = resource.id;
      // The id is captured rather than a tile, since tiles are remade while this connection lives
      // as long as the listener.
      connect(listener, &BookingStartListener::loadingChanged, this, [this, id](bool loading) {
        for (SelectionTile* tile : tilesFor(id)) {
          tile->setLoading(loading);
        }
      });
    }
    kept.insert(resource.id, listener);
  }
  // The resources that went take their flows with them.
  qDeleteAll(listeners_);
  listeners_ = kept;
}

void ResourceSelectionPage::retitle() {
  const L10n l10n = l10nOf(this);
  // The first resource's category names the whole page, even if others follow; without a resource
  // or a category the general word is used.
  const bool named = !bookable_.isEmpty() && bookable_.first().category;
  const QString title =
      l10n.selectResourceCategory(named ? bookable_.first().category->name : l10n.resource());
  frame_->setTitle(title);
  selection_->setTitle(title);
}

QWidget* ResourceSelectionPage::tileFor(const Resource& resource) {
  auto* tile = new SelectionTile(look_);
  // tilesFor() finds the tile again by this property and relies on it for its cast to
  // SelectionTile.
  tile->setProperty(kResourceId, resource.id);
  tile->setTitle(resource.name);
  tile->setTrailingText(l10nOf(this).select());
  tile->setTappable(true);
  tile->setLoading(listeners_.value(resource.id)->loading());
  connect(tile, &QAbstractButton::clicked, this, [this, resource] { select(resource); });
  return tile;
}

QList<SelectionTile*> ResourceSelectionPage::tilesFor(const QString& resourceId) const {
  QList<SelectionTile*> tiles;
  for (QWidget* widget : selection_->itemWidgets()) {
    if (widget->property(kResourceId).toString() == resourceId) {
      tiles << static_cast<SelectionTile*>(widget);
    }
  }
  return tiles;
}

void ResourceSelectionPage::select(const Resource& resource) {
  const std::optional<DisplayPanel>& panel = app_.session()->state().displayPanel;
  const bool offSchedule = panel && panel->allowOffSchedule;
  // Without a panel the opening hours apply. The check uses the clock at the tap, so a tile drawn
  // while the resource was open can still lead to the closed page.
  if (!offSchedule &&
      !app_.resourceDetails()->state().isResourceAvailableAtTheMoment(resource.id, app_.clock().now())) {
    app_.navigator()->pushAndRemoveUntilFirst(OffSchedulePage::route(app_, resource.id));
    return;
  }
  StartBookingOptions options;
  options.email = email_;
  listeners_.value(resource.id)->startBooking(std::move(options));
}

void ResourceSelectionPage::setLook(const Look& look) {
  look_ = look;
}
