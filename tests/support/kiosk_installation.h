#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

// Installs the real program below `folder` as `cmake --install` does on a kiosk machine, fills in its
// settings with the platform's authority and starts it there, its data kept in that folder; `desktop`
// is the session it shows on.
bool startInstalledKiosk(QProcess& kiosk, const QString& folder, QProcessEnvironment desktop,
                         const QString& authority, const QString& appKey, const QStringList& arguments);

// Ends the program as the system does at shutdown, and kills it when it does not end in time.
void stopInstalledKiosk(QProcess& kiosk);
