#pragma once

class AppContext;
class QWidget;

// A failure the session or the resources publish goes to the error routine for the page: an error
// page in place of the top route while the page is on top, else nothing; notifications for the rest.
void routeStartPageFailures(AppContext& app, QWidget* page);
