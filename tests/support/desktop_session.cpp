/*
 * Runs a desktop of its own for a test and drives it from outside. start() brings up the X server,
 * window manager, sound server and accessibility bus in that order, since the later ones need the
 * display number or runtime folder that environment() hands them. Input and window queries each
 * run a short tool through runTool(), while grab() reads pixels over a connection it keeps open.
 * stopAll() ends the X server last, because the others may still be its clients.
 */
#include "support/desktop_session.h"

#include "support/test_child.h"

#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QTest>

#include <xcb/xcb.h>

#include <cstdlib>

namespace {

// Bounds each wait on its own, so start() as a whole can take several times as long.
constexpr int kToolTimeoutMs = 15000;
// A screen that shows the same for this long has stopped changing: longer than any frame of the
// program's animations and spinners, shorter than the half a second a focused field's cursor stays on
// or off.
constexpr qint64 kStillMs = 400;
// About ten looks fit into the still period, less the time each grab takes.
constexpr int kLookAgainMs = 40;

} // namespace

DesktopSession::~DesktopSession() {
  // Also ends what a start() that failed halfway left running.
  stopAll();
}

bool DesktopSession::start(int width, int height) {
  // -displayfd makes the server pick a free display and write its number once it accepts clients.
  xServer_ = std::make_unique<QProcess>();
  // Standard output carries the display number, so error messages must stay out of it; they are
  // read separately if no number comes.
  xServer_->setProcessChannelMode(QProcess::SeparateChannels);
  endWithTheTest(*xServer_);
  xServer_->start(QStringLiteral("Xvfb"),
                  {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                   QStringLiteral("0"), QStringLiteral("%1x%2x24").arg(width).arg(height),
                   QStringLiteral("-nolisten"), QStringLiteral("tcp")});
  if (!xServer_->waitForStarted(kToolTimeoutMs)) {
    error_ = QStringLiteral("Xvfb does not start");
    return false;
  }
  QByteArray number;
  // The number may arrive in pieces. Only the newline shows it is complete: "1" followed by "2\n"
  // means display 12, not 1.
  while (!number.contains('\n') && xServer_->waitForReadyRead(kToolTimeoutMs)) {
    number += xServer_->readAllStandardOutput();
  }
  if (!number.contains('\n')) {
    error_ =
        QStringLiteral("Xvfb named no display: ") + QString::fromLocal8Bit(xServer_->readAllStandardError());
    return false;
  }
  // "12\n" becomes ":12". environment() is of use to child processes only from here on.
  display_ = QLatin1Char(':') + QString::fromLatin1(number.trimmed());

  windowManager_ = std::make_unique<QProcess>();
  windowManager_->setProcessEnvironment(environment());
  windowManager_->setProcessChannelMode(QProcess::MergedChannels);
  endWithTheTest(*windowManager_);
  windowManager_->start(QStringLiteral("openbox"), {});
  if (!windowManager_->waitForStarted(kToolTimeoutMs)) {
    error_ = QStringLiteral("openbox does not start");
    return false;
  }

  // A runtime folder is meant for its owner alone, so group and others get no access.
  if (!runtime_.isValid() ||
      !QFile::setPermissions(runtime_.path(),
                             QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner)) {
    error_ = QStringLiteral("no runtime folder for the sound server");
    return false;
  }
  // --daemonize returns once the server is up, with its socket in this session's runtime folder.
  soundServer_ =
      runTool(QStringLiteral("pulseaudio"),
              {QStringLiteral("--daemonize=yes"), QStringLiteral("--exit-idle-time=-1"), QStringLiteral("-n"),
               QStringLiteral("--load=module-null-sink sink_name=kiosk_null"),
               QStringLiteral("--load=module-native-protocol-unix")});
  // The daemon has detached and is no child of this object, so this flag is what tells stopAll()
  // to end it. On failure error_ already holds the tool's output and gets the prefix.
  if (!soundServer_) {
    error_ = QStringLiteral("PulseAudio does not start: ") + error_;
    return false;
  }

  // The accessibility bus, its socket in the runtime folder, started at once as a desktop starts it at
  // login, rather than on a first client's question: a program finds it there when it starts.
  accessibilityBus_ = std::make_unique<QProcess>();
  accessibilityBus_->setProcessEnvironment(environment());
  accessibilityBus_->setProcessChannelMode(QProcess::MergedChannels);
  endWithTheTest(*accessibilityBus_);
  accessibilityBus_->start(QStringLiteral("/usr/libexec/at-spi-bus-launcher"),
                           {QStringLiteral("--launch-immediately")});
  if (!accessibilityBus_->waitForStarted(kToolTimeoutMs)) {
    error_ = QStringLiteral("the accessibility bus does not start");
    return false;
  }
  return true;
}

