#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// Each page of a PDF as "105 x 148 mm: <its text>": its size in whole millimetres and its text as a
// reader of the file finds it, so that a printed file can be compared with the one that was sent.
// Empty for a file that is not a whole PDF (yet: cups-pdf leaves its file empty for a moment).
QStringList pdfPageSummaries(const QString& path);
QStringList pdfPageSummaries(const QByteArray& pdf);
