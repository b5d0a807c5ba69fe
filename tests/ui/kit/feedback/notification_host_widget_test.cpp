/*
 * Checks that NotificationHost keeps one card at a time, places it in its window and removes it
 * after its lifetime. Tests call showError() or showText() and read the card through current(),
 * which is null when nothing is shown. The first test follows a card from arrival to removal in a
 * visible window; the others check texts, fonts and widths on a host that is never shown.
 */
#include "ui/kit/feedback/error_snack_bar.h"
#include "ui/kit/feedback/notification_host.h"

#include "l10n/l10n.h"

#include <QLabel>
#include <QTest>

using namespace std::chrono_literals;

namespace {

// The title differs from every title the tests expect, so a card that showed the server's title
// for a typed error would be noticed.
ErrorModel typed(ErrorType type, std::optional<QString> detail = std::nullopt) {
  return ErrorModel{QStringLiteral("Server title"), std::move(detail), type, std::nullopt};
}

} // namespace

class NotificationHostTest : public QObject {
  Q_OBJECT
private Q_SLOTS:
  void threeInARowLeaveOneCardWithTheLastTextGoneAfterItsTime() {
    QWidget window;
    window.resize(1024, 768);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // A short lifetime, long enough to inspect the card and short enough for the test to wait
    // until it is gone.
    NotificationHost notifications(&window, 400ms);
    notifications.showError(typed(ErrorType::noInternet));
    notifications.showError(typed(ErrorType::failedToPrint));
    notifications.showText(QStringLiteral("Saved"));
    // Replaced cards may take a moment to be deleted, so the test waits until one is left.
    QTRY_COMPARE(window.findChildren<ErrorSnackBar*>().size(), 1);
    ErrorSnackBar* card = notifications.current();
    QVERIFY(card);
    QCOMPARE(card->title()->text(), QStringLiteral("Saved"));
    QVERIFY(!card->isFramed());
    QCOMPARE(card->line(), nullptr);
    // QRect::bottom() is the last row inside the rectangle, hence the + 1. The card may still be
    // moving, so its final place is waited for: 768 - 70 = 698.
    QTRY_COMPARE(card->geometry().bottom() + 1, window.height() - 70);
    QCOMPARE(card->width(), 350);
    QCOMPARE(card->x(), (1024 - 350) / 2);
    // After this the card is deleted and the pointer above must not be used any more.
    QTRY_VERIFY(window.findChildren<ErrorSnackBar*>().isEmpty());
    QCOMPARE(notifications.current(), nullptr);
  }

  void cardsTakeTheirTextsAndSizesFromTheKindAndTheScreen_data() {
    QTest::addColumn<QSize>("window");
    QTest::addColumn<ErrorModel>("error");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("titleSize");
    QTest::addColumn<int>("width");
    const L10n l10n;
    // This kind has a fixed second line, so the detail that was passed in does not appear.
    QTest::newRow("too early, terminal")
        << QSize(2160, 3840) << typed(ErrorType::scanTooEarly, QStringLiteral("detail"))
        << l10n.qrCodeScanErrorTitle() << l10n.scanTooEarlyMessage() << 34 << 350;
    // 390 - 70 = 320 is below the 350 of the wider windows, so the card shrinks with a narrow
    // window.
    QTest::newRow("failed to print without detail, phone")
        << QSize(390, 800) << typed(ErrorType::failedToPrint) << l10n.failedToPrint() << QString() << 17
        << 390 - 70;
    QTest::newRow("narrow landscape tablet") << QSize(1000, 700) << typed(ErrorType::generalError)
                                             << l10n.generalErrorTitle() << QString() << 17 << 350;
  }

  void cardsTakeTheirTextsAndSizesFromTheKindAndTheScreen() {
    QFETCH(QSize, window);
    QFETCH(ErrorModel, error);
    QFETCH(QString, title);
    QFETCH(QString, line);
    QFETCH(int, titleSize);
    QFETCH(int, width);
    QWidget host;
    host.resize(window);
    NotificationHost notifications(&host);
    notifications.showError(error);
    ErrorSnackBar* card = notifications.current();
    QVERIFY(card->isFramed());
    QCOMPARE(card->title()->text(), title);
    QCOMPARE(card->title()->font().pixelSize(), titleSize);
    // A card without a second line has no label for it; an empty string in the table stands for
    // that case.
    QCOMPARE(card->line() ? card->line()->text() : QString(), line);
    if (card->line()) {
      QCOMPARE(card->line()->font().pixelSize(), titleSize == 34 ? 30 : 15);
      // Plain text keeps a detail that contains markup from being rendered as rich text.
      QCOMPARE(card->line()->textFormat(), Qt::PlainText);
    }
    QCOMPARE(card->width(), width);
  }

  // An empty text creates no card at all, while three spaces count as a message without content
  // and get the general title.
  void aBlankTextShowsTheGeneralTitleAnEmptyOneNothing() {
    QWidget host;
    host.resize(800, 600);
    NotificationHost notifications(&host);
    notifications.showText(QString());
    QCOMPARE(notifications.current(), nullptr);
    notifications.showText(QStringLiteral("   "));
    QCOMPARE(notifications.current()->title()->text(), L10n().generalErrorTitle());
  }
};

QTEST_MAIN(NotificationHostTest)
#include "notification_host_widget_test.moc"