QProcessEnvironment DesktopSession::environment() const {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("DISPLAY"), display_);
  environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime_.path());
  environment.insert(QStringLiteral("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"), QStringLiteral("1"));
  // A platform chosen for the test itself, such as offscreen, would keep a Qt program from showing
  // on this display.
  environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
  // An inherited server address would take precedence over the socket in the runtime folder.
  environment.remove(QStringLiteral("PULSE_SERVER"));
  return environment;
}

bool DesktopSession::typeLine(const QString& text) {
  // Return is pressed only if the text was typed without an error.
  return type(text) && runTool(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("Return")});
}

bool DesktopSession::type(const QString& text) {
  // The "--" ends the options, so a text such as "-5" is typed and not read as one.
  return runTool(QStringLiteral("xdotool"), {QStringLiteral("type"), QStringLiteral("--delay"),
                                             QStringLiteral("20"), QStringLiteral("--"), text});
}

QImage DesktopSession::grab() {
  // The connection is stored only once it works, so after a failure the next grab tries again. XCB
  // returns an object even for a failed connection, and it has to be released too.
  if (!screenConnection_) {
    xcb_connection_t* connection = xcb_connect(display_.toLatin1().constData(), nullptr);
    if (xcb_connection_has_error(connection)) {
      xcb_disconnect(connection);
      error_ = QStringLiteral("the screen cannot be read");
      return {};
    }
    screenConnection_ = connection;
  }
  const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(screenConnection_)).data;
  const int width = screen->width_in_pixels;
  const int height = screen->height_in_pixels;
  xcb_get_image_reply_t* reply =
      xcb_get_image_reply(screenConnection_,
                          xcb_get_image(screenConnection_, XCB_IMAGE_FORMAT_Z_PIXMAP, screen->root, 0, 0,
                                        static_cast<uint16_t>(width), static_cast<uint16_t>(height), ~0u),
                          nullptr);
  if (!reply) {
    error_ = QStringLiteral("the screen cannot be read");
    return {};
  }
  QImage image;
  // A 24-bit screen comes as 32 bits a pixel, blue first, its top byte unused: Qt's RGB32 once that
  // byte is set.
  if (reply->depth == 24 && xcb_get_image_data_length(reply) == width * height * 4) {
    // The image is laid over the reply's memory, which is freed below, so it needs a copy of its
    // own. Any other pixel layout leaves the image null, which callers treat as a failed grab.
    image = QImage(xcb_get_image_data(reply), width, height, width * 4, QImage::Format_RGB32).copy();
    for (int y = 0; y < height; ++y) {
      auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
      for (int x = 0; x < width; ++x) {
        // Makes the pixel opaque: 0x00336699 becomes 0xff336699.
        line[x] |= 0xff000000u;
      }
    }
  }
  // XCB allocates replies with malloc and leaves freeing them to the caller.
  std::free(reply);
  return image;
}

// One timer bounds the whole wait, the other restarts at each change. If the last change is seen
// at 100 ms, the picture is returned at the first look from 500 ms on, provided the timeout allows
// it. A screen that never settles gives a null image, and so does a grab that fails on the way,
// since a null image differs from the last one and ends the loop.
QImage DesktopSession::stillScreen(std::chrono::milliseconds timeout) {
  QElapsedTimer waited;
  waited.start();
  QImage shown = grab();
  QElapsedTimer unchanged;
  unchanged.start();
  while (!shown.isNull() && waited.elapsed() < timeout.count()) {
    QTest::qWait(kLookAgainMs);
    const QImage now = grab();
    if (now != shown) {
      shown = now;
      unchanged.restart();
    } else if (unchanged.elapsed() >= kStillMs) {
      return shown;
    }
  }
  return {};
}

bool DesktopSession::screenshot(const QString& file) {
  const QImage screen = grab();
  return !screen.isNull() && screen.save(file);
}

bool DesktopSession::click(const QPoint& at, int button) {
  // Moving and clicking in one command puts the pointer in place before the button goes down.
  return runTool(QStringLiteral("xdotool"),
                 {QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y()),
                  QStringLiteral("click"), QString::number(button)});
}

