#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

// Starts the real program from a folder of its own, with its settings beside it pointed at the
// platform's authority and its data kept in that folder; `desktop` is the session it shows on.
bool startInstalledKiosk(QProcess& kiosk, const QString& folder, QProcessEnvironment desktop,
                         const QString& authority, const QString& appKey, const QStringList& arguments);

// Ends the program as the system does at shutdown, and kills it when it does not end in time.
void stopInstalledKiosk(QProcess& kiosk);
