/*
 * Plays the server side of a cart booking through handlers registered on the fake server. A POST
 * turns a known resource into an order with one booking, kept in orders_, and the later cart, form
 * and submit requests find that order again through liveOrder by its id and access token.
 * Submitting takes the order out of orders_ and appends its bookings to platform_.bookings, the
 * array that answerScan is given for later scans. Pages, the checkout form and host picture links
 * pass through filledIn, which puts in the server's authority and the booking's id. The handlers
 * capture this and read the members when a request comes in, not when they are installed.
 */
#include "booking_demo.h"

#include "demo_answers.h"
#include "support/fake_platform/json_api_document.h"

#include <QBuffer>
#include <QDateTime>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPainter>
#include <QRandomGenerator>
#include <QRegularExpression>

namespace {

const QString kApi = QStringLiteral("/api/v1");
// The macro is a string literal that the compiler joins with its neighbours. The closing slash is
// needed because installPages appends the bare file name.
const QString kPages = QStringLiteral(KIOSK_FAKE_PLATFORM_DIR "/pages/");
constexpr int kPicturePixels = 256;

// Sends the body just as it is, while the order answers are wrapped by jsonApiDocument first.
FakeAnswer plainJson(const QJsonObject& body) {
  return FakeAnswer::raw(200, QJsonDocument(body).toJson(QJsonDocument::Compact), "application/json");
}

FakeAnswer notFound(const QString& detail) {
  return FakeAnswer::errors(404, {QJsonObject{{QStringLiteral("title"), QStringLiteral("Not found")},
                                              {QStringLiteral("detail"), detail}}});
}

// The last segment of a path.
QString lastSegment(const QString& path) {
  // A path that ends in a slash gives an empty string, so callers must cope with an empty name.
  return path.section(u'/', -1);
}

// Cuts a record down to what a booking carries of it. A key the record lacks reads as undefined,
// and inserting undefined leaves that key out.
QJsonObject reference(const QJsonObject& record) {
  return QJsonObject{{QStringLiteral("id"), record.value(QStringLiteral("id"))},
                     {QStringLiteral("type"), record.value(QStringLiteral("type"))},
                     {QStringLiteral("name"), record.value(QStringLiteral("name"))}};
}

// Goes through a variant so that an id matches whether the JSON holds it as the number 7 or the
// text "7". The first match wins when ids repeat.
std::optional<QJsonObject> byId(const QJsonArray& records, const QString& id) {
  for (const QJsonValue& record : records) {
    if (record.toObject().value(QStringLiteral("id")).toVariant().toString() == id) {
      return record.toObject();
    }
  }
  return std::nullopt;
}

// A round picture in a colour of the name's own, with its initials: a host's portrait for the demo.
QByteArray picture(const QString& name) {
  QImage image(kPicturePixels, kPicturePixels, QImage::Format_ARGB32_Premultiplied);
  // A new QImage holds undefined pixels. Clearing it also leaves the corners outside the circle
  // transparent.
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  // The remainder keeps the hue within 0 to 359, and hashing the name gives one name the same
  // colour on each request.
  painter.setBrush(QColor::fromHsv(static_cast<int>(qHash(name) % 360), 120, 200));
  painter.drawEllipse(image.rect());
  QString initials;
  // Takes the first letter of the first two words: "Front Desk Team" gives "FD". Skipping empty
  // parts matters because front() needs a non-empty string; an empty name simply draws no
  // initials.
  for (const QString& part : name.split(u' ', Qt::SkipEmptyParts).mid(0, 2)) {
    initials += part.front();
  }
  QFont font = painter.font();
  // Whole-number arithmetic: 256 * 2 / 5 gives 102 pixels.
  font.setPixelSize(kPicturePixels * 2 / 5);
  painter.setFont(font);
  // Text is drawn with the pen, which was switched off above to keep an outline off the circle.
  painter.setPen(Qt::white);
  painter.drawText(image.rect(), Qt::AlignCenter, initials);
  painter.end();
  QByteArray png;
  // The buffer writes straight into png, so the encoded bytes are there when png is returned.
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return png;
}

// The fallback covers .txt, the one other ending that installPages lets through.
QByteArray mediaTypeOf(const QString& file) {
  if (file.endsWith(QStringLiteral(".html"))) {
    return "text/html; charset=utf-8";
  }
  if (file.endsWith(QStringLiteral(".css"))) {
    return "text/css; charset=utf-8";
  }
  return "text/plain; charset=utf-8";
}

} // namespace

