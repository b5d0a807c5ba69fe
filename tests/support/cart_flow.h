#pragma once

#include "state/check_in/check_in_controller.h"

#include <memory>

class AppContext;
class TestBed;

// A visitor flow that has put a booking into the cart, as the time selection page leaves it to the
// checkout chain: its state holds the platform's order and checkout form (set them on the bed's
// platform before) and the form's default answers. The flow runs on the context's session, which
// shows a panel that books resource 12 through the cart; the bed's server answers the times around
// now.
std::shared_ptr<CheckInController> startCartFlow(TestBed& bed, AppContext& app);
// A visitor flow of the anonymous booking, as the time selection page hands it to the confirmation:
// the panel lets visitors book resource 12 at once, the duration is chosen, no order exists.
std::shared_ptr<CheckInController> startAnonymousFlow(TestBed& bed, AppContext& app);
