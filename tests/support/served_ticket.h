#pragma once

#include <QByteArray>
#include <QString>

// The ticket as the demo platform at `authority` serves it for download; empty when it did not come.
QByteArray servedTicket(const QString& authority);
