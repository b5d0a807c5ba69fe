/*
 * Sends key strokes to a real window and checks which codes the keyboard scanner publishes.
 * Characters are collected from init on, and Return ends a code, which listeners hear on a later
 * turn of the event loop. The tests also look at the window's own controls, since the keys must
 * still reach the focused field or button. Strokes go to the window and not to a widget, so the
 * window has to be active before any are sent.
 */
#include "core/services/scan/hid_input_service.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <QWindow>

namespace {
// A window with an e-mail field and a button, as the check-in page has.
struct Screen {
  // Field and button are created without a parent; adding them to the layout makes them children
  // of the window, which deletes them. Auto-default lets Return press the button while it has the
  // focus.
  Screen() {
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(field);
    layout->addWidget(button);
    button->setAutoDefault(true);
    window.show();
    window.activateWindow();
  }

  // A widget has no window handle until its native window is created, which the show call in the
  // constructor brings about.
  QWindow* handle() const { return window.windowHandle(); }

  QWidget window;
  QLineEdit* field = new QLineEdit;
  QPushButton* button = new QPushButton(QStringLiteral("Check in"));
};

// Key strokes as the window system delivers them: "type:<text>" clicks one key per character;
// "Return", "KeypadEnter", "Shift" click that key; "Dead:<accent>" clicks a dead key that carries its
// accent as text; "Release:<c>" is a release alone.
void strike(QWindow* window, const QStringList& strokes) {
  for (const QString& stroke : strokes) {
    if (stroke.startsWith(QLatin1String("type:"))) {
      for (const QChar character : stroke.mid(5)) {
        // Qt's key codes for letters are those of the capitals, so "a" is sent as Key_A while the
        // text keeps its small letter.
        const auto key = Qt::Key(character.toUpper().unicode());
        QTest::sendKeyEvent(QTest::Click, window, key, QString(character), Qt::NoModifier);
      }
    } else if (stroke == QLatin1String("Return")) {
      QTest::keyClick(window, Qt::Key_Return);
    } else if (stroke == QLatin1String("KeypadEnter")) {
      // The keypad's Enter has a key code of its own, different from that of Return.
      QTest::keyClick(window, Qt::Key_Enter, Qt::KeypadModifier);
    } else if (stroke == QLatin1String("Shift")) {
      QTest::keyClick(window, Qt::Key_Shift);
    } else if (stroke.startsWith(QLatin1String("Dead:"))) {
      // The key code is that of the acute accent, whatever text follows the prefix.
      QTest::sendKeyEvent(QTest::Click, window, Qt::Key_Dead_Acute, stroke.mid(5), Qt::NoModifier);
    } else if (stroke.startsWith(QLatin1String("Release:"))) {
      const QString text = stroke.mid(8);
      QTest::sendKeyEvent(QTest::Release, window, Qt::Key(text.at(0).toUpper().unicode()), text,
                          Qt::NoModifier);
    } else {
      QFAIL(qPrintable(QStringLiteral("unknown stroke ") + stroke));
    }
  }
}

QStringList texts(const QSignalSpy& spy) {
  QStringList result;
  for (const QList<QVariant>& arguments : spy) {
    result.append(arguments.at(0).toString());
  }
  return result;
}
} // namespace

class HidInputServiceTest : public QObject {
  Q_OBJECT
private Q_SLOTS:
  void publishesWhatWasTypedBeforeReturn_data() {
    QTest::addColumn<QStringList>("strokes");
    QTest::addColumn<QStringList>("codes");
    QTest::newRow("a code and Return")
        << QStringList{"type:!TIX-4f9a2C", "Return"} << QStringList{"!TIX-4f9a2C"};
    QTest::newRow("spaces kept inside") << QStringList{"type: AB C", "Return"} << QStringList{" AB C"};
    QTest::newRow("Return alone") << QStringList{"Return"} << QStringList{};
    // Return throws the blanks away without publishing them, and they must not turn up in front of
    // the X either.
    QTest::newRow("only spaces") << QStringList{"type:   ", "Return", "type:X", "Return"} << QStringList{"X"};
    // A and B stay collected across the keypad's Enter, and the C joins them.
    QTest::newRow("the keypad's Enter ends nothing")
        << QStringList{"type:AB", "KeypadEnter", "type:C", "Return"} << QStringList{"ABC"};
    QTest::newRow("releases, modifiers and dead keys add nothing")
        << QStringList{"Shift", "type:A", "Release:x", "Dead:´", "type:B", "Return"} << QStringList{"AB"};
    QTest::newRow("two codes in quick succession")
        << QStringList{"type:CUS!1", "Return", "type:CUS!2", "Return"} << QStringList{"CUS!1", "CUS!2"};
  }

