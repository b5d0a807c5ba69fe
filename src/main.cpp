/*
 * Sets up the application and its context, begins start-up and then runs the event loop until the
 * program quits.
 */
#include "ui/app/app_context.h"
#include "ui/app/platform_screen_brightness.h"
#include "ui/shell/font_cache_warm_up.h"
#include "ui/shell/start_up.h"

#include <QApplication>
#include <QDir>

int main(int argc, char* argv[]) {
  const FontCacheWarmUp fonts;
  QApplication app(argc, argv);
  // Qt's cache location contains this name, so it is set before the context is built.
  QApplication::setApplicationName(QStringLiteral("kiosk"));

  // The settings file lives beside the program, where the build puts it.
  const QString settingsFile = QDir(QApplication::applicationDirPath()).filePath(QStringLiteral(".env"));
  AppContext context(EnvironmentUtils(EnvFile::load(settingsFile)), DeviceInfoService::forThisMachine(),
                     CrashReporter::defaultSpoolFolder(), makePlatformWakeLock(),
                     makePlatformScreenBrightness());
  // Context and start-up live on main's stack throughout exec and are destroyed before the
  // QApplication.
  StartUp startUp(context, QApplication::arguments(), settingsFile);
  startUp.begin();
  return QApplication::exec();
}
