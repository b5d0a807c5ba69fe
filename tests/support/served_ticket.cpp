/*
 * Fetches the ticket over HTTPS with a network manager of its own, running the event loop until
 * the reply finishes or 20 seconds pass.
 */
#include "support/served_ticket.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;

QByteArray servedTicket(const QString& authority) {
  QNetworkAccessManager network;
  // Declared after the manager, so the reply is deleted first.
  const std::unique_ptr<QNetworkReply> reply(
      network.get(QNetworkRequest(QUrl(u"https://b.%1/files/ticket.pdf"_s.arg(authority)))));
  if (!QTest::qWaitFor([&reply] { return reply->isFinished(); }, 20000) ||
      reply->error() != QNetworkReply::NoError) {
    return {};
  }
  return reply->readAll();
}
