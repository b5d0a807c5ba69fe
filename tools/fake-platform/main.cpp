#include "answer_script.h"
#include "platform_console.h"
#include "support/fake_platform/fake_platform_server.h"

#include <QCommandLineParser>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstdio>
#include <memory>

namespace {

// One line of JSON per request on standard output, for the test that started the program.
void printRequest(const RecordedRequest& request) {
  QJsonObject headers;
  for (auto it = request.headers.begin(); it != request.headers.end(); ++it) {
    headers.insert(QString::fromLatin1(it.key()), QString::fromUtf8(it.value()));
  }
  const QJsonObject line{{QStringLiteral("method"), QString::fromLatin1(request.method)},
                         {QStringLiteral("path"), request.path},
                         {QStringLiteral("query"), QString::fromLatin1(request.rawQuery)},
                         {QStringLiteral("headers"), headers},
                         {QStringLiteral("body"), QString::fromUtf8(request.body)}};
  std::printf("request %s\n", QJsonDocument(line).toJson(QJsonDocument::Compact).constData());
  std::fflush(stdout);
}

} // namespace

int main(int argc, char* argv[]) {
  // The platform renders its ticket PDF with fonts, which need a GUI application but never a screen.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
  }
  QGuiApplication app(argc, argv);
  QCoreApplication::setApplicationName(QStringLiteral("fake-platform"));

  QCommandLineParser parser;
  parser.setApplicationDescription(QStringLiteral(
      "Serves the platform's API over HTTPS on 127.0.0.1 for the test host names.\n\n"
      "With --in-memory, these commands on standard input act as the operator does on the admin pages; "
      "each is answered by a line \"done ...\" or \"error ...\":\n"
      "  attach <panel-id>               attach an organization, send \"display-panels.updated\"\n"
      "  update <panel-id> key=value ... change attributes as the server names them (a value that reads\n"
      "                                  as JSON is taken as such, else as text), send \"display-panels.updated\"\n"
      "  delete <panel-id>               delete the panel, send \"display-panels.deleted\"\n"
      "  updated <panel-id>              send \"display-panels.updated\" alone\n"
      "  deleted <panel-id>              send \"display-panels.deleted\" alone\n"
      "  panel                           print the registered panel's id\n"
      "Scripted answers take precedence over the platform's."));
  parser.addHelpOption();
  const QCommandLineOption script(QStringLiteral("script"), QStringLiteral("Answers to serve (JSON)."),
                                  QStringLiteral("file"));
  parser.addOption(script);
  // Not "--platform": the GUI application takes that option for itself.
  const QCommandLineOption platformOption(
      QStringLiteral("in-memory"),
      QStringLiteral("Serve a small in-memory platform whose panels register without organization; "
                     "operator commands on standard input change it (see above)."));
  parser.addOption(platformOption);
  parser.process(app);

  FakePlatformServer server;
  std::unique_ptr<FakePlatform> platform;
  std::unique_ptr<PlatformConsole> console;
  if (parser.isSet(platformOption)) {
    platform = std::make_unique<FakePlatform>(server);
    platform->registersWithOrganization = false;
    console = std::make_unique<PlatformConsole>(*platform);
  }
  try {
    if (parser.isSet(script)) {
      loadAnswerScript(server, parser.value(script));
    }
  } catch (const std::exception& error) {
    std::fprintf(stderr, "fake-platform: %s\n", error.what());
    return 2;
  }
  if (!server.start()) {
    std::fprintf(stderr, "fake-platform: cannot listen on 127.0.0.1\n");
    return 1;
  }
  QObject::connect(&server, &FakePlatformServer::requestReceived, &printRequest);
  std::printf("listening %s\n", qPrintable(server.authority()));
  std::fflush(stdout);
  return QGuiApplication::exec();
}
