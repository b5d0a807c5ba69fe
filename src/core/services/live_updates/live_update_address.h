#pragma once

#include "core/services/live_updates/pusher_client_options.h"

#include <QString>

// The secure connection to a region's live-update service: the host of the live-update authority
// ("ws." + the region's authority) and its port when it names one, else the secure websocket's 443.
// Throws std::invalid_argument for an authority that is not host[:port], a fault of the installation.
PusherClientOptions liveUpdateConnection(const QString& webSocketAuthority, const QString& appKey);
