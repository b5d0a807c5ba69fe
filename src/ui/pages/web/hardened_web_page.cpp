/*
 * Runs a web engine page that turns down the extras web content may ask for. harden switches
 * engine features off and answers requests for permissions, full screen, protocol handlers, file
 * access and downloads with a refusal. The overrides do likewise for navigations, new windows,
 * script dialogs and file choosers. Each of these refusals is announced through the refused signal
 * with its kind and an address, so a listener can tell what was stopped and where.
 */
#include "ui/pages/web/hardened_web_page.h"

#include <QWebEngineDownloadRequest>
#include <QWebEngineFileSystemAccessRequest>
#include <QWebEngineFullScreenRequest>
#include <QWebEngineProfile>
#include <QWebEngineRegisterProtocolHandlerRequest>
#include <QWebEngineSettings>

// QUrl keeps schemes in lower case, so a plain comparison is enough. Plain http, about and data
// addresses fail on the scheme, and an https address without a host fails on the last test.
bool isSecureWebAddress(const QUrl& url) {
  return url.isValid() && url.scheme() == QLatin1String("https") && !url.host().isEmpty();
}

HardenedWebPage::HardenedWebPage(QWebEngineProfile* profile, QObject* parent)
    : QWebEnginePage(profile, parent) {
  harden();
}

// Meant to run once per page: a second call would connect the lambdas again and announce every
// refusal twice. The attributes go to the page's own settings, not to those of the profile.
void HardenedWebPage::harden() {
  QWebEngineSettings* web = settings();
  web->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
  web->setAttribute(QWebEngineSettings::JavascriptCanAccessClipboard, false);
  web->setAttribute(QWebEngineSettings::JavascriptCanPaste, false);
  web->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
  web->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
  web->setAttribute(QWebEngineSettings::AllowRunningInsecureContent, false);
  web->setAttribute(QWebEngineSettings::AllowGeolocationOnInsecureOrigins, false);
  web->setAttribute(QWebEngineSettings::PluginsEnabled, false);
  web->setAttribute(QWebEngineSettings::PdfViewerEnabled, false);
  web->setAttribute(QWebEngineSettings::FullScreenSupportEnabled, false);
  web->setAttribute(QWebEngineSettings::ScreenCaptureEnabled, false);
  web->setAttribute(QWebEngineSettings::NavigateOnDropEnabled, false);
  web->setAttribute(QWebEngineSettings::AllowWindowActivationFromJavaScript, false);

  connect(this, &QWebEnginePage::featurePermissionRequested, this,
          [this](const QUrl& origin, Feature feature) {
            // The request needs an explicit answer, or the script that asked would be left
            // waiting.
            setFeaturePermission(origin, feature, PermissionDeniedByUser);
            Q_EMIT refused(WebRefusal::permission, origin);
          });
  connect(this, &QWebEnginePage::fullScreenRequested, this, [this](QWebEngineFullScreenRequest request) {
    request.reject();
    Q_EMIT refused(WebRefusal::fullScreen, request.origin());
  });
  connect(this, &QWebEnginePage::registerProtocolHandlerRequested, this,
          [this](QWebEngineRegisterProtocolHandlerRequest request) {
            request.reject();
            Q_EMIT refused(WebRefusal::protocolHandler, request.origin());
          });
  connect(this, &QWebEnginePage::fileSystemAccessRequested, this,
          [this](QWebEngineFileSystemAccessRequest request) {
            request.reject();
            Q_EMIT refused(WebRefusal::fileSystem, request.origin());
          });
  // The profile belongs to this page alone, so its downloads are this page's.
  connect(profile(), &QWebEngineProfile::downloadRequested, this,
          [this](QWebEngineDownloadRequest* download) {
            download->cancel();
            Q_EMIT refused(WebRefusal::download, download->url());
          });
}

// Both conditions must hold, so even an https address is refused while navigationsOpen_ is false.
// The ignored last argument tells the main frame from embedded ones, which puts both under the
// same rule.
bool HardenedWebPage::acceptNavigationRequest(const QUrl& url, NavigationType, bool) {
  if (navigationsOpen_ && isSecureWebAddress(url)) {
    return true;
  }
  Q_EMIT refused(WebRefusal::navigation, url);
  return false;
}

QWebEnginePage* HardenedWebPage::createWindow(WebWindowType) {
  // The engine does not pass the wanted address here, so the signal carries that of the page which
  // asked.
  Q_EMIT refused(WebRefusal::newWindow, url());
  return nullptr;
}

// Leaving out the base implementation is what keeps the message box from opening; the script
// simply runs on.
void HardenedWebPage::javaScriptAlert(const QUrl& origin, const QString&) {
  Q_EMIT refused(WebRefusal::dialog, origin);
}

bool HardenedWebPage::javaScriptConfirm(const QUrl& origin, const QString&) {
  Q_EMIT refused(WebRefusal::dialog, origin);
  // The script sees the same answer as when a user presses Cancel.
  return false;
}

bool HardenedWebPage::javaScriptPrompt(const QUrl& origin, const QString&, const QString&, QString*) {
  Q_EMIT refused(WebRefusal::dialog, origin);
  // The result string is left untouched, as false already tells the script that nothing was
  // entered.
  return false;
}

QStringList HardenedWebPage::chooseFiles(FileSelectionMode, const QStringList&, const QStringList&) {
  Q_EMIT refused(WebRefusal::fileChooser, url());
  // An empty list counts as a cancelled selection, so the page receives no file.
  return {};
}
