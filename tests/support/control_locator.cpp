/*
 * Finds controls of a running program, or waits for them to go, by starting a Python script for
 * each question. find() and gone() differ in the flag they hand to ask(), which starts the script,
 * waits for it and takes exit code 0 as yes. find() then reads three rectangles from the JSON the
 * script printed. A failure leaves its reason in error_, which a later success does not clear.
 */
#include "support/control_locator.h"

#include "support/desktop_session.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

const QString kFindControl = QStringLiteral(KIOSK_TEST_SOURCE_DIR "/support/find_control.py");
// Beyond the question's own bound: the interpreter's start and its last look.
constexpr std::chrono::seconds kStartAndLastLook{10};

// The order is x, y, width, height: [10, 20, 300, 40] covers the columns 10 to 309. A missing box
// becomes an empty rectangle at 0, 0.
QRect rectOf(const QJsonValue& value) {
  const QJsonArray box = value.toArray();
  return {box.at(0).toInt(), box.at(1).toInt(), box.at(2).toInt(), box.at(3).toInt()};
}

} // namespace

std::optional<ControlPlace> ControlLocator::find(const Control& control, bool inView,
                                                 std::chrono::milliseconds timeout) {
  QByteArray answer;
  if (!ask(control, inView ? u"--in-view"_s : QString(), timeout, &answer)) {
    return std::nullopt;
  }
  const QJsonObject place = QJsonDocument::fromJson(answer).object();
  return ControlPlace{rectOf(place.value("extents"_L1)), rectOf(place.value("view"_L1)),
                      rectOf(place.value("shown"_L1))};
}

bool ControlLocator::gone(const Control& control, std::chrono::milliseconds timeout) {
  return ask(control, u"--gone"_s, timeout, nullptr);
}

bool ControlLocator::ask(const Control& control, const QString& awaited, std::chrono::milliseconds timeout,
                         QByteArray* answer) {
  // The script takes its timeout in seconds, so 1500 ms is passed as 1.5.
  QStringList arguments{u"--pid"_s,     QString::number(program_.processId()),
                        u"--name"_s,    control.name,
                        u"--role"_s,    control.role,
                        u"--index"_s,   QString::number(control.index),
                        u"--timeout"_s, QString::number(static_cast<double>(timeout.count()) / 1000.0)};
  // Without a flag the script is asked only for the control itself; an empty argument must not
  // reach it.
  if (!awaited.isEmpty()) {
    arguments.append(awaited);
  }
  QProcess question;
  // The script needs the session's display and runtime folder to reach the same accessibility bus
  // as the program.
  question.setProcessEnvironment(desktop_.environment());
  question.start(kFindControl, arguments);
  // The event loop runs meanwhile, so the program's own output is read while it is asked.
  const bool ended =
      QTest::qWaitFor([&question] { return question.state() == QProcess::NotRunning; },
                      static_cast<int>(std::chrono::milliseconds(timeout + kStartAndLastLook).count()));
  // A question of 5 seconds gets 15 in all. A script still running then is killed and waited for,
  // so that no running process is left to the QProcess destructor.
  if (!ended) {
    question.kill();
    question.waitForFinished();
  }
  if (!ended || question.exitStatus() != QProcess::NormalExit || question.exitCode() != 0) {
    const QString what = u"'%1' (role '%2', #%3)"_s.arg(control.name, control.role).arg(control.index);
    error_ =
        (awaited == "--gone"_L1 ? what + u" still shows; "_s : u"no "_s + what + u"; "_s) +
        (question.error() == QProcess::FailedToStart ? question.errorString()
                                                     : QString::fromUtf8(question.readAllStandardError()));
    return false;
  }
  if (answer) {
    *answer = question.readAllStandardOutput();
  }
  return true;
}
