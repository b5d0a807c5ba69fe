#include "core/foundation/logging.h"
#include "ui/app/app_context.h"
#include "ui/app/command_line_options.h"
#include "ui/app/kiosk_window.h"

#include <QApplication>

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("kiosk"));

  CommandLineOptions options;
  try {
    options = parseCommandLine(QApplication::arguments());
  } catch (const CommandLineError& error) {
    qCCritical(lcApp).noquote() << "Cannot start:" << error.what();
    return 2;
  }

  // The settings file lives beside the program, where the build puts it.
  const AppContext context(
      EnvironmentUtils(EnvFile::load(QApplication::applicationDirPath() + QStringLiteral("/.env"))),
      DeviceInfoService::forThisMachine());

  KioskWindow window(options.kiosk);
  window.showForMode();
  return QApplication::exec();
}
