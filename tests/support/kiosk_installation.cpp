/*
 * Installs the build into a folder, writes the settings there and starts the program from it, each
 * step needing the one before. The caller owns the process and ends it with stopInstalledKiosk().
 */
#include "support/kiosk_installation.h"

#include "support/test_child.h"

#include <QDebug>
#include <QDir>
#include <QFile>

using namespace Qt::StringLiterals;

namespace {

// The build's installation into `prefix`, as a kiosk machine gets it: its program folder, or nothing
// when the installation fails.
QString install(const QString& prefix) {
  QProcess install;
  install.setProcessChannelMode(QProcess::MergedChannels);
  install.start(qEnvironmentVariable("CMAKE_COMMAND"),
                {u"--install"_s, qEnvironmentVariable("KIOSK_BUILD_FOLDER"), u"--prefix"_s, prefix});
  // A timeout after two minutes, a crash and a non-zero exit code all count as failure.
  if (!install.waitForFinished(120000) || install.exitStatus() != QProcess::NormalExit ||
      install.exitCode() != 0) {
    qWarning().noquote() << "The installation failed:" << install.readAll();
    return {};
  }
  return QDir(prefix).filePath(qEnvironmentVariable("KIOSK_INSTALL_DIR"));
}

} // namespace

bool startInstalledKiosk(QProcess& kiosk, const QString& folder, QProcessEnvironment desktop,
                         const QString& authority, const QString& appKey, const QStringList& arguments) {
  const QString installed = install(folder);
  if (installed.isEmpty()) {
    return false;
  }
  const QDir installation(installed);
  // The operator fills in the .env that the installation put beside the program.
  QFile env(installation.filePath(u".env"_s));
  // The file must exist already: WriteOnly alone would create it and hide an installation that
  // left it out.
  if (!env.exists() || !env.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
    return false;
  }
  env.write(u"WEB_AUTHORITY_EU_CLOUD=%1\nPUSHER_APP_KEY_EU_CLOUD=%2\n"_s.arg(authority, appKey).toUtf8());
  env.close();
  // Data and cache stay below the test's folder, apart from those of the user running the test.
  desktop.insert(u"XDG_DATA_HOME"_s, QDir(folder).filePath(u"data"_s));
  desktop.insert(u"XDG_CACHE_HOME"_s, QDir(folder).filePath(u"cache"_s));
  desktop.insert(u"QTWEBENGINE_DISABLE_SANDBOX"_s, u"1"_s);
  kiosk.setProcessEnvironment(desktop);
  kiosk.setProcessChannelMode(QProcess::MergedChannels);
  endWithTheTest(kiosk);
  kiosk.start(installation.filePath(u"kiosk"_s), arguments);
  // True means only that the process runs, not that a page shows.
  return kiosk.waitForStarted();
}

void stopInstalledKiosk(QProcess& kiosk) {
  kiosk.terminate();
  // Ten seconds to end by itself; after a kill, the second wait collects the process.
  if (!kiosk.waitForFinished(10000)) {
    kiosk.kill();
    kiosk.waitForFinished();
  }
}
