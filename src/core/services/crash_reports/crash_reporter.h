#pragma once

#include "core/foundation/clock.h"
#include "core/services/crash_reports/breadcrumb.h"
#include "core/services/crash_reports/crash_dsn.h"
#include "core/services/crash_reports/crash_reporter_settings.h"
#include "core/services/crash_reports/crash_spool.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <exception>
#include <optional>

// Sends error reports to the error-tracking service the DSN names, over verified HTTPS, without ever
// waiting on the UI's behalf. Every report is kept in the spool first and leaves it once the service
// took it, so reports made while the service is unreachable go out later: with the next report, or
// on the retry timer. An empty DSN, or one that does not parse, turns reports off.
class CrashReporter final : public QObject {
  Q_OBJECT
public:
  // The clock outlives the reporter.
  CrashReporter(const QString& dsn, const QString& spoolFolder, const Clock& clock,
                const CrashReporterSettings& settings, QObject* parent = nullptr);
  ~CrashReporter() override;

  // Below the application's own data folder.
  static QString defaultSpoolFolder();

  bool isEnabled() const { return dsn_.has_value(); }

  // Receives the exceptions of detached tasks, including the web client's undecodable answers,
  // until this reporter is destroyed.
  void installAsDetachedExceptionHandler();

  void addBreadcrumb(const QString& category, const QString& message);
  void report(std::exception_ptr error);
  // A delivery is under way; deliveriesSettled() follows when it ends, delivered or not.
  bool isDelivering() const { return delivering_; }

Q_SIGNALS:
  void deliveriesSettled();

private:
  enum class Delivery { delivered, refused, failed };

  void deliverWaiting();
  QCoro::Task<> deliveryRound();
  QCoro::Task<Delivery> send(QByteArray envelope);

  std::optional<CrashDsn> dsn_;
  const Clock& clock_;
  CrashReporterSettings settings_;
  CrashSpool spool_;
  QNetworkAccessManager network_;
  QTimer retryTimer_;
  QPointer<QNetworkReply> inFlight_;
  QList<Breadcrumb> breadcrumbs_;
  bool delivering_ = false;
  bool deliverAgain_ = false;
  bool installed_ = false;
  bool closing_ = false;
};
