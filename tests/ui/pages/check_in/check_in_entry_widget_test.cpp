/*
 * Checks how the entry invites the visitor, with no server, session or navigator around it. A
 * table of mode and panel combinations goes through setPanel, and title, subtitle and the
 * visibility of the address field are compared. A second test types into the field and follows its
 * error message. The expected titles and subtitles come from L10n, so rewording a text does not
 * break a row.
 */
#include "ui/pages/check_in/check_in_entry.h"

#include "l10n/l10n.h"
#include "ui/kit/inputs/labeled_text_field.h"

#include <QLabel>
#include <QTest>

Q_DECLARE_METATYPE(std::optional<DisplayPanel>)

namespace {
DisplayPanel panelWith(bool interaction, bool booking) {
  DisplayPanel panel;
  panel.allowInteraction = interaction;
  panel.allowBooking = booking;
  panel.allowCheckIn = true;
  // One flag sets both the panel's booking permission and the last field of its only tile, so no
  // row covers the two disagreeing.
  panel.widgets = {
      DisplayItem{QStringLiteral("w1"), QStringLiteral("12"), std::nullopt, std::nullopt, booking}};
  return panel;
}
} // namespace

class CheckInEntryWidgetTest : public QObject {
  Q_OBJECT
private Q_SLOTS:
  void invitesByModeAndPanel_data() {
    QTest::addColumn<bool>("isCheckIn");
    QTest::addColumn<std::optional<DisplayPanel>>("panel");
    QTest::addColumn<QString>("title");
    QTest::addColumn<bool>("typing");
    const L10n l10n;
    QTest::newRow("check-in, typing")
        << true << std::optional(panelWith(true, true)) << l10n.checkInTitle() << true;
    // This row and the next differ in booking alone, and that alone changes the expected title.
    QTest::newRow("check-in, scan only, booking") << true << std::optional(panelWith(false, true))
                                                  << l10n.checkInRegistrationNoInteractionTitle() << false;
    QTest::newRow("check-in, scan only")
        << true << std::optional(panelWith(false, false)) << l10n.checkInNoInteractionTitle() << false;
    QTest::newRow("check-in, no panel")
        << true << std::optional<DisplayPanel>() << l10n.checkInNoInteractionTitle() << false;
    QTest::newRow("check-out, typing")
        << false << std::optional(panelWith(true, false)) << l10n.checkOutBookingTitle() << true;
    QTest::newRow("check-out, scan only")
        << false << std::optional(panelWith(false, true)) << l10n.checkOutBookingTitle() << false;
  }

  void invitesByModeAndPanel() {
    QFETCH(bool, isCheckIn);
    QFETCH(std::optional<DisplayPanel>, panel);
    QFETCH(QString, title);
    QFETCH(bool, typing);
    CheckInEntry entry(isCheckIn);
    entry.setPanel(panel);
    QCOMPARE(entry.title()->text(), title);
    const L10n l10n;
    QCOMPARE(entry.subtitle()->text(), isCheckIn ? l10n.checkInSubtitle() : l10n.checkOutBookingSubtitle());
    // The entry is not shown in this test, so isVisible() would be false in each row;
    // isVisibleTo() tells whether the field would appear with the entry.
    QCOMPARE(entry.emailField()->isVisibleTo(&entry), typing);
    QCOMPARE(entry.title()->textFormat(), Qt::PlainText);
  }

  // Capitals become small letters as they are typed; emptying the field takes back its message.
  void theAddressIsTypedInSmallLettersAndEmptyingItClearsTheMessage() {
    CheckInEntry entry(true);
    entry.setPanel(panelWith(true, false));
    // Must come before the checks on the error line, since isVisible() needs a shown window.
    entry.show();
    QTest::keyClicks(entry.emailField()->editor(), QStringLiteral("Ada@"));
    QCOMPARE(entry.email(), QStringLiteral("ada@"));
    QVERIFY(!entry.validate());
    QVERIFY(entry.emailField()->errorLine()->isVisible());
    entry.emailField()->setText(QString());
    QVERIFY(!entry.emailField()->errorLine()->isVisible());
  }
};

QTEST_MAIN(CheckInEntryWidgetTest)
#include "check_in_entry_widget_test.moc"