// Copies the legal texts into the platform, then installs the handlers. They hold a plain pointer
// to this object, so it must stay at its address for as long as the server may call them.
BookingDemo::BookingDemo(FakePlatform& platform, FakePlatformServer& server, const QJsonObject& content,
                         Options options)
    : platform_(platform), server_(server), content_(content), options_(options) {
  const QJsonObject documents = content.value(QStringLiteral("legal_documents")).toObject();
  for (auto it = documents.begin(); it != documents.end(); ++it) {
    platform_.legalDocuments.insert(it.key(), it.value().toString());
  }
  installCatalogue();
  installOrder();
  installForm();
  installPages();
}

void BookingDemo::installCatalogue() {
  // The start times depend on the clock alone, so a free function is enough. The end times need
  // the resources, which the lambda reads afresh from the platform on each request.
  server_.setHandler("GET", kApi + QStringLiteral("/intervals/start"), &answerStartIntervals);
  server_.setHandler("GET", kApi + QStringLiteral("/intervals/end"), [this](const RecordedRequest& request) {
    return answerEndIntervals(platform_.resources, request);
  });
}

void BookingDemo::installOrder() {
  server_.setHandler("POST", kApi + QStringLiteral("/order/bookings"),
                     [this](const RecordedRequest& request) { return addToCart(request); });
  // The star stands for the booking's id, which removeFromCart reads as the last path segment. The
  // order itself is named in the query, as liveOrder expects.
  server_.setHandler("DELETE", kApi + QStringLiteral("/order/bookings/*"),
                     [this](const RecordedRequest& request) { return removeFromCart(request); });
  server_.setHandler("POST", kApi + QStringLiteral("/order"),
                     [this](const RecordedRequest& request) { return submit(request); });
}

void BookingDemo::installForm() {
  server_.setHandler("GET", QStringLiteral("/api/ui/checkout-form"),
                     [this](const RecordedRequest& request) { return checkoutForm(request); });
  server_.setHandler("GET", QStringLiteral("/api/ui/hosts"),
                     [this](const RecordedRequest& request) { return hosts(request); });
  server_.setHandler("GET", QStringLiteral("/files/hosts/*"), [this](const RecordedRequest& request) {
    // Cuts the four characters of ".png", the ending hosts() puts on its links: "h1.png" becomes
    // "h1". chopped() must not be asked for more characters than there are, so qMin caps the count
    // for shorter names.
    const QString value =
        lastSegment(request.path).chopped(qMin<qsizetype>(4, lastSegment(request.path).size()));
    for (const QJsonValue& host : content_.value(QStringLiteral("hosts")).toArray()) {
      const QJsonObject record = host.toObject();
      // The same picture flag decides in hosts() whether a link is offered, so a host without it
      // has neither link nor image.
      if (record.value(QStringLiteral("value")).toString() == value &&
          record.value(QStringLiteral("picture")).toBool()) {
        return FakeAnswer::raw(200, picture(record.value(QStringLiteral("title")).toString()), "image/png");
      }
    }
    return notFound(QStringLiteral("No such picture"));
  });
}

void BookingDemo::installPages() {
  server_.setHandler("GET", QStringLiteral("/pages/*"), [this](const RecordedRequest& request) {
    // Only the files of the pages folder, by their plain names.
    static const QRegularExpression plainName(QStringLiteral("^[a-z-]+\\.(html|css|txt)$"));
    const QString name = lastSegment(request.path);
    // Building the QFile touches nothing on disk. The || below calls open() only once the name has
    // matched, so "Form.html", with its capital letter, is turned away before that.
    QFile file(kPages + name);
    if (!plainName.match(name).hasMatch() || !file.open(QIODevice::ReadOnly)) {
      return FakeAnswer::raw(404, "Not found", "text/plain");
    }
    // No booking is known here, so a {booking} placeholder in a page becomes empty text.
    return FakeAnswer::raw(200, filledIn(QString::fromUtf8(file.readAll())).toUtf8(), mediaTypeOf(name));
  });
  // A link to a host that never answers: the web view's first load is never finished.
  server_.setAnswer("GET", QStringLiteral("/never-answers"), FakeAnswer::hang());
}

