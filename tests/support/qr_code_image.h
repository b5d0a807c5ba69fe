#pragma once

#include <QImage>
#include <QString>

// A QR code of the text, dark modules on a white square with a quiet zone of four modules.
QImage qrCodeImage(const QString& text, int moduleSize = 6);
