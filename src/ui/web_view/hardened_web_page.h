#pragma once

#include <QUrl>
#include <QWebEnginePage>

class QWebEngineProfile;

// What a page inside the kiosk asked for and did not get.
enum class WebRefusal {
  navigation,
  newWindow,
  dialog,
  fileChooser,
  download,
  permission,
  fullScreen,
  protocolHandler,
  fileSystem
};

// A web page that keeps the visitor on the document it was opened with: only https is loaded, and
// only until navigations are closed; new windows, JavaScript dialogs, file choosers, downloads,
// permission, full-screen, protocol-handler and file-system requests are all refused. Unknown schemes
// never reach a program of the system, since every navigation but https is refused first.
class HardenedWebPage : public QWebEnginePage {
  Q_OBJECT
public:
  HardenedWebPage(QWebEngineProfile* profile, QObject* parent = nullptr);

  // Once closed, every further navigation, a link or a script, is refused.
  void closeNavigations() { navigationsOpen_ = false; }

Q_SIGNALS:
  void refused(WebRefusal what, const QUrl& url);

protected:
  bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override;
  QWebEnginePage* createWindow(WebWindowType type) override;
  void javaScriptAlert(const QUrl& origin, const QString& message) override;
  bool javaScriptConfirm(const QUrl& origin, const QString& message) override;
  bool javaScriptPrompt(const QUrl& origin, const QString& message, const QString& defaultValue,
                        QString* result) override;
  QStringList chooseFiles(FileSelectionMode mode, const QStringList& oldFiles,
                          const QStringList& acceptedMimeTypes) override;
  // A page's console is its own business; its addresses would carry query values into the log.
  void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString&, int, const QString&) override {
  }

private:
  void harden();

  bool navigationsOpen_ = true;
};

// Whether the kiosk loads this address at all.
bool isSecureWebAddress(const QUrl& url);
