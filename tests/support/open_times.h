#pragma once

#include <chrono>

class FakePlatformServer;

// Start and end times of the next hours, as the platform lists them for any resource: free, or all
// taken; after `delay`, so a test can act while the times are on their way.
void offerTimesFromNow(FakePlatformServer& server, std::chrono::milliseconds delay = {}, bool available = true);
