/*
 * Checks the drop-down in its three modes, multiple, single and picker, and the sizes of the drawn
 * radio and checkbox. Window places the control between two line edits, so focus can arrive from
 * one and be handed on to the other. A tap on a row makes the control report its choice, the owner
 * passes it back with setChosen(), and header, error and focus are checked after that. In picker
 * mode a coroutine takes the place of the list, and its result tells whether a value was picked.
 */
#include "ui/kit/inputs/raw_checkbox.h"
#include "ui/kit/inputs/raw_radio.h"
#include "ui/kit/inputs/selection_dropdown_button.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

namespace {

const QString kMessage = QStringLiteral("Please check your input");

Look tablet() {
  Look look;
  look.screen = ScreenClass::tablet;
  return look;
}

// A form of three controls: a text line, the drop-down and a text line after it; the owner feeds
// every choice back, as the renderer does.
struct Window {
  // Builds the form and connects everything before it is shown. With the default of three items
  // the rows read A, B and C; the picker tests pass 0, as they need no list.
  explicit Window(SelectionDropdownButton::Mode mode, int items = 3)
      : before(new QLineEdit(&root)), button(new SelectionDropdownButton(mode, tablet(), &root)),
        after(new QLineEdit(&root)) {
    auto* column = new QVBoxLayout(&root);
    column->addWidget(before);
    column->addWidget(button);
    column->addWidget(after);
    // Takes up the spare height, so the controls keep their own size at the top of the 900 pixels.
    column->addStretch(1);
    QList<SelectionItem> list;
    for (int i = 0; i < items; ++i) {
      list.append({QString(QChar(u'A' + i)), QString()});
    }
    button->setLabel(QStringLiteral("Letters"));
    button->setItems(list);
    // The validator is told only whether there is a value, not which one, so the same one serves
    // all modes.
    button->setValidator(
        [](bool hasValue) { return hasValue ? std::nullopt : std::optional<QString>(kMessage); });
    QObject::connect(button, &SelectionDropdownButton::chosenItemsChanged, button,
                     [this](const QList<int>& chosen) { button->setChosen(chosen); });
    root.resize(600, 900);
    root.show();
    // A widget has keyboard focus only in the active window, and several tests check hasFocus().
    QApplication::setActiveWindow(&root);
  }

  void tap(int row) {
    QAbstractButton* target = button->rows().at(row);
    // An opened list may need a moment before the row is laid out and visible, and a click sent
    // earlier could miss it.
    QTRY_VERIFY(!target->visibleRegion().isEmpty());
    QTest::mouseClick(target, Qt::LeftButton);
  }

  // Declared first because the others take it as their parent. They are then created in the order
  // before, button, after, which is also the order the Tab key follows.
  QWidget root;
  QLineEdit* before;
  SelectionDropdownButton* button;
  QLineEdit* after;
};

} // namespace

class SelectionDropdownButtonTest : public QObject {
  Q_OBJECT
private Q_SLOTS:
  void multipleChoicesKeepTheOrderTheyWereTickedIn() {
    Window window(SelectionDropdownButton::Mode::multiple);
    // The spy starts after the window is built, so it counts only what the taps cause.
    QSignalSpy changes(window.button, &SelectionDropdownButton::chosenItemsChanged);
    QTest::mouseClick(window.button->header(), Qt::LeftButton);
    QVERIFY(window.button->isOpen());
    window.tap(2);
    window.tap(0);
    window.tap(1);
    QCOMPARE(changes.size(), 3);
    // Each signal carries the whole choice, not just the change. Rows 2, 0 and 1 were ticked in
    // that order, so the header reads C, A, B and not A, B, C.
    QCOMPARE(changes.last().first().value<QList<int>>(), (QList<int>{2, 0, 1}));
    QCOMPARE(window.button->headerText(), QStringLiteral("Letters: C, A, B"));
    // The list stays open for the next tick.
    QVERIFY(window.button->isOpen());
    QVERIFY(window.button->validate());
  }

  void anEmptiedMultipleChoiceIsInvalidAtOnce() {
    Window window(SelectionDropdownButton::Mode::multiple);
    window.button->setChosen({1});
    // A prefilled choice counts as answered before anything is touched.
    QVERIFY(window.button->validate());
    QTest::mouseClick(window.button->header(), Qt::LeftButton);
    // The row is already chosen, so this tap unticks it and leaves the choice empty.
    window.tap(1);
    QCOMPARE(window.button->chosen(), QList<int>());
    // The error appears with the change itself, as validate() is not called again after the tap.
    QCOMPARE(window.button->error(), std::optional<QString>(kMessage));
    QVERIFY(window.button->errorLine()->isVisibleTo(&window.root));
    QCOMPARE(window.button->headerText(), QStringLiteral("Letters"));
  }

