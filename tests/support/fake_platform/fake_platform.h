#pragma once

#include "support/fake_platform/fake_platform_server.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QMap>
#include <QString>

#include <functional>
#include <optional>

// A small platform behind the fake server, enough to drive whole flows: a check-in panel that can be
// registered, found, changed and deleted; resources with services; start and end times; bookings
// found by e-mail and checked in; scans with any status; a cart order with its checkout form; legal
// documents; and a ticket PDF to download. Records are kept flat, as the terminal reads them, and
// served as JSON:API documents. Tests change the public state between calls.
class FakePlatform {
public:
  // Installs the endpoints on the server; the server must outlive the platform's use.
  explicit FakePlatform(FakePlatformServer& server);

  // The registered panel, none when there is none (or it was deleted).
  std::optional<QJsonObject> panel;
  int registrations = 0;
  // A real platform registers a panel without organization until an operator attaches one; the
  // default keeps one attached for tests that start paired.
  bool registersWithOrganization = true;
  // Attributes every new panel gets over the fixture's, and what happens once one is registered (the
  // demo pairs it a moment later).
  QJsonObject registrationAttributes;
  std::function<void(const QString& panelId)> onRegistered;
  // The code the next registered panel is paired with; none, as the platform sends before it made one.
  std::optional<QString> pairingCode;
  QJsonArray resources;
  // Every booking, each with an "email" the e-mail lookup matches.
  QJsonArray bookings;
  // The status of every posted scan ("valid", "too_early", ...).
  QString scanStatus = QStringLiteral("valid");
  // Statuses of single ticket codes, over scanStatus; any text the server may send ("cancelled").
  QMap<QString, QString> scanStatusByCode;
  // Customers with a "code" (the customer code) and an "email"; while there are none, every customer
  // code resolves to the same customer.
  QJsonArray customers;
  // The opening periods per resource id, as the server lists them.
  QJsonObject availabilityPeriods;
  QJsonObject order;
  QJsonObject checkoutForm;
  QMap<QString, QString> legalDocuments;
  // Ticket documents are rendered for every booking and template.
  QByteArray ticketPdf;

  void deletePanel() { panel.reset(); }

  // A booking with a code, in the flat form the platform serves, on the first resource.
  QJsonObject addBooking(const QString& id, const QString& code, const QString& email);
  // Resource `id` opens for an hour around now, or only later today.
  void setOnSchedule(const QString& resourceId, bool open);

  // What an operator does on the admin pages, each followed by the event the platform sends on the
  // panel's live channel. False when no panel of that id is registered.
  bool attachOrganization(const QString& panelId);
  // Changes attributes as the server names them ("name", "active_from", ...).
  bool updatePanel(const QString& panelId, const QJsonObject& changes);
  bool deletePanel(const QString& panelId);
  // The events alone: "display-panels.updated" with the panel's JSON:API document, and
  // "display-panels.deleted".
  void pushUpdated(const QString& panelId);
  void pushDeleted(const QString& panelId);
  static QString channelOf(const QString& panelId);
  // The address the generated ticket is downloaded from.
  QString ticketUrl() const;
  // An A6 ticket of `pages` pages, each showing the text.
  static QByteArray makeTicketPdf(const QString& text, int pages = 1);

private:
  void installPanel();
  void installCatalogue();
  void installOrder();
  void installBookings();

  bool isPanel(const QString& panelId) const;

  FakePlatformServer& server_;
  QJsonObject organization_;
};
