/*
 * Checks LabeledTextField alone and as part of a Form: box heights, validation with scrolling, a
 * formatter and a change of look. Validation runs from Form::validate() through the validator of
 * each field, and the failing field then shows its message and is scrolled into view. The editing
 * tests hold on to the inner line editor, so they also show that the cursor, and in the last test
 * the focus, survive formatting and restyling.
 */
#include "ui/kit/inputs/form.h"
#include "ui/kit/inputs/labeled_text_field.h"
#include "ui/utilities/validators.h"

#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>

namespace {

Look lookOn(ScreenClass screen) {
  Look look;
  look.screen = screen;
  return look;
}

} // namespace

class LabeledTextFieldTest : public QObject {
  Q_OBJECT
private Q_SLOTS:
  void boxHeights_data() {
    QTest::addColumn<ScreenClass>("screen");
    QTest::addColumn<bool>("multiline");
    QTest::addColumn<bool>("labelled");
    // The height is that of the box alone, without the error line, which stands below it.
    QTest::addColumn<int>("height");
    QTest::newRow("tablet, label") << ScreenClass::tablet << false << true << 76;
    // A single-line box without a label is higher than one with a label: 92 against 76 on a
    // tablet.
    QTest::newRow("tablet, no label") << ScreenClass::tablet << false << false << 92;
    QTest::newRow("tablet, multi-line") << ScreenClass::tablet << true << true << 188;
    QTest::newRow("phone, label") << ScreenClass::phone << false << true << 52;
    QTest::newRow("terminal, no label") << ScreenClass::terminal << false << false << 184;
    QTest::newRow("terminal, multi-line") << ScreenClass::terminal << true << false << 396;
  }

  void boxHeights() {
    QFETCH(ScreenClass, screen);
    QFETCH(bool, multiline);
    QFETCH(bool, labelled);
    QFETCH(int, height);
    LabeledTextField field(lookOn(screen), multiline);
    if (labelled) {
      field.setLabel(QStringLiteral("E-mail"));
    }
    QCOMPARE(field.box()->height(), height);
  }

  void anInvalidFieldBelowTheFoldScrollsIntoViewWithItsMessage() {
    QScrollArea area;
    area.resize(600, 400);
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    Form form;
    QList<LabeledTextField*> fields;
    // Ten fields are more than the 400 pixels of the area can hold, so the field at index 8 starts
    // below the visible part.
    for (int i = 0; i < 10; ++i) {
      auto* field = new LabeledTextField(lookOn(ScreenClass::tablet));
      field->setLabel(QStringLiteral("Field %1").arg(i));
      field->setText(QStringLiteral("ok@example.com"));
      field->setValidator(
          [](const QString& text) { return validateEmail(text, QStringLiteral("Not an e-mail")); });
      column->addWidget(field);
      form.add(field);
      fields << field;
    }
    area.setWidget(content);
    area.setWidgetResizable(true);
    area.show();
    QVERIFY(QTest::qWaitForWindowExposed(&area));
    LabeledTextField* invalid = fields.at(8);
    invalid->setText(QStringLiteral("not an address"));
    // Makes sure that the field is out of sight at first; otherwise the scroll check further down
    // would prove nothing.
    QVERIFY(invalid->mapTo(&area, QPoint(0, 0)).y() > area.height());
    QVERIFY(!form.validate());
    QCOMPARE(invalid->error(), std::optional(QStringLiteral("Not an e-mail")));
    // Only the failing field gets an error; its valid neighbour stays without one.
    QCOMPARE(fields.at(7)->error(), std::nullopt);
    QVERIFY(invalid->errorLine()->isVisible());
    QCOMPARE(invalid->errorLine()->text(), QStringLiteral("Not an e-mail"));
    // A failed validation leaves the user's text as it was typed.
    QCOMPARE(invalid->text(), QStringLiteral("not an address"));
    const int top = invalid->mapTo(content, QPoint(0, 0)).y();
    // The field is brought to the top if the range allows it. Near the end of the column the
    // scroll bar reaches its maximum first, so the smaller of the two values is expected.
    QTRY_COMPARE(area.verticalScrollBar()->value(), std::min(top, area.verticalScrollBar()->maximum()));
    // QRect::bottom() is one less than the edge below the box, so the extra 1 leaves the true gap
    // of 6 pixels.
    QCOMPARE(invalid->errorLine()->y() - invalid->box()->geometry().bottom() - 1, 6);
    QVERIFY(area.viewport()->rect().contains(invalid->errorLine()->mapTo(area.viewport(), QPoint(0, 0))));
  }

  void theLowerCaseFormatterKeepsTheCursor() {
    LabeledTextField field(lookOn(ScreenClass::tablet));
    field.setFormatters({lowerCaseFormatter});
    field.show();
    QVERIFY(QTest::qWaitForWindowExposed(&field));
    auto* line = qobject_cast<QLineEdit*>(field.editor());
    line->setFocus();
    QTest::keyClicks(line, QStringLiteral("ABC"));
    QCOMPARE(field.text(), QStringLiteral("abc"));
    // Typing in the middle is the case that matters. From position 1 in "abc" two characters give
    // "axybc" and the cursor belongs at 1 + 2 = 3; a plain QLineEdit::setText() would leave it at
    // the end, at 5.
    line->setCursorPosition(1);
    QTest::keyClicks(line, QStringLiteral("XY"));
    QCOMPARE(field.text(), QStringLiteral("axybc"));
    QCOMPARE(line->cursorPosition(), 3);
  }

  void focusCursorAndTextSurviveANewLook() {
    QWidget window;
    auto* field = new LabeledTextField(lookOn(ScreenClass::tablet), false, &window);
    field->setLabel(QStringLiteral("Name"));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Fetched before the look changes and used after it, so the field must restyle this editor and
    // not replace it.
    auto* line = qobject_cast<QLineEdit*>(field->editor());
    line->setFocus();
    QTest::keyClicks(line, QStringLiteral("Jane Doe"));
    line->setCursorPosition(4);
    QVERIFY(field->floatingLabel()->isVisible());
    Look other = lookOn(ScreenClass::terminal);
    other.panel.accent = QColor(Qt::red);
    field->setLook(other);
    // Setting the text that is already there must not touch the editor: QLineEdit::setText() would
    // move the cursor from 4 to the end, at 8.
    field->setText(QStringLiteral("Jane Doe"));
    // Twice the 76 pixels of a labelled box on a tablet, which shows that the new look was
    // applied.
    QCOMPARE(field->box()->height(), 152);
    QCOMPARE(field->text(), QStringLiteral("Jane Doe"));
    QCOMPARE(line->cursorPosition(), 4);
    QVERIFY(line->hasFocus());
  }
};

QTEST_MAIN(LabeledTextFieldTest)
#include "labeled_text_field_widget_test.moc"
