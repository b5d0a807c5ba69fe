#pragma once

#include <QByteArray>

// The tests run as root, where the engine starts only with its sandbox off; the product never turns
// it off. Call before the application object is made.
inline void prepareWebEngineForTests() {
  qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
}

// Lets the engine trust the tests' server by its key, which the system store does not give it. Call
// before the application object is made; false when the server's certificate cannot be read.
bool trustTestServerInWebEngine();
