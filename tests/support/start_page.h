#pragma once

#include <QString>

class AppContext;

// The route name of the start page for what the context's session and resource holders hold now.
QString startPageFor(AppContext& app);
