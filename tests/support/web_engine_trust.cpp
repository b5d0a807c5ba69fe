/*
 * Writes the module list of the NSS database in the home folder, naming NSS's internal module and
 * the p11-kit module. NSS reads this list when it opens the database, so the call belongs before
 * the engine does that.
 */
#include "support/web_engine_trust.h"

#include <QDir>
#include <QFile>

bool trustTheSystemStoreInTheWebEngine() {
  const QString folder = QDir::home().filePath(QStringLiteral(".pki/nssdb"));
  QFile modules(QDir(folder).filePath(QStringLiteral("pkcs11.txt")));
  // mkpath() also succeeds when the folder exists already. Opening for writing empties an existing
  // list, so modules registered there before are dropped.
  if (!QDir().mkpath(folder) || !modules.open(QIODevice::WriteOnly)) {
    return false;
  }
  // NSS's own module, as a new database lists it, and p11-kit's view of the system store.
  modules.write("library=\nname=NSS Internal PKCS #11 Module\n"
                "parameters=configdir='sql:" +
                folder.toUtf8() +
                "' certPrefix='' keyPrefix='' secmod='secmod.db' flags=\n"
                "NSS=Flags=internal,critical trustOrder=75 cipherOrder=100 "
                "slotParams=(1={slotFlags=[RSA,DSA,DH,RC2,RC4,DES,"
                "RANDOM,SHA1,MD5,MD2,SSL,TLS,AES,Camellia,SEED,SHA256,SHA512] askpw=any timeout=30})\n\n"
                "library=/usr/lib/x86_64-linux-gnu/pkcs11/p11-kit-trust.so\nname=p11-kit-trust\n");
  return true;
}
