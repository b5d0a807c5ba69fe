/*
 * Runs the pusher-js client script under Node.js and collects what it prints. Output arrives
 * through the event loop, is cut into lines by readLines and kept for the life of the object,
 * where waitForLine searches it. Tests can ask missingPrerequisite first, since start itself does
 * not check that Node.js or the package is there.
 */
#include "support/pusher_js_process.h"

#include "support/test_child.h"

#include <QDir>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTest>

namespace {
QString nodeProgram() {
  return QStandardPaths::findExecutable(QStringLiteral("node"));
}

// scripts/setup installs pusher-js below the repository's .cache folder.
QString modulesFolder() {
  return QDir(QStringLiteral(KIOSK_TEST_SOURCE_DIR))
      .absoluteFilePath(QStringLiteral("../.cache/npm/pusher-js/node_modules"));
}

QString scriptPath() {
  return QDir(QStringLiteral(KIOSK_TEST_SOURCE_DIR))
      .absoluteFilePath(QStringLiteral("support/pusher_js_client.js"));
}
} // namespace

bool PusherJsProcess::hasNode() {
  return !nodeProgram().isEmpty();
}

QString PusherJsProcess::missingPrerequisite() {
  if (!hasNode()) {
    return QStringLiteral("Node.js is not installed (no 'node' on PATH)");
  }
  if (!QFileInfo::exists(modulesFolder() + QStringLiteral("/pusher-js/package.json"))) {
    return QStringLiteral("pusher-js is not installed in %1: run scripts/setup").arg(modulesFolder());
  }
  return QString();
}

PusherJsProcess::PusherJsProcess(QObject* parent) : QObject(parent) {
  // Errors of the script go straight to the test's own error output, so they do not mix with the
  // collected lines.
  process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  endWithTheTest(process_);
  QObject::connect(&process_, &QProcess::readyReadStandardOutput, this, &PusherJsProcess::readLines);
}

PusherJsProcess::~PusherJsProcess() {
  // Waits after the kill, for up to five seconds, so that the process has normally ended before
  // its QProcess is destroyed.
  if (process_.state() != QProcess::NotRunning) {
    process_.kill();
    process_.waitForFinished(5000);
  }
}

void PusherJsProcess::start(const Target& target) {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  if (!target.caFile.isEmpty()) {
    environment.insert(QStringLiteral("NODE_EXTRA_CA_CERTS"), target.caFile);
  }
  process_.setProcessEnvironment(environment);
  // The script receives these by position, so their order has to match the one it reads; TLS is
  // passed as "1" or "0".
  process_.start(nodeProgram(),
                 {scriptPath(), modulesFolder(), target.host, QString::number(target.port), target.appKey,
                  target.channel, target.event, target.tls ? QStringLiteral("1") : QStringLiteral("0")});
}

bool PusherJsProcess::waitForLine(const QString& prefix, int milliseconds) {
  // Waiting runs the event loop, which lets readLines add lines meanwhile. Lines that came before
  // the call count too, so an early match returns at once.
  return QTest::qWaitFor(
      [this, &prefix] {
        return std::any_of(lines_.begin(), lines_.end(),
                           [&prefix](const QString& line) { return line.startsWith(prefix); });
      },
      milliseconds);
}

void PusherJsProcess::readLines() {
  pending_ += process_.readAllStandardOutput();
  qsizetype end = 0;
  // A read can stop in the middle of a line: "rea" stays pending until "dy\n" completes it.
  // Decoding whole lines also keeps a UTF-8 character split between two reads intact.
  while ((end = pending_.indexOf('\n')) >= 0) {
    lines_.append(QString::fromUtf8(pending_.left(end)));
    pending_.remove(0, end + 1);
  }
}
