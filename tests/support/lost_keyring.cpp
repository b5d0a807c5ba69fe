#include "support/lost_keyring.h"

#include <QDBusConnection>
#include <QDBusMessage>

bool loseTheKeyring() {
  const QDBusMessage deletion = QDBusMessage::createMethodCall(
      QStringLiteral("org.freedesktop.secrets"), QStringLiteral("/org/freedesktop/secrets/collection/login"),
      QStringLiteral("org.freedesktop.Secret.Collection"), QStringLiteral("Delete"));
  // The daemon deletes it at once and answers with no prompt to show.
  return QDBusConnection::sessionBus().call(deletion).type() == QDBusMessage::ReplyMessage;
}