  void publishesWhatWasTypedBeforeReturn() {
    QFETCH(QStringList, strokes);
    QFETCH(QStringList, codes);
    Screen screen;
    QVERIFY(QTest::qWaitForWindowActive(&screen.window));
    HidInputService scanner(*qApp);
    QSignalSpy published(&scanner, &BarcodeScannerService::scannedCode);
    scanner.init();

    strike(screen.handle(), strokes);

    // For a row that expects no codes this is true at once, before a late one could arrive. In
    // that case the second comparison, after the events have been processed, is the one that
    // counts.
    QTRY_COMPARE(texts(published), codes);
    // Listeners hear codes on a later turn of the event loop: nothing more is on its way.
    QCoreApplication::processEvents();
    QCOMPARE(texts(published), codes);
  }

  void theFocusedFieldStillGetsEveryCharacter() {
    Screen screen;
    QVERIFY(QTest::qWaitForWindowActive(&screen.window));
    screen.field->setFocus();
    HidInputService scanner(*qApp);
    QSignalSpy published(&scanner, &BarcodeScannerService::scannedCode);
    scanner.init();

    strike(screen.handle(), {"type:ana@example.org"});

    // Looked at before Return is sent: the characters reach the field as they are typed and are
    // not held back until the code ends.
    QCOMPARE(screen.field->text(), QStringLiteral("ana@example.org"));
    strike(screen.handle(), {"Return"});
    QTRY_COMPARE(texts(published), QStringList{"ana@example.org"});
  }

  // The scanner takes no key from the visitor: a typed address is sent with Return, a focused button
  // is pressed by it. A shortcut on Return gives way to the focused control while a code ends.
  void theReturnReachesTheFocusedControl_data() {
    QTest::addColumn<bool>("focusButton");
    QTest::addColumn<bool>("byShortcut");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("presses");
    QTest::addColumn<int>("fieldReturns");
    QTest::newRow("focused field, address") << false << false << "ana@example.org" << 0 << 1;
    QTest::newRow("focused button, code") << true << false << "!TIX-1" << 1 << 0;
    QTest::newRow("focused button, no code") << true << false << "" << 1 << 0;
    // With a code under way the shortcut stands back, so the field gets the Return and the button
    // is not pressed.
    QTest::newRow("Return shortcut, code: the field has it") << false << true << "!TIX-1" << 0 << 1;
    // With nothing typed there is no code to end, so the shortcut acts as usual and the field gets
    // no Return.
    QTest::newRow("Return shortcut, no code: the shortcut has it") << false << true << "" << 1 << 0;
  }

  void theReturnReachesTheFocusedControl() {
    QFETCH(bool, focusButton);
    QFETCH(bool, byShortcut);
    QFETCH(QString, typed);
    QFETCH(int, presses);
    QFETCH(int, fieldReturns);
    Screen screen;
    QVERIFY(QTest::qWaitForWindowActive(&screen.window));
    if (byShortcut) {
      // Without auto-default only the shortcut can make Return press the button, so a press is
      // clearly its doing.
      screen.button->setAutoDefault(false);
      screen.button->setShortcut(Qt::Key_Return);
    }
    if (focusButton) {
      screen.button->setFocus();
    } else {
      screen.field->setFocus();
    }
    QVERIFY(QTest::qWaitForWindowActive(&screen.window));
    HidInputService scanner(*qApp);
    QSignalSpy published(&scanner, &BarcodeScannerService::scannedCode);
    // A shortcut clicks a moment later, but presses at once.
    QSignalSpy pressed(screen.button, &QPushButton::pressed);
    // Emitted by the field only if the Return actually gets to it.
    QSignalSpy returned(screen.field, &QLineEdit::returnPressed);
    scanner.init();

    // With nothing typed the first stroke is a bare "type:", which sends no key.
    strike(screen.handle(), {"type:" + typed, "Return"});

    QTRY_COMPARE(texts(published), typed.isEmpty() ? QStringList{} : QStringList{typed});
    // Gives a late code or press the chance to arrive before the exact counts are compared.
    QCoreApplication::processEvents();
    QCOMPARE(pressed.size(), presses);
    QCOMPARE(returned.size(), fieldReturns);
  }

  // AB comes before init and EF with its Return after dispose, so both are ignored. CD was
  // collected in between and survives the dispose, and after the second init the G joins it: CDG.
  void collectsOnlyBetweenInitAndDisposeAndKeepsWhatItHas() {
    Screen screen;
    QVERIFY(QTest::qWaitForWindowActive(&screen.window));
    HidInputService scanner(*qApp);
    QSignalSpy published(&scanner, &BarcodeScannerService::scannedCode);

    strike(screen.handle(), {"type:AB"});
    scanner.init();
    strike(screen.handle(), {"type:CD"});
    scanner.dispose();
    strike(screen.handle(), {"type:EF", "Return"});
    scanner.init();
    strike(screen.handle(), {"type:G", "Return"});

    QTRY_COMPARE(texts(published), QStringList{"CDG"});
  }
};

QTEST_MAIN(HidInputServiceTest)
#include "hid_input_service_widget_test.moc"
