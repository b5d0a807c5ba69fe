/*
 * Turns lines typed on standard input into calls on the fake platform and prints one reply per
 * line. PlatformConsole watches the descriptor from the event loop, collects bytes until a line is
 * complete and hands it to runPlatformCommand(), which picks the platform call by the first word.
 * That function does no input or output of its own, so it can also be called directly with a line.
 */
#include "platform_console.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QRegularExpression>

#include <cstdio>
#include <unistd.h>

namespace {

// The text is wrapped in brackets so that a bare value can be parsed as the one element of an
// array. "42" gives a number, while "Room 5" is no JSON, "1,2" gives two elements and empty text
// gives none, so these three stay text.
QJsonValue valueOf(const QString& text) {
  const QJsonDocument document = QJsonDocument::fromJson(QByteArrayLiteral("[") + text.toUtf8() + ']');
  return document.isArray() && document.array().size() == 1 ? document.array().first() : QJsonValue(text);
}

QString reply(bool done, const QString& command) {
  return (done ? QStringLiteral("done ") : QStringLiteral("error no such panel: ")) + command;
}

} // namespace

QString runPlatformCommand(FakePlatform& platform, const QString& line) {
  const QString command = line.trimmed();
  const QStringList words = command.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
  const QString verb = words.value(0);
  const QString panelId = words.value(1);
  // Handled before the check for an id, because this command takes none.
  if (verb == QStringLiteral("panel")) {
    return platform.panel
               ? QStringLiteral("done panel ") + platform.panel->value(QStringLiteral("id")).toString()
               : QStringLiteral("done panel none");
  }
  // Also catches a known verb typed without its id, such as "attach" alone.
  if (panelId.isEmpty()) {
    return QStringLiteral("error unknown command: ") + command;
  }
  if (verb == QStringLiteral("attach")) {
    return reply(platform.attachOrganization(panelId), command);
  }
  if (verb == QStringLiteral("delete")) {
    return reply(platform.deletePanel(panelId), command);
  }
  // The events are sent for whatever id was typed, and the reply is "done" in either case.
  if (verb == QStringLiteral("updated")) {
    platform.pushUpdated(panelId);
    return reply(true, command);
  }
  if (verb == QStringLiteral("deleted")) {
    platform.pushDeleted(panelId);
    return reply(true, command);
  }
  if (verb == QStringLiteral("update")) {
    // The changes are what follows the id: key=value pairs, a value running to the next pair.
    const QString rest = command.section(QRegularExpression(QStringLiteral("\\s+")), 2);
    QJsonObject changes;
    // The value is matched lazily up to blanks followed by another key, or to the end: "name=Room
    // 5 open=true" gives name "Room 5" and open true. If a key is repeated, the last value wins.
    static const QRegularExpression pair(QStringLiteral("(\\w+)=(.*?)(?=\\s+\\w+=|$)"));
    for (auto match = pair.globalMatch(rest); match.hasNext();) {
      const QRegularExpressionMatch found = match.next();
      changes.insert(found.captured(1), valueOf(found.captured(2)));
    }
    if (changes.isEmpty()) {
      return QStringLiteral("error nothing to change: ") + command;
    }
    return reply(platform.updatePanel(panelId, changes), command);
  }
  return QStringLiteral("error unknown command: ") + command;
}

PlatformConsole::PlatformConsole(FakePlatform& platform, QObject* parent)
    : QObject(parent), platform_(platform), notifier_(STDIN_FILENO, QSocketNotifier::Read) {
  QObject::connect(&notifier_, &QSocketNotifier::activated, this, &PlatformConsole::readLines);
}

void PlatformConsole::readLines() {
  char buffer[4096];
  const ssize_t count = ::read(STDIN_FILENO, buffer, sizeof buffer);
  if (count <= 0) {
    // At end of input the descriptor stays readable, so an enabled notifier would fire without
    // pause.
    notifier_.setEnabled(false); // end of input: the server goes on serving
    return;
  }
  pending_.append(buffer, count);
  // One read may bring several lines or part of one. The rest waits in pending_ for the next read,
  // and decoding whole lines only keeps a UTF-8 character split between two reads intact.
  for (qsizetype end = pending_.indexOf('\n'); end >= 0; end = pending_.indexOf('\n')) {
    const QString line = QString::fromUtf8(pending_.left(end));
    pending_.remove(0, end + 1);
    if (!line.trimmed().isEmpty()) {
      std::printf("%s\n", qPrintable(runPlatformCommand(platform_, line)));
      std::fflush(stdout);
    }
  }
}
