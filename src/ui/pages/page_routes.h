#pragma once

#include "core/domain/booking/booking_order.h"
#include "core/domain/error/error_model.h"
#include "core/domain/resource/resource.h"
#include "state/root_page.h"
#include "ui/app/page_route.h"

#include <QString>

#include <memory>
#include <optional>

class AppContext;
class CheckInController;

// The routes of every page the core and the kit lead to, each named by its page. Each page gets the
// context it works in. A page that is not
// built yet is a placeholder showing that name.

// Visitor screens.
PageRoute pairingPageRoute(AppContext& app);
PageRoute welcomePageRoute(AppContext& app);
PageRoute checkInOutGatewayPageRoute(AppContext& app);
PageRoute checkInWelcomePageRoute(AppContext& app);
PageRoute checkInPageRoute(AppContext& app, const Resource& resource, bool isCheckIn = true);
PageRoute resourceSelectionPageRoute(AppContext& app, const std::optional<QString>& email = std::nullopt);
PageRoute serviceSelectionPageRoute(AppContext& app, const Resource& resource);
// The booking pages a flow leads on to, on the flow's holder.
PageRoute serviceSelectionPageRoute(AppContext& app, std::shared_ptr<CheckInController> flow);
PageRoute timeSelectionPageRoute(AppContext& app, std::shared_ptr<CheckInController> flow);
PageRoute offSchedulePageRoute(AppContext& app, const QString& resourceId);
PageRoute hostSelectPageRoute(AppContext& app);
PageRoute formsPageRoute(AppContext& app);
PageRoute personalizationPageRoute(AppContext& app);
PageRoute documentSignaturePageRoute(AppContext& app);
PageRoute checkoutConfirmationPageRoute(AppContext& app);
PageRoute successPageRoute(AppContext& app, const BookingOrder& booking, std::shared_ptr<CheckInController> flow,
                           bool isCheckIn = true);
PageRoute checkInFailurePageRoute(AppContext& app, const ErrorModel& error, const std::optional<BookingOrder>& booking,
                                  bool isCheckIn);

// The route of a start page. A page that starts the booking on its own flow holder gets its own
// route back, so it pushes nothing.
PageRoute rootPageRoute(AppContext& app, const RootPage& page);

// Settings and status screens.
PageRoute outOfOrderPageRoute(AppContext& app);
PageRoute noResourcesPageRoute(AppContext& app);
PageRoute outOfServicePageRoute(AppContext& app);
PageRoute noInternetPageRoute(AppContext& app);
PageRoute reauthenticatePageRoute(AppContext& app);
PageRoute generalErrorPageRoute(AppContext& app);
PageRoute settingsCodeInputPageRoute(AppContext& app, const std::optional<PageRoute>& nextRoute = std::nullopt);
PageRoute printersPageRoute(AppContext& app);
