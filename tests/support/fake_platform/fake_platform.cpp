/*
 * Plays the platform's API on a FakePlatformServer from JSON fixtures and keeps the changes that
 * requests make. The constructor fills the state and installs the routes. Handlers read the state
 * when a request comes in, so a test can change the order, the bookings or the scan status between
 * requests, while answers given to setAnswer() are built once. The handlers hold a pointer to this
 * object, so it has to live as long as the server may call them. updatePanel() and deletePanel()
 * change the panel first and then push an event on its live channel.
 */
#include "support/fake_platform/fake_platform.h"

#include "support/fake_platform/json_api_document.h"
#include "support/json_fixture.h"

#include <QJsonDocument>
#include <QPageSize>
#include <QSize>

namespace {

const QString kApi = QStringLiteral("/api/v1");

// The state is held as flat records and converted here for each answer, so the handlers can look
// fields up by plain key.
FakeAnswer document(const QJsonValue& flat, const QJsonObject& meta = {}) {
  return FakeAnswer::json(jsonApiDocument(flat, meta));
}

// For endpoints whose body is not a JSON:API document, hence the other media type. A value that is
// neither array nor object comes out as an empty object.
FakeAnswer plain(const QJsonValue& value) {
  FakeAnswer answer;
  answer.contentType = "application/json";
  answer.body =
      value.isArray() ? QJsonDocument(value.toArray()).toJson() : QJsonDocument(value.toObject()).toJson();
  return answer;
}

FakeAnswer notFound() {
  return FakeAnswer::errors(404, {QJsonObject{{QStringLiteral("title"), QStringLiteral("Not found")}}});
}

// The last segment of a path, and the one before it.
QString segment(const QString& path, int fromEnd) {
  // For "/api/v1/bookings/7/x", 0 gives "x" and 1 gives "7". value() returns an empty string when
  // the path has too few segments.
  const QStringList parts = path.split(u'/');
  return parts.value(parts.size() - 1 - fromEnd);
}

// Each step yields an empty object when its key is missing or the body is not JSON, so a malformed
// request counts as one without attributes.
QJsonObject attributesOf(const QByteArray& body) {
  return QJsonDocument::fromJson(body)
      .object()
      .value(QStringLiteral("data"))
      .toObject()
      .value(QStringLiteral("attributes"))
      .toObject();
}

std::optional<QJsonObject> byKey(const QJsonArray& records, const QString& key, const QString& value) {
  for (const QJsonValue& record : records) {
    // Goes through QVariant because an id may be a JSON number: QJsonValue::toString() would give
    // an empty string for 7, this gives "7". The first match wins when several records share the
    // value.
    if (record.toObject().value(key).toVariant().toString() == value) {
      return record.toObject();
    }
  }
  return std::nullopt;
}

} // namespace

FakePlatform::FakePlatform(FakePlatformServer& server) : server_(server) {
  resources = loadJsonFixtureArray(QStringLiteral("core/domain/resource/fixtures/resources.json"));
  order = loadJsonFixture(QStringLiteral("core/domain/order/fixtures/order.json"));
  // A cart holds its bookings for a while from now, as a real one does, so a checkout has time.
  order.insert(QStringLiteral("expires_at"),
               QDateTime::currentDateTimeUtc().addSecs(3600).toString(Qt::ISODate));
  checkoutForm = loadJsonFixture(QStringLiteral("core/domain/checkout_form/fixtures/checkout_form.json"));
  bookings = QJsonArray{loadJsonFixture(QStringLiteral("core/domain/booking/fixtures/booking.json"))};
  legalDocuments.insert(QStringLiteral("terms"), QStringLiteral("<p>Terms of the visit</p>"));
  ticketPdf = makeTicketPdf(QStringLiteral("Ticket"));
  availabilityPeriods =
      loadJsonFixture(QStringLiteral("core/domain/service_configuration/fixtures/availability_periods.json"));
  // Kept apart from the panel so that attachOrganization() can add it to one that was registered
  // without it.
  organization_ = loadJsonFixture(QStringLiteral("core/domain/display_panel/fixtures/panel.json"))
                      .value(QStringLiteral("organization"))
                      .toObject();
  installPanel();
  installCatalogue();
  installOrder();
  installBookings();
}

