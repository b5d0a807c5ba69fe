#pragma once

#include <QObject>
#include <QProcess>
#include <QStringList>

// The public pusher-js client in a Node.js process (tests/support/pusher_js_client.js), connected to
// one channel of a server, with the lines it printed.
class PusherJsProcess : public QObject {
  Q_OBJECT
public:
  struct Target {
    QString host{};
    quint16 port = 0;
    QString appKey{};
    QString channel{};
    QString event{};
    bool tls = false;
    QString caFile{}; // trusted besides the system's certificates when set
  };

  // Why the client cannot run here (no Node.js, pusher-js not installed), empty when it can.
  static QString missingPrerequisite();
  static bool hasNode();

  explicit PusherJsProcess(QObject* parent = nullptr);
  ~PusherJsProcess() override;

  void start(const Target& target);
  bool waitForLine(const QString& prefix, int milliseconds = 15000);
  QStringList lines() const { return lines_; }

private:
  void readLines();

  QProcess process_;
  QStringList lines_;
  QByteArray pending_;
};
