#include "ui/shell/start_up.h"

#include "core/async/spawn.h"
#include "core/foundation/logging.h"
#include "core/services/crash_reports/exception_description.h"
#include "l10n/l10n.h"
#include "ui/app/app_context.h"
#include "ui/kit/localization/retranslation.h"
#include "ui/kit/widget_tasks.h"
#include "ui/shell/app_shell.h"
#include "ui/shell/command_line_options.h"
#include "ui/shell/command_line_region.h"
#include "ui/shell/kiosk_window.h"
#include "ui/shell/start_up_notice.h"

#include <QCoreApplication>
#include <QCoro/QCoroSignal>
#include <QFile>
#include <QTimer>

using namespace std::chrono_literals;

namespace {

// Long enough for the report to reach a reachable service; it stays in the spool for the next start
// otherwise.
constexpr auto kReportDeliveryWait = 10s;

constexpr auto kFirstFrameWait = 2s;

constexpr int kUsageExitCode = 2;
constexpr int kFailureExitCode = 1;

bool isUsageError(std::exception_ptr error) {
  try {
    std::rethrow_exception(error);
  } catch (const CommandLineError&) {
    return true;
  } catch (...) {
    return false;
  }
}

QString operatorMessage(std::exception_ptr error) {
  try {
    std::rethrow_exception(error);
  } catch (const StartUpError& failure) {
    return QStringLiteral("The terminal cannot start: %1").arg(QString::fromStdString(failure.what()));
  } catch (...) {
    return QStringLiteral("The terminal cannot start. The error has been reported.");
  }
}

// The settings file beside the program, with every server authority it names usable as one.
void checkSettings(const QString& settingsFile, const EnvironmentUtils& environment) {
  if (!QFile::exists(settingsFile)) {
    throw StartUpError("its settings file .env is missing beside the program.");
  }
  try {
    environment.checkCloudAuthorities();
  } catch (const EnvironmentError& error) {
    throw StartUpError(error.what());
  }
}

} // namespace

StartUp::StartUp(AppContext& context, QStringList arguments, QString settingsFile)
    : context_(context), arguments_(std::move(arguments)), settingsFile_(std::move(settingsFile)) {}

StartUp::~StartUp() = default;

void StartUp::begin() {
  QTimer::singleShot(0, this, [this] { spawn(run()); });
}

QCoro::Task<> StartUp::run() {
  context_.wakeLock().acquire();

  CommandLineOptions options;
  std::optional<DataHostRegionWrapper> region;
  std::exception_ptr failure;
  try {
    options = parseCommandLine(arguments_);
    if (options.region) {
      region = regionForCommandLine(*options.region, context_.environment());
    }
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) {
    co_await endWithoutWindow(failure);
    co_return;
  }

  window_ = std::make_unique<KioskWindow>(options.kiosk);
  KioskWindow* window = window_.get();
  // In English until the shell gives the application the session's language.
  retranslateWith(window, [window](const L10n& l10n) { window->setWindowTitle(l10n.appName()); });
  window_->setContent(new StartUpNotice(L10n().appName()));
  window_->showForMode();
  // The region's store, the shell, its first page and what they load wait until the splash is on
  // the screen; a window that is never exposed holds the start-up up for a moment only.
  co_await whileAlive(this, qCoro(window_.get(), &KioskWindow::firstFramePainted, kFirstFrameWait));
  // Stored before the shell, whose session loads from the stored region's server.
  const StorageResult stored = co_await whileAlive(this, storeCommandLineRegion(context_.storage(), region));
  if (stored.isFailure()) {
    // The terminal cannot tell which server it would talk to: it ends as for a command line it
    // cannot use, and the splash goes with it.
    window_.reset();
    co_await endWithoutWindow(std::make_exception_ptr(
        StartUpError("the data region given on the command line could not be stored")));
    co_return;
  }
  try {
    checkSettings(settingsFile_, context_.environment());
    auto* shell = new AppShell(context_, window_.get());
    window_->setContent(shell);
    shell->start();
  } catch (...) {
    showFailure(std::current_exception());
  }
}

QCoro::Task<> StartUp::endWithoutWindow(std::exception_ptr error) {
  const ExceptionDescription description = ExceptionDescription::of(error);
  qCCritical(lcApp).noquote() << "Cannot start:" << description.message;
  CrashReporter& reporter = context_.crashReporter();
  reporter.report(error);
  if (reporter.isDelivering()) {
    co_await qCoro(&reporter, &CrashReporter::deliveriesSettled, kReportDeliveryWait);
  }
  QCoreApplication::exit(isUsageError(error) ? kUsageExitCode : kFailureExitCode);
}

void StartUp::showFailure(std::exception_ptr error) {
  const QString message = operatorMessage(error);
  qCCritical(lcApp).noquote() << message;
  context_.crashReporter().report(error);
  window_->setContent(new StartUpNotice(message, window_.get()));
}