QString FakePlatform::ticketUrl() const {
  return QStringLiteral("https://b.%1/files/ticket.pdf").arg(server_.authority());
}

// Objects are numbered by their place in the list: 1 the catalogue, 2 the page tree, 3 the font,
// then a page and its content stream for each page, so the first page takes 4 and 5 and the second
// 6 and 7. Every page shows the same text.
QByteArray FakePlatform::makeTicketPdf(const QString& text, int pages) {
  // Written by hand in the standard Helvetica, which a print queue that rewrites the file through
  // PostScript keeps as text, so that a printed ticket can be read back and compared.
  const QSize a6 = QPageSize(QPageSize::A6).sizePoints();
  QByteArray content;
  // PDF heights count up from the bottom edge. A6 is 420 points high, so the first line sits at
  // 222 and the next, 24 points lower, at 198.
  int y = a6.height() / 2 + 12;
  for (const QString& line : text.split(u'\n')) {
    QByteArray escaped = line.toLatin1();
    // The backslash has to be doubled first; done last, it would also double the ones just put
    // before the brackets and so end the escape.
    escaped.replace('\\', "\\\\").replace('(', "\\(").replace(')', "\\)");
    content += "BT /F1 18 Tf 24 " + QByteArray::number(y) + " Td (" + escaped + ") Tj ET\n";
    y -= 24;
  }
  // The empty second entry holds the number of the page tree, whose text is known only after the
  // pages have been added.
  QList<QByteArray> objects{
      "<< /Type /Catalog /Pages 2 0 R >>",
      {},
      "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>"};
  QByteArray kids;
  for (int page = 0; page < pages; ++page) {
    // The number the next append will give: with three objects in the list the page becomes 4, and
    // its /Contents, size() + 2, points to 5, the stream appended right after it.
    const QByteArray number = QByteArray::number(objects.size() + 1);
    kids += number + " 0 R ";
    objects.append("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 " + QByteArray::number(a6.width()) + ' ' +
                   QByteArray::number(a6.height()) + "] /Resources << /Font << /F1 3 0 R >> >> /Contents " +
                   QByteArray::number(objects.size() + 2) + " 0 R >>");
    // The content ends with a line break that is part of the counted length, so "endstream" starts
    // on a line of its own.
    objects.append("<< /Length " + QByteArray::number(content.size()) + " >>\nstream\n" + content +
                   "endstream");
  }
  objects[1] = "<< /Type /Pages /Kids [" + kids + "] /Count " + QByteArray::number(pages) + " >>";
  QByteArray pdf = "%PDF-1.4\n";
  QList<qsizetype> offsets;
  for (qsizetype object = 0; object < objects.size(); ++object) {
    // Taken before the object is written, because the table must point at the first byte of "N 0
    // obj". The header line is 9 bytes long, so object 1 has offset 9.
    offsets.append(pdf.size());
    pdf += QByteArray::number(object + 1) + " 0 obj\n" + objects[object] + "\nendobj\n";
  }
  const qsizetype table = pdf.size();
  // One entry more than there are objects, since the table begins with the free entry 0: a
  // one-page file has 5 objects and a size of 6.
  pdf += "xref\n0 " + QByteArray::number(objects.size() + 1) + "\n0000000000 65535 f \n";
  for (qsizetype offset : offsets) {
    // Readers find an entry by its position, so each must be exactly 20 bytes: 9 is padded to
    // "0000000009", and the space before the line break belongs to the count.
    pdf += QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
  }
  pdf += "trailer\n<< /Size " + QByteArray::number(objects.size() + 1) + " /Root 1 0 R >>\nstartxref\n" +
         QByteArray::number(table) + "\n%%EOF\n";
  return pdf;
}

QString FakePlatform::channelOf(const QString& panelId) {
  return QStringLiteral("display-panels.") + panelId;
}

