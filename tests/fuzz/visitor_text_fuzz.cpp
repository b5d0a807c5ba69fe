// Texts that visitors and operators type: e-mail addresses, domains and the custom server host. A
// host the check accepts must become usable addresses with that very host and port.
#include "fuzz_input.h"

#include "core/services/environment/environment_utils.h"
#include "ui/utilities/validators.h"

#include <QUrl>

namespace {
void checkCustomHost(const QString& typed) {
  const DataHostRegionWrapper region{DataHostRegion::custom, typed};
  // The custom region needs no setting of the installation.
  const EnvironmentUtils environment(EnvFile::parse(QString()));
  QString authority;
  try {
    authority = environment.webAuthorityForRegion(region);
  } catch (const EnvironmentError&) {
    return;
  }
  const QUrl api(environment.webApiAuthorityForRegion(region));
  const WebSocketEndpoint live = environment.webSocketEndpointForRegion(region);
  const QString host = authority.section(u':', 0, 0).toLower();
  const int port = authority.contains(u':') ? authority.section(u':', 1).toInt() : -1;
  if (!api.isValid() || api.host() != QStringLiteral("b.") + host || api.port() != port) {
    fuzz::fail("an accepted host gives a broken API address:", typed);
  }
  if (live.host != QStringLiteral("ws.") + host || live.port != (port == -1 ? 443 : port) || live.port < 1 ||
      live.port > 65535) {
    fuzz::fail("an accepted host gives a broken live-update endpoint:", typed);
  }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QString text = fuzz::textOf(data, size);
  const QString message = QStringLiteral("invalid");
  if (isValidEmail(text) != !validateEmail(text, message).has_value()) {
    fuzz::fail("the two e-mail checks disagree:", text);
  }
  (void)validateDomain(text, message);
  checkCustomHost(text);
  return 0;
}