bool DesktopSession::pressAndHold(const QPoint& at, std::chrono::milliseconds hold) {
  // xdotool sleeps in seconds, so 1500 ms becomes 1.5. The hold counts towards the tool's 15
  // seconds, so it has to stay below them.
  return runTool(QStringLiteral("xdotool"),
                 {QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y()),
                  QStringLiteral("mousedown"), QStringLiteral("1"), QStringLiteral("sleep"),
                  QString::number(hold.count() / 1000.0), QStringLiteral("mouseup"), QStringLiteral("1")});
}

bool DesktopSession::drag(const QList<QPoint>& stroke) {
  // The stroke needs a first point to press at; a single point makes a press and release on the
  // spot.
  if (stroke.isEmpty()) {
    return false;
  }
  QStringList commands{QStringLiteral("mousemove"), QString::number(stroke.first().x()),
                       QString::number(stroke.first().y()), QStringLiteral("mousedown"), QStringLiteral("1")};
  // Pauses of 50 ms let the program see separate moves instead of one jump. Three points take two
  // pauses, 0.1 seconds; around 300 points would use up the tool's time limit.
  for (const QPoint& point : stroke.mid(1)) {
    commands << QStringLiteral("sleep") << QStringLiteral("0.05") << QStringLiteral("mousemove")
             << QString::number(point.x()) << QString::number(point.y());
  }
  commands << QStringLiteral("mouseup") << QStringLiteral("1");
  return runTool(QStringLiteral("xdotool"), commands);
}

bool DesktopSession::key(const QString& combination) {
  // Modifiers held down at the moment are lifted for the stroke, so they do not mix into the
  // combination.
  return runTool(QStringLiteral("xdotool"),
                 {QStringLiteral("key"), QStringLiteral("--clearmodifiers"), combination});
}

QStringList DesktopSession::clientWindows() {
  QByteArray output;
  if (!runTool(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_CLIENT_LIST")},
               &output)) {
    return {};
  }
  // The window manager lists its windows on the root window. A line ending in "0x1400003,
  // 0x1600007" gives two ids. An empty list can mean no windows or a failed query.
  static const QRegularExpression id(QStringLiteral("0x[0-9a-f]+"));
  QStringList ids;
  for (const QRegularExpressionMatch& match : id.globalMatch(QString::fromLatin1(output))) {
    ids.append(match.captured());
  }
  return ids;
}

bool DesktopSession::runTool(const QString& program, const QStringList& arguments, QByteArray* output) {
  QProcess tool;
  tool.setProcessEnvironment(environment());
  // Tools complain on either stream; merged, the complaint ends up in error_ whichever one was
  // used.
  tool.setProcessChannelMode(QProcess::MergedChannels);
  tool.start(program, arguments);
  // Covers a tool that cannot start, runs too long, crashes or reports failure. Killing matters
  // for the one still running and does nothing to one that has ended.
  if (!tool.waitForFinished(kToolTimeoutMs) || tool.exitStatus() != QProcess::NormalExit ||
      tool.exitCode() != 0) {
    error_ = program + QStringLiteral(": ") + QString::fromLocal8Bit(tool.readAll());
    tool.kill();
    tool.waitForFinished();
    return false;
  }
  if (output) {
    *output = tool.readAll();
  }
  return true;
}

// Can run more than once: each part is marked as gone after it is ended, so a second call finds
// nothing to do.
void DesktopSession::stopAll() {
  if (screenConnection_) {
    xcb_disconnect(screenConnection_);
    screenConnection_ = nullptr;
  }
  if (soundServer_) {
    // Goes through runTool() because the daemon is found by the runtime folder in the environment,
    // not by a process held here.
    runTool(QStringLiteral("pulseaudio"), {QStringLiteral("--kill")});
    soundServer_ = false;
  }
  for (std::unique_ptr<QProcess>* process : {&accessibilityBus_, &windowManager_, &xServer_}) {
    if (*process && (*process)->state() != QProcess::NotRunning) {
      (*process)->terminate();
      // A process gets five seconds to end by itself before it is killed. Waiting again after the
      // kill means it is gone before its QProcess is destroyed.
      if (!(*process)->waitForFinished(5000)) {
        (*process)->kill();
        (*process)->waitForFinished();
      }
    }
    process->reset();
  }
}