QJsonObject FakePlatform::addBooking(const QString& id, const QString& code, const QString& email) {
  QJsonObject booking = loadJsonFixture(QStringLiteral("core/domain/booking/fixtures/booking.json"));
  booking.insert(QStringLiteral("id"), id);
  booking.insert(QStringLiteral("number"), QStringLiteral("B-") + id);
  booking.insert(QStringLiteral("code"), code);
  booking.insert(QStringLiteral("email"), email);
  const QDateTime now = QDateTime::currentDateTimeUtc();
  // The booking began half an hour ago and ends in an hour, so it is running at the time of the
  // call.
  booking.insert(QStringLiteral("start_date"), now.addSecs(-1800).toString(Qt::ISODate));
  booking.insert(QStringLiteral("end_date"), now.addSecs(3600).toString(Qt::ISODate));
  // Nothing checks for an id already in the list; a lookup by id then finds the earlier booking.
  bookings.append(booking);
  return booking;
}

void FakePlatform::setOnSchedule(const QString& resourceId, bool open) {
  const QDateTime now = QDateTime::currentDateTimeUtc();
  // The period is two hours long either way: open, it runs from an hour ago to an hour from now;
  // closed, it starts in one hour and ends in three. A closed resource therefore still has a
  // period to come.
  const QDateTime start = open ? now.addSecs(-3600) : now.addSecs(3600);
  availabilityPeriods.insert(
      resourceId,
      QJsonArray{QJsonObject{{QStringLiteral("start_date"), start.toString(Qt::ISODate)},
                             {QStringLiteral("end_date"), start.addSecs(7200).toString(Qt::ISODate)}}});
}

bool FakePlatform::isPanel(const QString& panelId) const {
  // Also false before the first registration and after deletePanel(), when there is no panel at
  // all.
  return panel && panel->value(QStringLiteral("id")).toString() == panelId;
}

bool FakePlatform::attachOrganization(const QString& panelId) {
  return updatePanel(panelId, QJsonObject{{QStringLiteral("organization"), organization_}});
}

bool FakePlatform::updatePanel(const QString& panelId, const QJsonObject& changes) {
  if (!isPanel(panelId)) {
    return false;
  }
  // Merges top-level keys only: a nested object in the changes replaces the old one whole.
  for (auto it = changes.begin(); it != changes.end(); ++it) {
    panel->insert(it.key(), it.value());
  }
  // Comes after the merge because pushUpdated() sends the panel as it is stored now.
  pushUpdated(panelId);
  return true;
}

bool FakePlatform::deletePanel(const QString& panelId) {
  if (!isPanel(panelId)) {
    return false;
  }
  // Removed before the event goes out, so a client that asks for the panel on hearing it already
  // gets a 404.
  panel.reset();
  pushDeleted(panelId);
  return true;
}

void FakePlatform::pushUpdated(const QString& panelId) {
  // For an id that is not the current panel the event still goes out, with an empty object as its
  // data.
  const QJsonObject data = isPanel(panelId) ? jsonApiDocument(*panel) : QJsonObject();
  server_.liveUpdates().trigger(channelOf(panelId), QStringLiteral("display-panels.updated"),
                                QString::fromUtf8(QJsonDocument(data).toJson(QJsonDocument::Compact)));
}

void FakePlatform::pushDeleted(const QString& panelId) {
  // Only the id is sent, and the panel is not consulted, since deletePanel() has dropped it by
  // now.
  const QJsonObject data{{QStringLiteral("id"), panelId}};
  server_.liveUpdates().trigger(channelOf(panelId), QStringLiteral("display-panels.deleted"),
                                QString::fromUtf8(QJsonDocument(data).toJson(QJsonDocument::Compact)));
}

