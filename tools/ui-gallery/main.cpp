// Renders every piece of the screen furniture in each state, at each screen class and in English and
// German, into PNG files, so a change of look can be seen without a terminal.
#include "gallery_sheet.h"

#include "core/async/spawn.h"
#include "core/services/platform/screen_brightness.h"
#include "core/services/platform/wake_lock.h"
#include "ui/app/app_context.h"
#include "ui/kit/localization/localization_scope.h"
#include "ui/theming/asset_flags.h"
#include "ui/theming/asset_fonts.h"

#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <QTemporaryDir>
#include <QTextStream>
#include <QWidget>

#include <QCoro/QCoroTimer>

#include <memory>

namespace {

using namespace std::chrono_literals;

struct ScreenSize {
  QString name;
  QSize window;
};

const QList<ScreenSize> kScreens{{QStringLiteral("phone"), {390, 844}},
                                 {QStringLiteral("tablet"), {1024, 768}},
                                 {QStringLiteral("fullhd"), {1920, 1080}},
                                 {QStringLiteral("terminal"), {2160, 3840}}};

// The gallery never dims the screen it does not have.
class NoBrightness final : public ScreenBrightness {
public:
  void setBrightness(double) override {}
};

QCoro::Task<> renderAll(AppContext& app, QDir output, std::shared_ptr<const IconFont> icons,
                        LocalizationScope* scope) {
  QTextStream out(stdout);
  for (const Locale& locale : {Locale(u"en"), Locale(u"de")}) {
    scope->setLocale(locale);
    for (const ScreenSize& screen : kScreens) {
      Look look;
      look.screen = screenClassFor(screen.window);
      look.icons = icons;
      for (const GallerySheet& sheet : gallerySheets(app)) {
        std::unique_ptr<QWidget> widget(sheet.build(look, screen.window));
        widget->setAttribute(Qt::WA_DontShowOnScreen);
        widget->show();
        // Lets layouts settle and the entrance animations end (pictures fade in over 500 ms).
        co_await QCoro::sleepFor(600ms);
        const QString file =
            output.filePath(QStringLiteral("%1_%2_%3.png").arg(sheet.name, screen.name, locale.toString()));
        widget->grab().save(file);
        out << file << Qt::endl;
      }
    }
  }
  QCoreApplication::quit();
}

} // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
  }
  // The web view sheets start the web engine, which refuses to run as root with its sandbox on; the
  // gallery is a tool of the developers, never the product.
  if (qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX")) {
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
  }
  QApplication app(argc, argv);
  // Each sheet is a window of its own, closed once drawn.
  QApplication::setQuitOnLastWindowClosed(false);
  const QStringList arguments = QCoreApplication::arguments();
  if (arguments.size() < 2) {
    QTextStream(stderr) << "usage: ui-gallery <output folder> [fonts folder]" << Qt::endl;
    return 2;
  }
  const QDir output(arguments.at(1));
  if (!output.mkpath(QStringLiteral("."))) {
    QTextStream(stderr) << "cannot make " << output.path() << Qt::endl;
    return 1;
  }
  const QString fonts = assetFontsFolder(arguments.size() > 2 ? arguments.at(2) : QString());
  auto icons = std::make_shared<const IconFont>(loadAssetFonts(fonts));
  // The fetched flags lie beside the fonts.
  useFlagsFolder(
      assetFlagsFolder(arguments.size() > 2 ? QDir(fonts).filePath(QStringLiteral("../flags")) : QString()));
  auto* scope = new LocalizationScope(Locale(u"en"), &app);
  // No server: the sheets show the holders in the states they put them in; the first cloud region
  // names an authority, so that addresses and codes show.
  const QTemporaryDir spool;
  // An authority for the ticket codes the pages show; nothing here reaches it.
  AppContext context(EnvironmentUtils(EnvFile::parse(QStringLiteral("WEB_AUTHORITY_EU_CLOUD=example.com"))),
                     DeviceInfoService::forThisMachine(), spool.path(), makePlatformWakeLock(),
                     std::make_unique<NoBrightness>());
  context.setIcons(icons);
  spawn(renderAll(context, output, icons, scope));
  return app.exec();
}
