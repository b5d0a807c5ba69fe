#include "support/kiosk_installation.h"

#include "support/test_child.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace Qt::StringLiterals;

bool startInstalledKiosk(QProcess& kiosk, const QString& folder, QProcessEnvironment desktop,
                         const QString& authority, const QString& appKey, const QStringList& arguments) {
  const QDir installation(folder);
  const QString program = installation.filePath(u"kiosk"_s);
  const QDir built = QFileInfo(qEnvironmentVariable("KIOSK_BINARY")).dir();
  if (!QFile::copy(qEnvironmentVariable("KIOSK_BINARY"), program)) {
    return false;
  }
  // The program loads its modules (the web view, printing, phone numbers) from beside itself.
  for (const QString& module : built.entryList({u"kiosk_*.so"_s}, QDir::Files)) {
    if (!QFile::copy(built.filePath(module), installation.filePath(module))) {
      return false;
    }
  }
  QFile env(installation.filePath(u".env"_s));
  if (!env.open(QIODevice::WriteOnly)) {
    return false;
  }
  env.write(u"WEB_AUTHORITY_EU_CLOUD=%1\nPUSHER_APP_KEY_EU_CLOUD=%2\n"_s.arg(authority, appKey).toUtf8());
  env.close();
  // The fonts and flags the build puts beside the program.
  const QString assets = built.filePath(u"assets"_s);
  QFile::link(assets, installation.filePath(u"assets"_s));
  desktop.insert(u"XDG_DATA_HOME"_s, installation.filePath(u"data"_s));
  desktop.insert(u"XDG_CACHE_HOME"_s, installation.filePath(u"cache"_s));
  desktop.insert(u"QTWEBENGINE_DISABLE_SANDBOX"_s, u"1"_s);
  kiosk.setProcessEnvironment(desktop);
  kiosk.setProcessChannelMode(QProcess::MergedChannels);
  endWithTheTest(kiosk);
  kiosk.start(program, arguments);
  return kiosk.waitForStarted();
}

void stopInstalledKiosk(QProcess& kiosk) {
  kiosk.terminate();
  if (!kiosk.waitForFinished(10000)) {
    kiosk.kill();
    kiosk.waitForFinished();
  }
}
