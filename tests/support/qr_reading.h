#pragma once

#include <QString>

class QWidget;

// What a camera would read off the widget as it is drawn: the text of the QR code in it, "" when
// none reads.
QString decodedQrText(QWidget& widget);
