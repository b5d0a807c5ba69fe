#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

// The booking demo of tools/fake-platform over TLS for the test host names, with its further
// options; the authority it listens on, or empty when it does not.
QString startBookingDemo(QProcess& platform, const QStringList& options);
