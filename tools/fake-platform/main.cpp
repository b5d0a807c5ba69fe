#include "answer_script.h"
#include "support/fake_platform/fake_platform_server.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstdio>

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
  QCoreApplication app(argc, argv);
  QCoreApplication::setApplicationName(QStringLiteral("fake-platform"));

  QCommandLineParser parser;
  parser.setApplicationDescription(
      QStringLiteral("Serves the platform's API over HTTPS on 127.0.0.1 for the test host names."));
  parser.addHelpOption();
  const QCommandLineOption script(QStringLiteral("script"), QStringLiteral("Answers to serve (JSON)."),
                                  QStringLiteral("file"));
  parser.addOption(script);
  parser.process(app);

  FakePlatformServer server;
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
  return QCoreApplication::exec();
}
