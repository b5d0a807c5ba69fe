#pragma once

#include <QApplication>

// The tests run as root, where the engine starts only with its sandbox off; the product never turns
// it off. Call before the application object is made, as the engine needs the shared GL contexts then.
inline void prepareWebEngineForTests() {
  qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
  QApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
}
