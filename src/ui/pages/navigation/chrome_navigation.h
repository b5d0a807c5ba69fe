#pragma once

class AppContext;
class BaseAppBar;
class HomeButton;
class SettingsBottomRow;

// The moves the chrome's intents stand for, the same on every page that holds a piece of it: back
// leaves the bar's page when it is on top, home returns to the first route, settings opens the
// settings code page, and the printer warning opens the printer page behind that code.
void navigateOnIntents(AppContext& app, BaseAppBar& bar);
void navigateOnIntents(AppContext& app, SettingsBottomRow& row);
void navigateOnIntents(AppContext& app, HomeButton& home);

// The single moves, for a page that answers one intent in a way of its own.
void openSettings(AppContext& app);
void openPrinters(AppContext& app);
void returnToFirstRoute(AppContext& app);
