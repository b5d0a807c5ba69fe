#include "ui/web_view/hardened_web_page.h"

#include <QWebEngineDownloadRequest>
#include <QWebEngineFileSystemAccessRequest>
#include <QWebEngineFullScreenRequest>
#include <QWebEngineProfile>
#include <QWebEngineRegisterProtocolHandlerRequest>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>

namespace {

// A script that runs in every frame as its document is made, before any of the page's own.
QWebEngineScript atDocumentCreation(const QString& name, QWebEngineScript::ScriptWorldId world,
                                    const QString& source) {
  QWebEngineScript script;
  script.setName(name);
  script.setInjectionPoint(QWebEngineScript::DocumentCreation);
  script.setWorldId(world);
  script.setRunsOnSubFrames(true);
  script.setSourceCode(source);
  return script;
}

// A link to a script address runs that script in the document without any navigation to refuse, and a
// text it ends with replaces the document. Such links are cancelled before the click reaches them,
// with the address read as the browser reads it (tabs and line breaks dropped, leading controls and
// spaces too).
QWebEngineScript scriptLinkGuard() {
  return atDocumentCreation(
      QStringLiteral("kiosk-script-link-guard"), QWebEngineScript::ApplicationWorld,
      QStringLiteral(
          "document.addEventListener('click', function (event) {"
          "  var link = event.target && event.target.closest"
          "      ? event.target.closest('a[href], area[href]') : null;"
          "  var address = link"
          "      ? link.getAttribute('href').replace(/[\\t\\n\\r]/g, '').replace(/^[\\u0000-\\u0020]+/, '')"
          "      : '';"
          "  if (/^javascript:/i.test(address)) { event.preventDefault(); event.stopImmediatePropagation(); }"
          "}, true);"));
}

// The engine refuses the window itself, but the page's call still returns a window object it could
// hold and script. Every frame's own open gives nothing instead, fixed in place so that the page can
// neither put it back nor delete it; the document's open with a window's arguments gives nothing too.
// The engine runs this in every document it loads, but not in the empty document of a frame that the
// page makes, which keeps the page's origin: this frame fixes each of those before the page can reach
// it, through the frame element or by the frame's index or name, whether a script inserts the frame,
// the parser does, or a write does (opening the document again drops the window's listeners). What
// can no longer be redefined was fixed already: a frame by its own copy or by this one, and a window
// that keeps its first empty document's object for the page it loads by the parent's copy, so there
// this copy only watches its document.
QWebEngineScript noWindowOpening() {
  return atDocumentCreation(
      QStringLiteral("kiosk-no-window-opening"), QWebEngineScript::MainWorld,
      QStringLiteral(
          "(function () {"
          "  var define = Object.defineProperty, describe = Object.getOwnPropertyDescriptor;"
          "  var nothing = function open() { return null; };"
          "  function held(target, name) { var now = describe(target, name); return now && "
          "!now.configurable; }"
          "  function hold(target, name, fixed) { if (!held(target, name)) { define(target, name, fixed); } }"
          "  function fix(frame) {"
          "    try {"
          "      if (frame !== window && held(frame, 'open')) { return; }"
          "    } catch (otherOrigin) { return; }"
          "    hold(frame, 'open', { value: nothing, writable: false, enumerable: true, configurable: false "
          "});"
          "    ['HTMLIFrameElement', 'HTMLFrameElement', 'HTMLObjectElement'].forEach(function (element) {"
          "      ['contentWindow', 'contentDocument'].forEach(function (property) {"
          "        var read = describe(frame[element].prototype, property).get;"
          "        hold(frame[element].prototype, property, { enumerable: true, configurable: false,"
          "          get: function () {"
          "            var inside = read.call(this);"
          "            try { fix(inside && inside.defaultView !== undefined ? inside.defaultView : inside); }"
          "            catch (e) {}"
          "            return inside; } });"
          "      });"
          "    });"
          "    function sweep() { for (var index = 0; index < frame.length; ++index) { fix(frame[index]); } }"
          "    function listen() { frame.addEventListener('DOMNodeInserted', sweep, true); }"
          "    listen();"
          "    new frame.MutationObserver(sweep).observe(frame.document, { childList: true, subtree: true });"
          "    ['open', 'write', 'writeln'].forEach(function (name) {"
          "      var original = frame.Document.prototype[name];"
          "      hold(frame.Document.prototype, name, {"
          "        writable: false, enumerable: true, configurable: false, value: function () {"
          "          if (name === 'open' && arguments.length > 2) { return null; }"
          "          var result = original.apply(this, arguments);"
          "          listen(); sweep();"
          "          return result; } });"
          "    });"
          "  }"
          "  fix(window);"
          "})();"));
}

} // namespace

bool isSecureWebAddress(const QUrl& url) {
  return url.isValid() && url.scheme() == QLatin1String("https") && !url.host().isEmpty();
}

HardenedWebPage::HardenedWebPage(QWebEngineProfile* profile, QObject* parent)
    : QWebEnginePage(profile, parent) {
  harden();
}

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
  scripts().insert(scriptLinkGuard());
  scripts().insert(noWindowOpening());

  connect(this, &QWebEnginePage::featurePermissionRequested, this,
          [this](const QUrl& origin, Feature feature) {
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

bool HardenedWebPage::acceptNavigationRequest(const QUrl& url, NavigationType, bool) {
  if (navigationsOpen_ && isSecureWebAddress(url)) {
    return true;
  }
  Q_EMIT refused(WebRefusal::navigation, url);
  return false;
}

QWebEnginePage* HardenedWebPage::createWindow(WebWindowType) {
  Q_EMIT refused(WebRefusal::newWindow, url());
  return nullptr;
}

void HardenedWebPage::javaScriptAlert(const QUrl& origin, const QString&) {
  Q_EMIT refused(WebRefusal::dialog, origin);
}

bool HardenedWebPage::javaScriptConfirm(const QUrl& origin, const QString&) {
  Q_EMIT refused(WebRefusal::dialog, origin);
  return false;
}

bool HardenedWebPage::javaScriptPrompt(const QUrl& origin, const QString&, const QString&, QString*) {
  Q_EMIT refused(WebRefusal::dialog, origin);
  return false;
}

QStringList HardenedWebPage::chooseFiles(FileSelectionMode, const QStringList&, const QStringList&) {
  Q_EMIT refused(WebRefusal::fileChooser, url());
  return {};
}
