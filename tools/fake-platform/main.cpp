#include "answer_script.h"
#include "demo_platform.h"
#include "platform_console.h"
#include "support/fake_platform/fake_platform_server.h"
#include "support/tls/test_tls.h"

#include <QCommandLineParser>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstdio>
#include <memory>
#include <stdexcept>

namespace {

// One line of JSON per request on standard output, for the test that started the program.
void printRequest(const RecordedRequest& request) {
  QJsonObject headers;
  // Names are decoded as Latin-1 and values as UTF-8. A JSON object keeps one value per name, so a
  // later entry would replace an earlier one of the same name.
  for (auto it = request.headers.begin(); it != request.headers.end(); ++it) {
    headers.insert(QString::fromLatin1(it.key()), QString::fromUtf8(it.value()));
  }
  const QJsonObject line{{QStringLiteral("method"), QString::fromLatin1(request.method)},
                         {QStringLiteral("path"), request.path},
                         {QStringLiteral("query"), QString::fromLatin1(request.rawQuery)},
                         {QStringLiteral("headers"), headers},
                         {QStringLiteral("body"), QString::fromUtf8(request.body)}};
  // The compact form has no line breaks of its own and JSON escapes those inside strings, so a
  // request stays on one line even when its body has several.
  std::printf("request %s\n", QJsonDocument(line).toJson(QJsonDocument::Compact).constData());
  // Output to a pipe is buffered in blocks; without the flush a waiting test would not see the
  // line until the buffer filled.
  std::fflush(stdout);
}

// A count of the option's unit, never negative.
int countOf(const QString& option, const QString& text, const char* unit) {
  // toInt() clears ok for empty text, for trailing letters such as "12x" and for numbers beyond
  // the range of int. "-5" does parse, so the sign needs its own test.
  bool ok = false;
  const int count = text.toInt(&ok);
  if (!ok || count < 0) {
    // The exception is caught in main(), which prints it and returns 2. For "abc" it reads:
    // --pairing-delay takes a number of milliseconds, not abc.
    throw std::runtime_error("--" + option.toStdString() + " takes a number of " + unit + ", not " +
                             text.toStdString());
  }
  return count;
}

} // namespace

