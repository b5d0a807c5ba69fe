#pragma once

#include <memory>

class CheckInController;

// Closes the flow a test opened, if it opened one, and lets it go, so that it ends before the app
// whose services it uses.
void closeFlow(std::shared_ptr<CheckInController>& flow);