  void aSingleChoiceClosesTheListAndHandsTheFocusOn() {
    Window window(SelectionDropdownButton::Mode::single);
    QSignalSpy chosen(window.button, &SelectionDropdownButton::chosenItem);
    // The constructor passes back only chosenItemsChanged, so the signal for a single choice needs
    // a connection of its own. Without it the header would not get the chosen item from the owner.
    QObject::connect(window.button, &SelectionDropdownButton::chosenItem, window.button,
                     [&window](int index) { window.button->setChosen({index}); });
    QTest::mouseClick(window.button->header(), Qt::LeftButton);
    window.tap(1);
    QCOMPARE(chosen.size(), 1);
    QVERIFY(!window.button->isOpen());
    // Closing the list moves the focus to the next control, possibly a little later, so the test
    // waits for it.
    QTRY_VERIFY(window.after->hasFocus());
    // The chosen row again: reported again, closed again.
    QTest::mouseClick(window.button->header(), Qt::LeftButton);
    window.tap(1);
    QCOMPARE(chosen.size(), 2);
    QCOMPARE(chosen.last().first().toInt(), 1);
    QVERIFY(!window.button->isOpen());
    QCOMPARE(window.button->headerText(), QStringLiteral("Letters: B"));
  }

  void focusArrivingByTraversalOpensTheList() {
    Window window(SelectionDropdownButton::Mode::single);
    window.before->setFocus();
    QTRY_VERIFY(window.before->hasFocus());
    // A real Tab key is needed: it gives the focus change a traversal reason, which setFocus()
    // without an argument does not.
    QTest::keyClick(window.before, Qt::Key_Tab);
    QTRY_VERIFY(window.button->header()->hasFocus());
    QVERIFY(window.button->isOpen());
  }

  void aDismissedPickerStaysClosedWhenTheFocusComesBack() {
    Window window(SelectionDropdownButton::Mode::picker, 0);
    int opened = 0;
    window.button->setPicker([&opened]() -> QCoro::Task<bool> {
      ++opened;
      // False stands for a picker closed without a value.
      co_return false;
    });
    window.before->setFocus();
    QTRY_VERIFY(window.before->hasFocus());
    QTest::keyClick(window.before, Qt::Key_Tab);
    QTRY_COMPARE(opened, 1);
    QVERIFY(!window.button->isPicking());
    // A closed picker gives the focus back by another way than traversal.
    window.after->setFocus(Qt::OtherFocusReason);
    // Focus that returns with the window is not traversal, so it must not open the picker again.
    // Otherwise a dismissed picker would reopen each time it closed, and opened would go above 1.
    window.button->header()->setFocus(Qt::ActiveWindowFocusReason);
    QTRY_VERIFY(window.button->header()->hasFocus());
    QCOMPARE(opened, 1);
    QCOMPARE(window.button->headerText(), QStringLiteral("Letters"));
    QVERIFY(!window.button->isOpen());
  }

  void aPickedValueIsShownAndHandsTheFocusOn() {
    Window window(SelectionDropdownButton::Mode::picker, 0);
    window.button->setPicker([&window]() -> QCoro::Task<bool> {
      // The value is stored before the coroutine returns true, so it is in place when the control
      // moves the focus on.
      window.button->setPicked(SelectionItem{QStringLiteral("05.06.2026"), QString()});
      co_return true;
    });
    QTest::mouseClick(window.button->header(), Qt::LeftButton);
    QTRY_VERIFY(window.after->hasFocus());
    QCOMPARE(window.button->headerText(), QStringLiteral("Letters: 05.06.2026"));
    QVERIFY(!window.button->error());
  }

  void aLongListScrollsInsideABoundedHeight() {
    Window window(SelectionDropdownButton::Mode::single, 20);
    QTest::mouseClick(window.button->header(), Qt::LeftButton);
    auto* scroll = window.button->findChild<QScrollArea*>();
    QVERIFY(scroll);
    // The height stops at 6 * 76 = 456 pixels and the rest is reached by scrolling, while rows()
    // still holds all 20 entries.
    QCOMPARE(scroll->height(), 6 * 76);
    QCOMPARE(window.button->rows().size(), 20);
  }

  void drawnControlsTakeTheirSizePerScreenClass_data() {
    QTest::addColumn<ScreenClass>("screen");
    QTest::addColumn<bool>("large");
    QTest::addColumn<int>("radio");
    QTest::addColumn<int>("box");
    QTest::newRow("phone") << ScreenClass::phone << false << 20 << 20;
    QTest::newRow("tablet") << ScreenClass::tablet << false << 26 << 26;
    QTest::newRow("terminal") << ScreenClass::terminal << false << 52 << 52;
    // The large setting changes only the radio, from 20 to 36 on a phone and from 52 to 100 on a
    // terminal. The checkbox is never given it and keeps its normal size.
    QTest::newRow("large on a phone") << ScreenClass::phone << true << 36 << 20;
    QTest::newRow("large on a terminal") << ScreenClass::terminal << true << 100 << 52;
  }

  void drawnControlsTakeTheirSizePerScreenClass() {
    QFETCH(ScreenClass, screen);
    QFETCH(bool, large);
    QFETCH(int, radio);
    QFETCH(int, box);
    Look look;
    look.screen = screen;
    RawRadio circle(look);
    circle.setLarge(large);
    RawCheckbox tick(look);
    QCOMPARE(circle.size(), QSize(radio, radio));
    QCOMPARE(tick.size(), QSize(box, box));
  }
};

QTEST_MAIN(SelectionDropdownButtonTest)
#include "selection_dropdown_button_widget_test.moc"
