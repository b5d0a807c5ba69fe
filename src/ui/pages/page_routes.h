#pragma once

#include "core/domain/booking/booking_order.h"
#include "core/domain/resource/resource.h"
#include "state/root_page.h"
#include "ui/app/page_route.h"

#include <QString>

#include <optional>

// The routes of every page the core and the kit lead to, each named by its page. A page that is not
// built yet is a placeholder showing that name.

// Visitor screens.
PageRoute pairingPageRoute();
PageRoute welcomePageRoute();
PageRoute checkInOutGatewayPageRoute();
PageRoute checkInWelcomePageRoute();
PageRoute checkInPageRoute(const Resource& resource, bool isCheckIn = true);
PageRoute resourceSelectionPageRoute(const std::optional<QString>& email = std::nullopt);
PageRoute serviceSelectionPageRoute(const Resource& resource);
PageRoute offSchedulePageRoute(const QString& resourceId);
PageRoute hostSelectPageRoute();
PageRoute formsPageRoute();
PageRoute personalizationPageRoute();
PageRoute documentSignaturePageRoute();
PageRoute checkoutConfirmationPageRoute();
PageRoute successPageRoute(const BookingOrder& booking, bool isCheckIn = true);

// The route of a start page. A page that starts the booking on its own flow holder gets its own
// route back, so it pushes nothing.
PageRoute rootPageRoute(const RootPage& page);

// Settings and status screens.
PageRoute outOfOrderPageRoute();
PageRoute noResourcesPageRoute();
PageRoute outOfServicePageRoute();
PageRoute noInternetPageRoute();
PageRoute reauthenticatePageRoute();
PageRoute generalErrorPageRoute();
PageRoute settingsCodeInputPageRoute(const std::optional<PageRoute>& nextRoute = std::nullopt);
PageRoute printersPageRoute();