void FakePlatform::installPanel() {
  server_.setHandler(
      "POST", kApi + QStringLiteral("/display-panels"), [this](const RecordedRequest& request) {
        // The counter keeps id, secret and token apart between registrations: "panel-1",
        // "secret-1", "token-1", then "panel-2" and so on. One panel is held at a time, so a new
        // registration replaces the last and requests for the old id get a 404.
        ++registrations;
        QJsonObject registered =
            loadJsonFixture(QStringLiteral("core/domain/display_panel/fixtures/panel.json"));
        registered.insert(QStringLiteral("id"), QStringLiteral("panel-%1").arg(registrations));
        registered.insert(QStringLiteral("secret"), QStringLiteral("secret-%1").arg(registrations));
        registered.insert(QStringLiteral("personal_access_token"),
                          QStringLiteral("token-%1").arg(registrations));
        // Without device_info in the request the value is undefined, and inserting an undefined
        // value removes the key from the object.
        registered.insert(QStringLiteral("device_info"),
                          attributesOf(request.body).value(QStringLiteral("device_info")));
        // Applied over the generated values, so a test can set its own id or secret. The two steps
        // below come later and win over an organization or pairing code given here.
        for (auto it = registrationAttributes.begin(); it != registrationAttributes.end(); ++it) {
          registered.insert(it.key(), it.value());
        }
        if (!registersWithOrganization) {
          registered.remove(QStringLiteral("organization"));
        }
        if (pairingCode) {
          registered.insert(QStringLiteral("pairing_code"), *pairingCode);
        }
        // Stored before the callback, which can then already change the panel by its id. The
        // answer is made from the local copy, so such changes reach the client through the pushed
        // event and not through this answer.
        panel = registered;
        if (onRegistered) {
          onRegistered(registered.value(QStringLiteral("id")).toString());
        }
        return document(registered);
      });
  // Asks for the current id and exactly one matching secret; a missing or repeated secret fails
  // the comparison. The handlers capture this lambda by value because it is a local of this method
  // and they outlast it.
  const auto known = [this](const RecordedRequest& request) {
    return panel && panel->value(QStringLiteral("id")).toString() == segment(request.path, 0) &&
           request.queryValues(QStringLiteral("secret")) ==
               QStringList{panel->value(QStringLiteral("secret")).toString()};
  };
  server_.setHandler("GET", kApi + QStringLiteral("/display-panels/*"),
                     [this, known](const RecordedRequest& request) {
                       return known(request) ? document(*panel) : notFound();
                     });
  server_.setHandler("PATCH", kApi + QStringLiteral("/display-panels/*"),
                     [this, known](const RecordedRequest& request) {
                       if (!known(request)) {
                         return notFound();
                       }
                       const QJsonObject changes = attributesOf(request.body);
                       // Merged like in updatePanel(), but without a pushed event: the answer
                       // itself carries the new state.
                       for (auto it = changes.begin(); it != changes.end(); ++it) {
                         panel->insert(it.key(), it.value());
                       }
                       return document(*panel);
                     });
  server_.setAnswer("GET", QStringLiteral("/ping"),
                    plain(QJsonObject{{QStringLiteral("status"), QStringLiteral("ok")}}));
}

void FakePlatform::installCatalogue() {
  server_.setHandler("GET", kApi + QStringLiteral("/resources"), [this](const RecordedRequest& request) {
    const QStringList ids = request.queryValues(QStringLiteral("filter[ids][]"));
    QJsonArray found;
    for (const QJsonValue& resource : resources) {
      // The answer follows the order of `resources`, not that of the requested ids. Unknown ids
      // are left out without an error, and a request without ids gets an empty list.
      if (ids.contains(resource.toObject().value(QStringLiteral("id")).toVariant().toString())) {
        found.append(resource);
      }
    }
    return document(found);
  });
  server_.setHandler("GET", kApi + QStringLiteral("/availability/periods"),
                     [this](const RecordedRequest&) { return plain(availabilityPeriods); });
  const FakeAnswer intervals = plain(loadJsonFixtureArray(
      QStringLiteral("core/domain/service_configuration/fixtures/start_intervals.json")));
  server_.setAnswer("GET", kApi + QStringLiteral("/intervals/start"), intervals);
  server_.setAnswer("GET", kApi + QStringLiteral("/intervals/end"), intervals);
  const QJsonObject configuration = loadJsonFixture(
      QStringLiteral("core/domain/service_configuration/fixtures/service_configuration.json"));
  // The fixture is a whole document, so its data and meta are taken out and passed separately to
  // document(), which builds the document anew.
  server_.setAnswer("GET", kApi + QStringLiteral("/service-configuration"),
                    document(configuration.value(QStringLiteral("data")),
                             configuration.value(QStringLiteral("meta")).toObject()));
}

