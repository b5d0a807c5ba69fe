#include "core/services/scan/hid_input_service.h"

#include <QCoreApplication>
#include <QInputDevice>
#include <QKeyEvent>

#include <utility>

namespace {
bool isDeadKey(int key) {
  return key >= Qt::Key_Dead_Grave && key <= Qt::Key_Dead_Longsolidusoverlay;
}

// Control characters (Tab, Return, Escape, Ctrl combinations) are not part of a code.
QString printablePart(const QString& text) {
  QString printable;
  for (const char32_t character : text.toUcs4()) {
    if (QChar::isPrint(character)) {
      printable += QString::fromUcs4(&character, 1);
    }
  }
  return printable;
}
} // namespace

HidInputService::HidInputService(QCoreApplication& application, QObject* parent)
    : BarcodeScannerService(parent), application_(application) {}

HidInputService::~HidInputService() {
  dispose();
}

void HidInputService::init() {
  if (!listening_) {
    application_.installEventFilter(this);
    listening_ = true;
  }
}

void HidInputService::dispose() {
  if (listening_) {
    application_.removeEventFilter(this);
    listening_ = false;
  }
}

bool HidInputService::endsCode(const QKeyEvent& key) const {
  // The main Return key; the keypad's Enter is another key and ends nothing.
  return key.key() == Qt::Key_Return && !key.modifiers().testFlag(Qt::KeypadModifier);
}

bool HidInputService::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::ShortcutOverride) {
    // A shortcut on Return would take the press before any window sees it; while a code is being
    // ended, the press goes on as a key press instead.
    const auto& key = static_cast<const QKeyEvent&>(*event);
    if (endsCode(key) && !typed_.trimmed().isEmpty()) {
      event->accept();
      return true;
    }
    return false;
  }
  // Releases carry no characters. A press reaches its window first and is then passed on to the
  // widgets, each time through this filter: it is read once, at the window.
  if (event->type() != QEvent::KeyPress || !watched->isWindowType() || !event->spontaneous()) {
    return false;
  }
  const auto& key = static_cast<const QKeyEvent&>(*event);
  if (key.deviceType() == QInputDevice::DeviceType::Keyboard) {
    handleKeyPress(key);
  }
  return false;
}

void HidInputService::handleKeyPress(const QKeyEvent& key) {
  if (endsCode(key)) {
    const QString code = std::exchange(typed_, QString());
    if (!code.trimmed().isEmpty()) {
      // Listeners hear the code on the next turn, after the focused control has had the Return.
      QMetaObject::invokeMethod(
          this, [this, code] { Q_EMIT scannedCode(code); }, Qt::QueuedConnection);
    }
    return;
  }
  if (!isDeadKey(key.key())) {
    typed_ += printablePart(key.text());
  }
}
