/*
 * Checks the details of a queue ticket by decoding the QR code from the drawn widget. An
 * environment text and a region give the web authority, setWebAuthority() hands it to the details,
 * and the code on the ground must then read as the status address of the booking. Other cases
 * cover a changed region, a region without an authority, a booking without a ticket and the height
 * for each screen class tested.
 */
#include "core/services/environment/environment_utils.h"
#include "support/qr_reading.h"
#include "ui/kit/text/ticket_details.h"

#include <QTest>

namespace {

// Holds hosts for the two cloud regions only; a custom region carries its host in its own wrapper.
const QString kEnv = QStringLiteral("WEB_AUTHORITY_EU_CLOUD=eu.example.test\n"
                                    "WEB_AUTHORITY_EU_PLUS_CLOUD=plus.example.test\n");

EnvironmentUtils environment() {
  return EnvironmentUtils(EnvFile::parse(kEnv));
}

// Leaving out `ticket` gives a booking with ticket A17; std::nullopt leaves queueTicket unset.
BookingOrder booking(const QString& number, std::optional<QString> ticket = QStringLiteral("A17")) {
  BookingOrder order;
  order.id = QStringLiteral("1");
  order.number = number;
  if (ticket) {
    order.queueTicket = QueueTicket{*ticket};
  }
  return order;
}

Look lookOf(ScreenClass screen) {
  Look look;
  look.screen = screen;
  return look;
}

// The details on a ground of the colour, as a page places them.
struct Shown {
  // Parent and owner of the details, so it has to be declared before them.
  QWidget ground;
  TicketDetails* details;

  Shown(const BookingOrder& order, const Look& look, const QColor& background)
      : details(new TicketDetails(order, look, &ground)) {
    ground.setAutoFillBackground(true);
    QPalette colors = ground.palette();
    // autoFillBackground paints with the Window colour, so this is what the code has to stand out
    // against.
    colors.setColor(QPalette::Window, background);
    ground.setPalette(colors);
    ground.resize(800, 600);
    // Only the width is imposed; the height is the one the details already have after
    // construction.
    details->setGeometry(0, 0, 800, details->height());
    ground.show();
  }
};

} // namespace

class TicketDetailsTest : public QObject {
  Q_OBJECT
private Q_SLOTS:
  void codeReadsAsTheStatusAddress_data() {
    QTest::addColumn<DataHostRegionWrapper>("region");
    QTest::addColumn<QString>("number");
    QTest::addColumn<ScreenClass>("screen");
    QTest::addColumn<QColor>("background");
    QTest::addColumn<QString>("address");
    const DataHostRegionWrapper eu{DataHostRegion::euCloud, std::nullopt};
    const DataHostRegionWrapper custom{DataHostRegion::custom, QStringLiteral("kiosk.test:8443")};
    QTest::newRow("first cloud, on white")
        << eu << "42" << ScreenClass::tablet << QColor(Qt::white) << "https://eu.example.test/b/booking/42";
    // The same address on a dark ground: what is decoded must not depend on the colour behind the
    // details.
    QTest::newRow("first cloud, on a dark panel")
        << eu << "42" << ScreenClass::tablet << QColor(0x20, 0x20, 0x28)
        << "https://eu.example.test/b/booking/42";
    QTest::newRow("phone, on black") << eu << "42" << ScreenClass::phone << QColor(Qt::black)
                                     << "https://eu.example.test/b/booking/42";
    // The port stays in the address and the number is percent-encoded: the space becomes %20, and
    // "ü", two bytes in UTF-8, becomes %C3%BC.
    QTest::newRow("custom host, number to encode")
        << custom << "B 7ü" << ScreenClass::terminal << QColor(0x10, 0x30, 0x60)
        << "https://kiosk.test:8443/b/booking/B%207%C3%BC";
  }
  void codeReadsAsTheStatusAddress() {
    QFETCH(DataHostRegionWrapper, region);
    QFETCH(QString, number);
    QFETCH(ScreenClass, screen);
    QFETCH(QColor, background);
    QFETCH(QString, address);
    Shown shown(booking(number), lookOf(screen), background);
    shown.details->setWebAuthority(environment().webAuthorityOrNone(region));
    // Checked apart from the drawing, so a wrong address can be told from a code that cannot be
    // read.
    QCOMPARE(shown.details->address(), address);
    // Decodes the whole ground, not just the details, so the background colour takes part in the
    // test.
    QCOMPARE(decodedQrText(shown.ground), address);
  }

  void aChangedRegionRedrawsTheCode() {
    Shown shown(booking(QStringLiteral("42")), lookOf(ScreenClass::fullHD), Qt::white);
    shown.details->setWebAuthority(environment().webAuthorityOrNone({DataHostRegion::euCloud, std::nullopt}));
    QCOMPARE(decodedQrText(shown.ground), QStringLiteral("https://eu.example.test/b/booking/42"));
    // Booking and widget stay the same. A code kept from the first drawing would still decode as
    // the eu address.
    shown.details->setWebAuthority(
        environment().webAuthorityOrNone({DataHostRegion::euPlusCloud, std::nullopt}));
    QCOMPARE(decodedQrText(shown.ground), QStringLiteral("https://plus.example.test/b/booking/42"));
  }

  void aRegionWithoutAuthorityShowsNoCode() {
    Shown shown(booking(QStringLiteral("42")), lookOf(ScreenClass::tablet), Qt::white);
    // The custom region has no host of its own and kEnv names none for it, so there is nothing to
    // encode.
    shown.details->setWebAuthority(environment().webAuthorityOrNone({DataHostRegion::custom, std::nullopt}));
    QCOMPARE(shown.details->address(), QString());
    QCOMPARE(decodedQrText(shown.ground), QString());
  }

  void withoutQueueTicketTakesNoSpace() {
    Shown shown(booking(QStringLiteral("42"), std::nullopt), lookOf(ScreenClass::tablet), Qt::white);
    // Shown asks for a width of 800 pixels, so the details have to hold their size at zero against
    // setGeometry().
    QCOMPARE(shown.details->size(), QSize(0, 0));
    // An invalid hint, as a plain QWidget without a layout gives, asks for no space either and is
    // counted as zero.
    QCOMPARE(shown.details->sizeHint().isValid() ? shown.details->sizeHint() : QSize(0, 0), QSize(0, 0));
  }

  void heightFollowsTheScreenClass_data() {
    QTest::addColumn<ScreenClass>("screen");
    QTest::addColumn<int>("height");
    QTest::newRow("phone") << ScreenClass::phone << 160;
    QTest::newRow("tablet") << ScreenClass::tablet << 220;
    QTest::newRow("terminal") << ScreenClass::terminal << 440;
  }
  void heightFollowsTheScreenClass() {
    QFETCH(ScreenClass, screen);
    QFETCH(int, height);
    Shown shown(booking(QStringLiteral("42")), lookOf(screen), Qt::white);
    // Shown hands the details their own height back, so this is the height they chose, 440 on a
    // terminal for instance, and not one the test set.
    QCOMPARE(shown.details->height(), height);
  }
};

QTEST_MAIN(TicketDetailsTest)
#include "ticket_details_widget_test.moc"