void FakePlatform::installOrder() {
  // The request is not looked at: whatever is posted, the order comes back as the test has set it
  // up.
  server_.setHandler("POST", kApi + QStringLiteral("/order/bookings"),
                     [this](const RecordedRequest&) { return document(order); });
  server_.setHandler("DELETE", kApi + QStringLiteral("/order/bookings/*"),
                     [this](const RecordedRequest& request) {
                       // toArray() returns a copy, so the remaining bookings are collected and the
                       // array is put back into the order. An id that is not there removes nothing
                       // and still gets the order, not a 404.
                       QJsonArray kept;
                       for (const QJsonValue& booking : order.value(QStringLiteral("bookings")).toArray()) {
                         if (booking.toObject().value(QStringLiteral("id")).toVariant().toString() !=
                             segment(request.path, 0)) {
                           kept.append(booking);
                         }
                       }
                       order.insert(QStringLiteral("bookings"), kept);
                       return document(order);
                     });
  server_.setHandler("GET", QStringLiteral("/api/ui/checkout-form"),
                     [this](const RecordedRequest&) { return plain(checkoutForm); });
  // Built once from its fixture, so a checkout leaves `order` and its bookings as they were.
  server_.setAnswer("POST", kApi + QStringLiteral("/order"),
                    FakeAnswer::json(jsonApiDocument(
                        loadJsonFixture(QStringLiteral("core/domain/order/fixtures/checkout_result.json"))
                            .value(QStringLiteral("data")))));
  server_.setAnswer(
      "GET", QStringLiteral("/options/hosts"),
      plain(loadJsonFixture(QStringLiteral("core/domain/checkout_form/fixtures/host_options.json"))));
  server_.setHandler(
      "GET", kApi + QStringLiteral("/legal-documents/*"), [this](const RecordedRequest& request) {
        const QString id = segment(request.path, 0);
        if (!legalDocuments.contains(id)) {
          return notFound();
        }
        return document(QJsonObject{{QStringLiteral("type"), QStringLiteral("legal-documents")},
                                    {QStringLiteral("id"), id},
                                    {QStringLiteral("content"), legalDocuments.value(id)}});
      });
}

