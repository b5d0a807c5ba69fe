#pragma once

#include "support/fake_platform/fake_platform.h"

#include <QObject>
#include <QSocketNotifier>
#include <QString>

// What an operator does on the admin pages, typed one command a line:
//   attach <panel-id>                 attach the organization and tell the panel ("updated")
//   update <panel-id> key=value ...   change attributes as the server names them; a value that reads
//                                     as JSON (42, true, null, "two words") is taken as such
//   delete <panel-id>                 delete the panel and tell it ("deleted")
//   updated <panel-id> | deleted <panel-id>   send the event alone
//   panel                             print the registered panel's id
// Returns the reply line: "done ..." or "error ...".
QString runPlatformCommand(FakePlatform& platform, const QString& line);

// Reads the commands from standard input and prints each reply on standard output.
class PlatformConsole : public QObject {
  Q_OBJECT
public:
  explicit PlatformConsole(FakePlatform& platform, QObject* parent = nullptr);

private:
  void readLines();

  FakePlatform& platform_;
  QSocketNotifier notifier_;
  QByteArray pending_;
};
