/*
 * Parses the arguments with Qt's command line parser and copies the two values into a plain
 * struct.
 */
#include "ui/shell/command_line_options.h"

#include <QCommandLineParser>

CommandLineOptions parseCommandLine(const QStringList& arguments) {
  QCommandLineParser parser;
  const QCommandLineOption region(QStringLiteral("region"), QStringLiteral("Data region host name."),
                                  QStringLiteral("host"));
  const QCommandLineOption kiosk(QStringLiteral("kiosk"),
                                 QStringLiteral("1 opens the kiosk window, anything else a normal window."),
                                 QStringLiteral("mode"), QStringLiteral("1"));
  parser.addOption(region);
  parser.addOption(kiosk);
  // parse reports a bad option by returning false, where process would end the program, so the
  // caller decides what happens.
  if (!parser.parse(arguments)) {
    throw CommandLineError(parser.errorText().toStdString());
  }

  CommandLineOptions options;
  if (parser.isSet(region)) {
    options.region = parser.value(region);
  }
  // Without --kiosk, value gives the default "1", hence true; "--kiosk true" gives false.
  options.kiosk = parser.value(kiosk) == QLatin1String("1");
  return options;
}