// Makes a new order for each call instead of adding to an earlier one. The reply carries the id
// and access token that the client must send back as oid and oat.
FakeAnswer BookingDemo::addToCart(const RecordedRequest& request) {
  const QJsonObject body = request.json().object();
  const auto resource =
      byId(platform_.resources, body.value(QStringLiteral("resource_id")).toVariant().toString());
  if (!resource) {
    return notFound(QStringLiteral("No such resource"));
  }
  // One counter numbers the booking and its order: the first call gives demo-booking-1001, D-1001
  // and demo-order-1. Starting above 1000 keeps these apart from the bookings DemoPlatform numbers
  // from 1. An unknown resource uses up no number.
  ++made_;
  QJsonObject booking{{QStringLiteral("id"), QStringLiteral("demo-booking-%1").arg(1000 + made_)},
                      {QStringLiteral("type"), QStringLiteral("bookings")},
                      {QStringLiteral("number"), QStringLiteral("D-%1").arg(1000 + made_)},
                      {QStringLiteral("status"), QStringLiteral("reserved")},
                      {QStringLiteral("start_date"), body.value(QStringLiteral("start_date"))},
                      {QStringLiteral("end_date"), body.value(QStringLiteral("end_date"))},
                      {QStringLiteral("resource"), reference(*resource)}};
  // The service ids are the keys of a JSON object, and keys() sorts them as text, so of "7" and
  // "12" the "12" is used. Without keys, value(0) gives an empty string instead of failing.
  const QStringList serviceIds = body.value(QStringLiteral("service_id")).toObject().keys();
  if (const auto service = byId(resource->value(QStringLiteral("services")).toArray(), serviceIds.value(0))) {
    booking.insert(QStringLiteral("service"), reference(*service));
  }
  // The expiry is written in UTC to the whole second, and liveOrder parses it back. With the
  // default 600 seconds, an order made at 10:00:00.7 expires at 10:10:00. The token is a random
  // 64-bit number in base 36, so it has only digits and lower-case letters.
  const QJsonObject order{
      {QStringLiteral("id"), QStringLiteral("demo-order-%1").arg(made_)},
      {QStringLiteral("type"), QStringLiteral("orders")},
      {QStringLiteral("access_token"), QString::number(QRandomGenerator::global()->generate64(), 36)},
      {QStringLiteral("expires_at"),
       QDateTime::currentDateTimeUtc().addSecs(options_.orderExpiry.count()).toString(Qt::ISODate)},
      {QStringLiteral("bookings"), QJsonArray{booking}}};
  orders_.insert(order.value(QStringLiteral("id")).toString(), order);
  return FakeAnswer::json(jsonApiDocument(order));
}

// Filters the booking out and keeps the rest of the order, its expiry included, so removing does
// not extend the time. An id that is not in the order changes nothing, and an emptied order stays
// stored with an empty list.
FakeAnswer BookingDemo::removeFromCart(const RecordedRequest& request) {
  const QJsonObject* order = liveOrder(request);
  if (!order) {
    return notFound(QStringLiteral("No such order"));
  }
  QJsonObject changed = *order;
  QJsonArray kept;
  for (const QJsonValue& booking : order->value(QStringLiteral("bookings")).toArray()) {
    if (booking.toObject().value(QStringLiteral("id")).toString() != lastSegment(request.path)) {
      kept.append(booking);
    }
  }
  changed.insert(QStringLiteral("bookings"), kept);
  // Replaces the stored order under its own id. The pointer from liveOrder leads into orders_, so
  // it must not be used after this.
  orders_.insert(changed.value(QStringLiteral("id")).toString(), changed);
  return FakeAnswer::json(jsonApiDocument(changed));
}

FakeAnswer BookingDemo::submit(const RecordedRequest& request) {
  // liveOrder gives null for an unknown id, a wrong token and a passed expiry alike, so all three
  // get the same answer.
  const QJsonObject* order = liveOrder(request);
  if (!order) {
    return FakeAnswer::errors(
        422, {QJsonObject{{QStringLiteral("title"), QStringLiteral("Order expired")},
                          {QStringLiteral("detail"), QStringLiteral("The order has expired")}}});
  }
  const QJsonObject answers = request.json().object();
  const QJsonObject orderReference{{QStringLiteral("id"), order->value(QStringLiteral("id"))},
                                   {QStringLiteral("type"), QStringLiteral("orders")}};
  QJsonArray accepted;
  for (const QJsonValue& value : order->value(QStringLiteral("bookings")).toArray()) {
    QJsonObject booking = value.toObject();
    booking.insert(QStringLiteral("status"), QStringLiteral("accepted"));
    // The number without its hyphen becomes the ticket code: D-1001 gives "!TIXBOOKD1001".
    // answerScan later finds the booking by comparing this text exactly.
    booking.insert(
        QStringLiteral("code"),
        QStringLiteral("!TIXBOOK%1").arg(booking.value(QStringLiteral("number")).toString().remove(u'-')));
    booking.insert(QStringLiteral("email"),
                   answers.value(QStringLiteral("customer")).toObject().value(QStringLiteral("email")));
    // Null reads as an empty string in the scan's verdict, which means not yet checked in or out.
    booking.insert(QStringLiteral("check_in_date"), QJsonValue::Null);
    booking.insert(QStringLiteral("check_out_date"), QJsonValue::Null);
    // Appended before the order reference is inserted: the array stores its own copy, so only the
    // booking in the reply names its order.
    platform_.bookings.append(booking);
    booking.insert(QStringLiteral("order"), orderReference);
    accepted.append(booking);
  }
  // The copy must be made before the removal below, which ends the life of what order points to.
  // Once removed, a second submit of the same order is answered with 422.
  QJsonObject done = *order;
  done.insert(QStringLiteral("bookings"), accepted);
  done.remove(QStringLiteral("expires_at"));
  orders_.remove(order->value(QStringLiteral("id")).toString());
  // The submitted order goes out as a list of one, unlike the single order the cart endpoints
  // return.
  return FakeAnswer::json(jsonApiDocument(QJsonArray{done}));
}

