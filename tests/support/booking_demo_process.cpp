/*
 * Starts the program named by FAKE_PLATFORM_BINARY and reads its output until a line tells where
 * it listens. A failed start, or ten seconds without output, gives an empty string.
 */
#include "support/booking_demo_process.h"

#include "support/test_child.h"

using namespace Qt::StringLiterals;

QString startBookingDemo(QProcess& platform, const QStringList& options) {
  platform.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  endWithTheTest(platform);
  platform.start(qEnvironmentVariable("FAKE_PLATFORM_BINARY"),
                 QStringList{u"--demo"_s, u"--booking"_s, u"--tls-folder"_s,
                             QStringLiteral(KIOSK_TEST_TLS_DIR), u"--domain"_s, u"kiosk.test"_s} +
                     options);
  if (!platform.waitForStarted()) {
    return {};
  }
  // One read may bring several lines, so buffered ones are used up before waiting for more.
  while (platform.canReadLine() || platform.waitForReadyRead(10000)) {
    const QString line = QString::fromUtf8(platform.readLine()).trimmed();
    if (line.startsWith(u"listening "_s)) {
      return line.section(u' ', 1);
    }
  }
  return {};
}
