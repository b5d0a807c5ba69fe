/*
 * Defines the categories the header declares; logging rules match the quoted names, so renaming
 * one disables rules written for it.
 */
#include "core/foundation/logging.h"

Q_LOGGING_CATEGORY(lcApp, "kiosk.app")
Q_LOGGING_CATEGORY(lcNetwork, "kiosk.network")
Q_LOGGING_CATEGORY(lcSession, "kiosk.session")
Q_LOGGING_CATEGORY(lcStorage, "kiosk.storage")
Q_LOGGING_CATEGORY(lcLiveUpdates, "kiosk.live")
Q_LOGGING_CATEGORY(lcPrint, "kiosk.print")
Q_LOGGING_CATEGORY(lcScan, "kiosk.scan")
Q_LOGGING_CATEGORY(lcUi, "kiosk.ui")
