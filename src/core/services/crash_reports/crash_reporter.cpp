/*
 * Takes an exception through report(), which describes, filters and logs it, writes it to the
 * spool and asks deliverWaiting() for a delivery round. At most one round runs at a time:
 * deliveryRound() posts the oldest envelope through send(), removes it once delivered or refused,
 * and goes on until the spool is empty or a send fails. Two flags carry requests that arrive while
 * a round is suspended, and the single-shot timer starts a new round after a failure.
 */
#include "core/services/crash_reports/crash_reporter.h"

#include "core/async/spawn.h"
#include "core/foundation/logging.h"
#include "core/foundation/redaction.h"
#include "core/services/crash_reports/crash_event.h"
#include "core/services/crash_reports/crash_event_filter.h"

#include <QCoro/QCoroNetworkReply>
#include <QDir>
#include <QNetworkRequest>
#include <QStandardPaths>
#include <QThread>
#include <QUuid>

namespace {

// Long enough for any real message, short enough that a report stays small and the spool holds many.
constexpr qsizetype kMessageLimit = 4096;
constexpr qsizetype kBreadcrumbTextLimit = 512;

// A text over the limit ends one character longer than it: 5000 characters with a limit of 4096
// become 4096 plus the ellipsis.
QString capped(const QString& text, qsizetype limit) {
  return text.size() <= limit ? text : text.left(limit) + QStringLiteral("…");
}

QByteArray authorization(const CrashDsn& dsn) {
  return QByteArrayLiteral("Sentry sentry_version=7, sentry_key=") + dsn.publicKey.toLatin1() +
         QByteArrayLiteral(", sentry_client=") + kCrashClientName + '/' + kCrashClientVersion;
}

// Not found, over quota, refused for its form: sending the same report again would not change that.
bool isWorthRetrying(int status) {
  return status == 408 || status == 429 || status >= 500;
}

} // namespace

CrashReporter::CrashReporter(const QString& dsn, const QString& spoolFolder, const Clock& clock,
                             const CrashReporterSettings& settings, QObject* parent)
    : QObject(parent), dsn_(CrashDsn::parse(dsn)), clock_(clock), settings_(settings),
      spool_(spoolFolder, settings.spoolLimitBytes) {
  if (!dsn.trimmed().isEmpty() && !dsn_) {
    qCWarning(lcApp) << "The crash-report DSN is not a valid address; crash reports are off.";
  }
  retryTimer_.setSingleShot(true);
  retryTimer_.setTimerType(Qt::PreciseTimer);
  retryTimer_.setInterval(settings_.retryInterval);
  connect(&retryTimer_, &QTimer::timeout, this, &CrashReporter::deliverWaiting);
  // Reports left by an earlier run wait one retry interval, unless a new report starts a round
  // sooner.
  if (dsn_ && !spool_.isEmpty()) {
    retryTimer_.start();
  }
}

CrashReporter::~CrashReporter() {
  // The handler captures a bare this, so it must be cleared before the object goes.
  if (installed_) {
    setDetachedExceptionHandler({});
  }
  // The delivery under way ends now, as a failure, so its coroutine does not wait on a reply
  // that goes with the network manager; the report stays in the spool for the next start.
  closing_ = true;
  // abort() can finish the reply at once and resume the coroutine inside this call, so closing_
  // has to be set before it.
  if (inFlight_) {
    inFlight_->abort();
  }
}

QString CrashReporter::defaultSpoolFolder() {
  return QDir(QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation))
      .filePath(QStringLiteral("crash-reports"));
}

void CrashReporter::installAsDetachedExceptionHandler() {
  setDetachedExceptionHandler([this](std::exception_ptr error) { report(error); });
  installed_ = true;
}

void CrashReporter::addBreadcrumb(const QString& category, const QString& message) {
  if (settings_.breadcrumbLimit <= 0) {
    return;
  }
  breadcrumbs_.append({.timestamp = clock_.now(),
                       .category = capped(category, kBreadcrumbTextLimit),
                       .message = capped(message, kBreadcrumbTextLimit)});
  // With a limit of 100, the 101st breadcrumb pushes out the first.
  while (breadcrumbs_.size() > settings_.breadcrumbLimit) {
    breadcrumbs_.removeFirst();
  }
}

