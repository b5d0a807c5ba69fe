/*
 * Builds the sheets for choosing a resource, a service and a time. They first publish
 * bookingPanel() to the shared session and then go one of two ways. resourceList fills a
 * GroupedItemSelection with resources made on the spot and frames it in a BackgroundOverlay.
 * flowPage puts a booking page on a shell navigator, over a CheckInController for the given
 * resource, and lets its caller prepare the flow before the page is made. As the session is
 * shared, a sheet sets the panel anew and doesn't rely on the one built before it.
 */
#include "../gallery_sheet.h"
#include "../gallery_support.h"

#include "state/session/session_controller.h"
#include "ui/app/app_context.h"
#include "ui/app/navigator.h"
#include "ui/chrome/background_overlay.h"
#include "ui/kit/buttons/extended_button.h"
#include "ui/kit/selection/grouped_item_selection.h"
#include "ui/kit/selection/selection_tile.h"
#include "ui/pages/booking/service_selection_page.h"
#include "ui/pages/booking/time_selection_page.h"

#include <QLineEdit>

namespace {

// A booking terminal for the resource "r1", in the operator's colours.
DisplayPanel bookingPanel() {
  DisplayPanel panel;
  panel.id = QStringLiteral("panel-1");
  panel.organization = Organization{};
  panel.organization->name = QStringLiteral("Stadtbibliothek");
  panel.accentColor = QStringLiteral("#0E7C66");
  panel.secondaryTextColor = QStringLiteral("#1B3A6B");
  panel.allowBooking = true;
  DisplayItem tile;
  tile.id = QStringLiteral("tile-1");
  // Has to equal the id that room() gives its resource, so that the panel's tile and the flow
  // speak of the same one.
  tile.resourceId = QStringLiteral("r1");
  panel.widgets = {tile};
  return panel;
}

// Without a group the member stays unset, as for s6 and s7. With one, the same text fills both
// members of ServiceGroup, so services given the same name carry equal groups.
Service service(const QString& id, const QString& name, const std::optional<QString>& group) {
  Service offered;
  offered.id = id;
  offered.name = name;
  if (group) {
    offered.group = ServiceGroup{*group, *group};
  }
  return offered;
}

// A room with seven services in two groups, booked one at a time or in a sequence of up to four.
Resource room(bool sequence) {
  Resource resource;
  resource.id = QStringLiteral("r1");
  resource.name = QStringLiteral("Reading room");
  const QString seats = QStringLiteral("Seats");
  const QString rooms = QStringLiteral("Rooms");
  // The order counts: selectionSheets picks services by position, 0 for the desk by the window and
  // 3 for the group room. Three services belong to Seats, two to Rooms and two to no group.
  resource.bookingOptions = {service(QStringLiteral("s1"), QStringLiteral("Desk by the window"), seats),
                             service(QStringLiteral("s2"), QStringLiteral("Quiet desk"), seats),
                             service(QStringLiteral("s3"), QStringLiteral("Armchair"), seats),
                             service(QStringLiteral("s4"), QStringLiteral("Group room"), rooms),
                             service(QStringLiteral("s5"), QStringLiteral("Media room"), rooms),
                             service(QStringLiteral("s6"), QStringLiteral("Locker"), std::nullopt),
                             service(QStringLiteral("s7"), QStringLiteral("Printer card"), std::nullopt)};
  // Both flags follow the one argument, so the two ways of booking can't be mixed here. The
  // maximum is 4 either way.
  resource.allowMultiService = sequence;
  resource.createBookingSequence = sequence;
  resource.maxQuantity = 4;
  return resource;
}

// A page over a first page of the shell's navigator, on a flow of the room that `prepare` sets up.
template <typename Make, typename Prepare>
std::function<QWidget*(const Look&, QSize)> flowPage(AppContext& app, Resource resource, Make make,
                                                     Prepare prepare) {
  // The resource and both callables are copied, as this function runs after flowPage has returned;
  // app is a reference and has to outlive it. The copies are const inside the lambda, so make and
  // prepare must be callable as const.
  return [&app, resource, make, prepare](const Look&, QSize window) -> QWidget* {
    app.session()->updateDisplay(bookingPanel());
    Navigator* navigator = shellNavigator(app, window);
    auto flow = std::make_shared<CheckInController>(resource, app.session(), app.services(), app.http());
    // Runs before make, so the page is made over a flow that already holds its chosen services.
    prepare(*flow, resource);
    navigator->push(sheet(window), QStringLiteral("/"));
    navigator->push(make(app, flow));
    // The holder goes with the sheet.
    QObject::connect(navigator, &QObject::destroyed, [flow] { flow->close(); });
    return navigator;
  };
}

// The resource list as the resource selection page shows it: the rooms by category, with their tabs,
// one room starting its booking, or the search open on "ro".
QWidget* resourceList(AppContext& app, const Look& look, QSize window, bool searching) {
  app.session()->updateDisplay(bookingPanel());
  QList<Resource> resources;
  const QStringList names{QStringLiteral("Room 1"), QStringLiteral("Great Room"), QStringLiteral("Desk"),
                          QStringLiteral("Hall"),   QStringLiteral("Studio"),     QStringLiteral("Loft")};
  for (qsizetype i = 0; i < names.size(); ++i) {
    Resource resource;
    resource.id = names.at(i);
    resource.name = names.at(i);
    // Indexes 0 to 3, up to Hall, fall under Room; Studio and Loft fall under Studio. That gives
    // the two categories for the tabs.
    const QString category = i < 4 ? QStringLiteral("Room") : QStringLiteral("Studio");
    resource.category = ResourceCategory{category, category, category, category, {}, {}, {}, {}};
    resources << resource;
  }
  auto* selection = new GroupedItemSelection(look);
  selection->setTitle(QStringLiteral("Select your Room"));
  // The closure keeps its own copies of the list and the look, so it still works if it is called
  // after this function has returned. The index is used as a position in resources.
  selection->setItems(selectionItemsOf(resources), [resources, look](int index) {
    auto* tile = new SelectionTile(look);
    tile->setTitle(resources.at(index).name);
    tile->setTrailingText(QStringLiteral("Select"));
    tile->setTappable(true);
    // Index 1 is Great Room, the one shown as starting its booking.
    tile->setLoading(index == 1);
    return tile;
  });
  auto* frame = new BackgroundOverlay(app, false, selection);
  frame->resize(window);
  if (searching) {
    // The click has to come first: the result of findChild is used without a check, so the line
    // edit must exist by then. setText emits textChanged but not textEdited, so a search that
    // listens for the latter alone would miss it.
    selection->searchToggle()->click();
    selection->findChild<QLineEdit*>()->setText(QStringLiteral("ro"));
  }
  return frame;
}

QList<GallerySheet> selectionSheets(AppContext& app) {
  // Both service sheets use this one function; what sets them apart is the room and the prepared
  // flow.
  const auto servicePage = [](AppContext& context, std::shared_ptr<CheckInController> flow) {
    return ServiceSelectionPage::route(context, flow);
  };
  const auto timePage = [](AppContext& context, std::shared_ptr<CheckInController> flow) {
    return TimeSelectionPage::route(context, flow);
  };
  return {
      {QStringLiteral("resource_selection_tabs"),
       [&app](const Look& look, QSize window) { return resourceList(app, look, window, false); }},
      {QStringLiteral("resource_selection_search"),
       [&app](const Look& look, QSize window) { return resourceList(app, look, window, true); }},
      {QStringLiteral("service_selection_single"),
       flowPage(app, room(false), servicePage, [](CheckInController&, const Resource&) {})},
      {QStringLiteral("service_selection_quantities"),
       flowPage(app, room(true), servicePage,
                [](CheckInController& flow, const Resource& resource) {
                  // The first service is added twice and the fourth once: three additions, below
                  // the maximum of 4, with one service from each of the two groups.
                  flow.addBookingOption(resource.bookingOptions.at(0));
                  flow.addBookingOption(resource.bookingOptions.at(0));
                  flow.addBookingOption(resource.bookingOptions.at(3));
                })},
      {QStringLiteral("time_selection_loading"),
       flowPage(app, room(false), timePage, [](CheckInController&, const Resource&) {})},
  };
}

const GallerySheetRegistration kRegistration("selection", selectionSheets);

} // namespace