int main(int argc, char* argv[]) {
  // The platform renders its ticket PDF with fonts, which need a GUI application but never a screen.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
    // This has to happen before QGuiApplication is constructed, since that is when Qt picks its
    // platform plugin. A value the caller has set is left alone.
    qputenv("QT_QPA_PLATFORM", "offscreen");
  }
  QGuiApplication app(argc, argv);
  QCoreApplication::setApplicationName(QStringLiteral("fake-platform"));

  QCommandLineParser parser;
  parser.setApplicationDescription(QStringLiteral(
      "Serves the platform's API over HTTPS on 127.0.0.1 for the test host names, and prints the line\n"
      "\"listening <domain>:<port>\" once it does.\n\n"
      "With --in-memory, these commands on standard input act as the operator does on the admin pages; "
      "each is answered by a line \"done ...\" or \"error ...\":\n"
      "  attach <panel-id>               attach an organization, send \"display-panels.updated\"\n"
      "  update <panel-id> key=value ... change attributes as the server names them (a value that reads\n"
      "                                  as JSON is taken as such, else as text), send "
      "\"display-panels.updated\"\n"
      "  delete <panel-id>               delete the panel, send \"display-panels.deleted\"\n"
      "  updated <panel-id>              send \"display-panels.updated\" alone\n"
      "  deleted <panel-id>              send \"display-panels.deleted\" alone\n"
      "  panel                           print the registered panel's id\n"
      "With --demo, the same platform pairs each registered panel by itself and holds today's bookings.\n"
      "Before the \"listening\" line it prints one line per booking, \"booking <code> <e-mail>\", followed\n"
      "by \" <image file>\" with --qr-folder; later \"registered <panel-id>\" and \"paired <panel-id>\".\n"
      "With --demo --booking, the demo books instead: a panel that books on the cart road, two resources,\n"
      "a checkout form with hosts, questions and a document to sign; a submitted order becomes a booking.\n"
      "Scripted answers take precedence over the platform's."));
  parser.addHelpOption();
  const QCommandLineOption script(QStringLiteral("script"), QStringLiteral("Answers to serve (JSON)."),
                                  QStringLiteral("file"));
  // Not "--platform": the GUI application takes that option for itself.
  const QCommandLineOption platformOption(
      QStringLiteral("in-memory"),
      QStringLiteral("Serve a small in-memory platform whose panels register without organization; "
                     "operator commands on standard input change it (see above)."));
  const QCommandLineOption demoOption(
      QStringLiteral("demo"),
      QStringLiteral(
          "Serve the in-memory platform as a demo: a registered panel is paired after the pairing "
          "delay with a demo organization, resources, services and tiles; today's bookings check in."));
  // The default is text like any typed value and goes through countOf() as well.
  const QCommandLineOption delayOption(QStringLiteral("pairing-delay"),
                                       QStringLiteral("With --demo: how long after its registration a panel "
                                                      "is paired (default 3000)."),
                                       QStringLiteral("milliseconds"), QStringLiteral("3000"));
  const QCommandLineOption bookingOption(
      QStringLiteral("booking"),
      QStringLiteral("With --demo: the booking set-up instead of the check-in one (see above)."));
  const QCommandLineOption expiryOption(QStringLiteral("order-expiry"),
                                        QStringLiteral("With --demo --booking: how long a cart order lives "
                                                       "(default 600)."),
                                        QStringLiteral("seconds"), QStringLiteral("600"));
  const QCommandLineOption qrOption(QStringLiteral("qr-folder"),
                                    QStringLiteral("With --demo: write each booking's QR code there as PNG."),
                                    QStringLiteral("folder"));
  const QCommandLineOption tlsOption(
      QStringLiteral("tls-folder"),
      QStringLiteral("Serve the certificate server.pem with its key server.key from this folder (default: "
                     "the test certificates of the build)."),
      QStringLiteral("folder"));
  const QCommandLineOption domainOption(
      QStringLiteral("domain"),
      QStringLiteral("The authority's host name, which the certificate must name with its b., ws. and app. "
                     "names (default kiosk.test)."),
      QStringLiteral("name"), QStringLiteral("kiosk.test"));
  const QCommandLineOption keyOption(QStringLiteral("app-key"),
                                     QStringLiteral("The live-update application key clients must name "
                                                    "(default test-app-key)."),
                                     QStringLiteral("key"), FakePusherChannels::kDefaultAppKey.toString());
  parser.addOptions({script, platformOption, demoOption, delayOption, bookingOption, expiryOption, qrOption,
                     tlsOption, domainOption, keyOption});
  // Prints the help or an error about an unknown option and exits the process itself in those
  // cases, so nothing below runs then.
  parser.process(app);

  // The order of these four matters: they are destroyed in reverse, so the console and the demo go
  // before the platform they were built on, and the server goes last.
  std::unique_ptr<FakePlatformServer> server;
  std::unique_ptr<FakePlatform> platform;
  std::unique_ptr<DemoPlatform> demo;
  std::unique_ptr<PlatformConsole> console;
  try {
    server =
        parser.isSet(tlsOption)
            ? std::make_unique<FakePlatformServer>(TestTls::serverConfigurationIn(parser.value(tlsOption)))
            : std::make_unique<FakePlatformServer>();
    server->setDomain(parser.value(domainOption));
    server->liveUpdates().setAppKey(parser.value(keyOption));
    // --demo implies the in-memory platform, so the operator commands on standard input work with
    // either option.
    if (parser.isSet(platformOption) || parser.isSet(demoOption)) {
      platform = std::make_unique<FakePlatform>(*server);
      // Panels start without an organization, which leaves the pairing to the operator's "attach"
      // or to the demo.
      platform->registersWithOrganization = false;
      console = std::make_unique<PlatformConsole>(*platform);
    }
    if (parser.isSet(demoOption)) {
      // The members are filled by position: pairing delay, QR folder, booking flag, booking
      // options. Both counts are checked whenever --demo is given, so a malformed --order-expiry
      // is refused even without --booking; without --demo neither is looked at.
      const DemoPlatform::Options options{
          std::chrono::milliseconds(
              countOf(delayOption.names().first(), parser.value(delayOption), "milliseconds")),
          parser.value(qrOption), parser.isSet(bookingOption),
          BookingDemo::Options{std::chrono::seconds(
              countOf(expiryOption.names().first(), parser.value(expiryOption), "seconds"))}};
      demo = std::make_unique<DemoPlatform>(*platform, *server, options);
    }
    if (parser.isSet(script)) {
      // Loaded before start(), so that the first request already meets the scripted answers.
      loadAnswerScript(*server, parser.value(script));
    }
  } catch (const std::exception& error) {
    std::fprintf(stderr, "fake-platform: %s\n", error.what());
    return 2;
  }
  if (!server->start()) {
    std::fprintf(stderr, "fake-platform: cannot listen on 127.0.0.1\n");
    return 1;
  }
  // Connected before the "listening" line is printed, so a test that waits for that line before it
  // sends anything gets a line for each request the server reports.
  QObject::connect(server.get(), &FakePlatformServer::requestReceived, &printRequest);
  std::printf("listening %s\n", qPrintable(server->authority()));
  std::fflush(stdout);
  // Console input, like other socket notifiers, is only delivered while this event loop runs.
  return QGuiApplication::exec();
}