FakeAnswer BookingDemo::checkoutForm(const RecordedRequest& request) const {
  const QJsonObject* order = liveOrder(request);
  if (!order) {
    return notFound(QStringLiteral("No such order"));
  }
  // An order emptied by removeFromCart has no first booking; at(0) then gives undefined, and the
  // id ends up empty.
  const QString bookingId = order->value(QStringLiteral("bookings"))
                                .toArray()
                                .at(0)
                                .toObject()
                                .value(QStringLiteral("id"))
                                .toString();
  // Turning the form into text lets one replacement reach placeholders at any depth. The values go
  // in unescaped, so they must not contain quotes or backslashes, or the text would no longer
  // parse.
  const QString form =
      QString::fromUtf8(QJsonDocument(content_.value(QStringLiteral("checkout_form")).toObject())
                            .toJson(QJsonDocument::Compact));
  return plainJson(QJsonDocument::fromJson(filledIn(form, bookingId).toUtf8()).object());
}

// Matches the trimmed query against title or subtitle, ignoring case. An empty or missing query is
// contained in each text, so it lists all hosts.
FakeAnswer BookingDemo::hosts(const RecordedRequest& request) const {
  const QString query = request.queryValues(QStringLiteral("q")).value(0).trimmed();
  QJsonArray found;
  for (const QJsonValue& value : content_.value(QStringLiteral("hosts")).toArray()) {
    const QJsonObject host = value.toObject();
    const QString title = host.value(QStringLiteral("title")).toString();
    const QString subtitle = host.value(QStringLiteral("subtitle")).toString();
    if (!title.contains(query, Qt::CaseInsensitive) && !subtitle.contains(query, Qt::CaseInsensitive)) {
      continue;
    }
    QJsonObject item{{QStringLiteral("value"), host.value(QStringLiteral("value"))},
                     {QStringLiteral("title"), title},
                     {QStringLiteral("subtitle"), subtitle},
                     {QStringLiteral("index_character"), host.value(QStringLiteral("index_character"))}};
    if (host.value(QStringLiteral("picture")).toBool()) {
      item.insert(QStringLiteral("image"),
                  filledIn(QStringLiteral("https://b.{authority}/files/hosts/%1.png")
                               .arg(host.value(QStringLiteral("value")).toString())));
    }
    found.append(item);
  }
  return plainJson(QJsonObject{{QStringLiteral("data"), found}});
}

// Returns a pointer into orders_, valid only until that hash is next changed. The token is
// compared only after the id was found, since the end iterator must not be dereferenced. An order
// counts as expired from the very second in expires_at.
const QJsonObject* BookingDemo::liveOrder(const RecordedRequest& request) const {
  const auto found = orders_.constFind(request.queryValues(QStringLiteral("oid")).value(0));
  if (found == orders_.cend() || found->value(QStringLiteral("access_token")).toString() !=
                                     request.queryValues(QStringLiteral("oat")).value(0)) {
    return nullptr;
  }
  const QDateTime expiry =
      QDateTime::fromString(found->value(QStringLiteral("expires_at")).toString(), Qt::ISODate);
  return expiry > QDateTime::currentDateTimeUtc() ? &*found : nullptr;
}

// Works on its own copy of the text and asks the server for its authority on each call. Without a
// booking id, {booking} is replaced by nothing.
QString BookingDemo::filledIn(QString text, const QString& bookingId) const {
  return text.replace(QStringLiteral("{authority}"), server_.authority())
      .replace(QStringLiteral("{booking}"), bookingId);
}