void FakePlatform::installBookings() {
  server_.setHandler("GET", kApi + QStringLiteral("/bookings"), [this](const RecordedRequest& request) {
    QJsonArray found;
    for (const QJsonValue& booking : bookings) {
      // The email has to match exactly, including case. Without the filter the list of wanted
      // emails is empty and no booking is returned.
      if (request.queryValues(QStringLiteral("filter[email]"))
              .contains(booking.toObject().value(QStringLiteral("email")).toString())) {
        found.append(booking);
      }
    }
    return document(found);
  });
  server_.setHandler("GET", kApi + QStringLiteral("/bookings/*"), [this](const RecordedRequest& request) {
    // File requests arrive under the same pattern and must be told apart before the last segment
    // is read as a booking id. The booking itself is not looked up here; the link leads to the
    // ticket.pdf route below.
    if (request.path.contains(QStringLiteral("/generate-file/"))) {
      return FakeAnswer::json({{QStringLiteral("data"),
                                QJsonObject{{QStringLiteral("type"), QStringLiteral("files")},
                                            {QStringLiteral("id"), segment(request.path, 0)},
                                            {QStringLiteral("attributes"),
                                             QJsonObject{{QStringLiteral("download_url"), ticketUrl()}}}}}});
    }
    const auto booking = byKey(bookings, QStringLiteral("id"), segment(request.path, 0));
    return booking ? document(*booking) : notFound();
  });
  server_.setHandler("POST", kApi + QStringLiteral("/bookings/*"), [this](const RecordedRequest& request) {
    for (int i = 0; i < bookings.size(); ++i) {
      QJsonObject booking = bookings.at(i).toObject();
      // The id is the segment before the last, as in "/api/v1/bookings/7/x"; the last one is not
      // examined, so whatever action it names sets the check-in date.
      if (booking.value(QStringLiteral("id")).toVariant().toString() == segment(request.path, 1)) {
        booking.insert(QStringLiteral("check_in_date"),
                       QDateTime::currentDateTimeUtc().toString(Qt::ISODate));
        // `booking` is a copy, so without this the check-in would show in this answer but not in
        // later ones.
        bookings.replace(i, booking);
        return document(booking);
      }
    }
    return notFound();
  });
  server_.setHandler("POST", kApi + QStringLiteral("/bookings/instant"), [this](const RecordedRequest&) {
    QJsonObject booking = loadJsonFixture(QStringLiteral("core/domain/booking/fixtures/booking.json"));
    // Numbered by the length of the list: with the one booking from the constructor the first
    // becomes "instant-1" and the next "instant-2".
    booking.insert(QStringLiteral("id"), QStringLiteral("instant-%1").arg(bookings.size()));
    bookings.append(booking);
    return document(booking);
  });
  server_.setHandler("GET", QStringLiteral("/files/ticket.pdf"), [this](const RecordedRequest&) {
    return FakeAnswer::raw(200, ticketPdf, "application/pdf");
  });
  server_.setHandler("POST", kApi + QStringLiteral("/scans"), [this](const RecordedRequest& request) {
    QJsonObject scan = loadJsonFixture(QStringLiteral("core/domain/scan/fixtures/scan.json"));
    const QString code = request.queryValues(QStringLiteral("code")).value(0);
    const QJsonValue scanType = attributesOf(request.body).value(QStringLiteral("scan_type"));
    // A status set for this code goes before the general one.
    const QString status = scanStatusByCode.value(code, scanStatus);
    scan.insert(QStringLiteral("status"), status);
    scan.insert(QStringLiteral("scan_type"), scanType);
    for (int i = 0; i < bookings.size(); ++i) {
      QJsonObject booking = bookings.at(i).toObject();
      // The search goes on after a match, so every booking with this code is treated and the last
      // one ends up in the scan. When none matches, the scan keeps the fixture's own scannable.
      if (booking.value(QStringLiteral("code")).toString() != code) {
        continue;
      }
      // Other statuses still return the booking, but leave its dates as they were.
      if (status == QStringLiteral("valid")) {
        // Whatever is not "check_in", a missing scan type included, counts as a check-out.
        const bool checkIn = scanType.toString() == QStringLiteral("check_in");
        booking.insert(checkIn ? QStringLiteral("check_in_date") : QStringLiteral("check_out_date"),
                       QDateTime::currentDateTimeUtc().toString(Qt::ISODate));
        bookings.replace(i, booking);
      }
      scan.insert(QStringLiteral("scannable"), booking);
    }
    return document(scan);
  });
  server_.setHandler(
      "GET", kApi + QStringLiteral("/model-identifiers/find"), [this](const RecordedRequest& request) {
        const QString identifier = request.queryValues(QStringLiteral("identifier")).value(0);
        // Bookings are searched by id first, then customers by code, so a booking wins when both
        // match. When neither does, the fixture's customer is returned, so this route gives no
        // 404.
        if (const auto booking = byKey(bookings, QStringLiteral("id"), identifier)) {
          return document(*booking);
        }
        const auto customer = byKey(customers, QStringLiteral("code"), identifier);
        return document(customer ? *customer
                                 : loadJsonFixture(QStringLiteral(
                                       "core/domain/model_response/fixtures/lookup_customer.json")));
      });
  server_.setHandler(
      "GET", kApi + QStringLiteral("/customers/resolve-code"), [this](const RecordedRequest& request) {
        // With no customers set up every code resolves to the fixture's customer; once the list
        // holds one, a code that is not in it gets a 404.
        if (customers.isEmpty()) {
          return document(
              loadJsonFixture(QStringLiteral("core/domain/model_response/fixtures/lookup_customer.json")));
        }
        const auto customer =
            byKey(customers, QStringLiteral("code"), request.queryValues(QStringLiteral("code")).value(0));
        return customer ? document(*customer) : notFound();
      });
}
