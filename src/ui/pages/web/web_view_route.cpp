#include "ui/pages/web/web_view_route.h"

#include "core/foundation/program_module.h"
#include "ui/pages/web/web_page_frame.h"
#include "ui/pages/web/web_view_module.h"

#include <QCoreApplication>
#include <QOpenGLContext>
#include <QUrl>

// Qt's GUI library exports it (in its ABI, not its headers): the context that every later one shares
// its textures with. The application makes it at start only when told to before it exists.
void qt_gl_set_global_share_context(QOpenGLContext* context);

namespace {

// The web engine shares its frames with the window through the global share context and, when loaded
// after the application started, finds none and fails at its first page; so the context is made just
// before the engine loads, once. The widgets render without GL, so no context made before it needed
// to share; on a GPU the engine's contexts and the web view's are all made after it, as at a start
// that made it at once.
void shareGraphicsContexts() {
  if (QOpenGLContext::globalShareContext()) {
    return;
  }
  auto* context = new QOpenGLContext(QCoreApplication::instance());
  context->create();
  qt_gl_set_global_share_context(context);
  QObject::connect(context, &QObject::destroyed, [] { qt_gl_set_global_share_context(nullptr); });
}

} // namespace

PageRoute webViewRoute(AppContext& app, const QString& title, const QUrl& address) {
  return PageRoute{webViewRouteName(), [&app, title, address]() -> QWidget* {
                     if (WebViewModule* module = loadWebViewModule(QCoreApplication::applicationDirPath())) {
                       return module->createPage(app, title, address);
                     }
                     auto* failed = new WebPageFrame(app, title);
                     failed->setMode(WebPageFrame::Mode::failed);
                     return failed;
                   }};
}

WebViewModule* loadWebViewModule(const QString& folder) {
  shareGraphicsContexts();
  // Loaded, it stays: the engine cannot be torn down and started again.
  return qobject_cast<WebViewModule*>(loadProgramModule(folder, QStringLiteral("kiosk_web_view")));
}