void CrashReporter::report(std::exception_ptr error) {
  // The spool, timer and breadcrumbs belong to the reporter's thread, so a call from another
  // thread is queued there; the captured exception_ptr keeps the exception alive meanwhile.
  if (QThread::currentThread() != thread()) {
    QMetaObject::invokeMethod(
        this, [this, error] { report(error); }, Qt::QueuedConnection);
    return;
  }
  const ExceptionDescription description = ExceptionDescription::of(error);
  if (!isReportable(error)) {
    qCDebug(lcApp).noquote() << "Not reported:" << description.type << redactedText(description.message);
    return;
  }
  qCWarning(lcApp).noquote() << "Unhandled error:" << description.type << redactedText(description.message);
  if (!dsn_) {
    return;
  }
  // The breadcrumbs are copied and not cleared, so the next report carries them too.
  const CrashEvent event{
      .eventId = QUuid::createUuid().toString(QUuid::Id128),
      .timestamp = clock_.now(),
      .exception = {.type = description.type, .message = capped(description.message, kMessageLimit)},
      .breadcrumbs = breadcrumbs_};
  if (!spool_.keep(event.toEnvelope(), event.timestamp)) {
    qCWarning(lcApp) << "A crash report could not be kept for delivery and is lost.";
    return;
  }
  deliverWaiting();
}

void CrashReporter::deliverWaiting() {
  // A running round rereads the spool after each success; the flag matters when its send fails, as
  // it then tries once more at once instead of leaving the new report to the timer.
  if (delivering_) {
    deliverAgain_ = true;
    return;
  }
  spawn(deliveryRound());
}

QCoro::Task<> CrashReporter::deliveryRound() {
  QPointer<CrashReporter> self(this);
  delivering_ = true;
  do {
    deliverAgain_ = false;
    while (std::optional<SpooledEnvelope> next = spool_.oldest()) {
      const Delivery outcome = co_await send(next->envelope);
      // The reporter may have gone during the wait, so self is tested before any member is read.
      // During the destructor self is still set, and closing_ ends the round instead.
      if (!self || closing_) {
        co_return;
      }
      if (outcome == Delivery::failed) {
        retryTimer_.start();
        break;
      }
      // Delivered and refused reports both leave the spool; a refused one would otherwise stay the
      // oldest and block the rest.
      spool_.remove(next->name);
    }
  } while (deliverAgain_);
  // A send may have failed earlier and started the timer, yet the spool has since emptied.
  if (spool_.isEmpty()) {
    retryTimer_.stop();
  }
  // Cleared before the signal, so a slot that calls report() starts a new round.
  delivering_ = false;
  Q_EMIT deliveriesSettled();
}

// The envelope is taken by value so that it lives in the coroutine frame across the wait.
QCoro::Task<CrashReporter::Delivery> CrashReporter::send(QByteArray envelope) {
  QNetworkRequest request(dsn_->envelopeUrl());
  request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/x-sentry-envelope"));
  request.setRawHeader(QByteArrayLiteral("X-Sentry-Auth"), authorization(*dsn_));
  // Reports go to the DSN's host and nowhere else.
  request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
  QNetworkReply* reply = network_.post(request, envelope);
  inFlight_ = reply;
  // The reply is the timer's context object, so the timeout lapses if the reply is deleted first.
  QTimer::singleShot(settings_.sendTimeout, Qt::PreciseTimer, reply, [reply] { reply->abort(); });
  if (!reply->isFinished()) {
    co_await reply;
  }
  // Deletion waits for the event loop, so the reply can still be read below.
  reply->deleteLater();

  // Without an HTTP answer, as after a failed connection, there is no status, and the report is
  // kept for a retry.
  const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
  if (!status.isValid()) {
    qCInfo(lcApp).noquote() << "A crash report was not delivered:" << redactedText(reply->errorString());
    co_return Delivery::failed;
  }
  const int code = status.toInt();
  if (code >= 200 && code <= 299) {
    co_return Delivery::delivered;
  }
  if (isWorthRetrying(code)) {
    qCInfo(lcApp) << "A crash report was not delivered: the service answered with status" << code;
    co_return Delivery::failed;
  }
  qCWarning(lcApp).noquote()
      << QStringLiteral("The error-tracking service refused a crash report with status %1; it is dropped.")
             .arg(code);
  co_return Delivery::refused;
}
