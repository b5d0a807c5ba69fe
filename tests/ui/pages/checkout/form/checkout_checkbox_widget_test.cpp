/*
 * Tests the checkbox of the checkout form: ticking by its row, the required rule, stored answers,
 * and labels as plain text or HTML with links. The helpers build a form with one box under kKey
 * and find click points inside a label. Each test then clicks real widgets and compares the box,
 * its error line, the flow's stored result and the navigator's top page. The program has its own
 * main() because the link test opens a page with a web engine.
 */
#include "ui/app/navigator.h"
#include "ui/kit/inputs/raw_checkbox.h"
#include "ui/kit/inputs/tap_row.h"
#include "ui/kit/text/safe_rich_text.h"
#include "ui/kit/text/safe_text_document.h"
#include "ui/pages/checkout/form/checkout_checkbox.h"
#include "ui/pages/checkout/forms_page.h"
#include "ui/pages/web/web_view_route.h"

#include "support/checkout_form_fixture.h"
#include "support/web_engine_for_tests.h"

#include <QAbstractTextDocumentLayout>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>

namespace {

const QString kKey = QStringLiteral("meta.terms");
const QString kMessage = QStringLiteral("Please check your input");

// Builds a form whose only control is the box, with a label that contains tags but is not marked
// as HTML. The static_cast relies on the component type set here, and the returned box belongs to
// the form, so the form has to outlive its use.
CheckoutCheckbox* buildBox(CheckoutFormFixture& form, bool required, const QJsonObject& answers = {}) {
  CheckoutComponent box = formComponent(CheckoutComponentType::checkbox, kKey);
  if (required) {
    box = withRules(box, {QStringLiteral("required")});
  }
  box.label = QStringLiteral("I accept <b>the terms</b>");
  form.build({box}, answers);
  return static_cast<CheckoutCheckbox*>(form.control(kKey));
}

// The middle of the first character of `part` in the label.
QPoint pointOf(const SafeRichText* text, const QString& part) {
  const QTextDocument* document = text->document();
  const int position = document->toPlainText().indexOf(part);
  const QTextBlock block = document->findBlock(position);
  const int inBlock = position - block.position();
  const QTextLine line = block.layout()->lineForTextPosition(inBlock);
  const QRectF box = document->documentLayout()->blockBoundingRect(block);
  return QPointF(box.left() + line.cursorToX(inBlock) + 3, box.top() + line.y() + line.height() / 2)
      .toPoint();
}

CheckoutCheckbox* buildHtmlBox(CheckoutFormFixture& form, const QString& html) {
  CheckoutComponent box = formComponent(CheckoutComponentType::checkbox, kKey);
  box.isHtml = true;
  box.label = html;
  form.build({box});
  return static_cast<CheckoutCheckbox*>(form.control(kKey));
}

// The dotted key meta.terms is stored as an object meta with a member terms. Before the first tap
// neither exists, and the result is an undefined value.
QJsonValue terms(const CheckoutFormFixture& form) {
  return form.flow->state().result.value(QStringLiteral("meta")).toObject().value(QStringLiteral("terms"));
}

} // namespace

class CheckoutCheckboxWidgetTest : public QObject {
  Q_OBJECT
private Q_SLOTS:
  void aTapAnywhereOnTheRowTicksAndStoresTrue() {
    CheckoutFormFixture form;
    CheckoutCheckbox* box = buildBox(form, false);
    QVERIFY(!box->box()->isChecked());
    // On the label's far end, not on the box.
    QTest::mouseClick(box->row(), Qt::LeftButton, {},
                      QPoint(box->row()->width() - 4, box->row()->height() / 2));
    QTRY_COMPARE(terms(form), QJsonValue(true));
    QVERIFY(box->box()->isChecked());
    // Without a position the click lands in the middle of the row. The second tap stores false
    // rather than removing the answer.
    QTest::mouseClick(box->row(), Qt::LeftButton);
    QTRY_COMPARE(terms(form), QJsonValue(false));
    QVERIFY(!box->box()->isChecked());
    QVERIFY(form.renderer->validateAll());
    QVERIFY(!box->errorLine()->isVisibleTo(box));
  }

  void aRequiredBoxMustBeTicked() {
    CheckoutFormFixture form;
    CheckoutCheckbox* box = buildBox(form, true);
    // An untouched required box shows its message only through this call; from then on each tap
    // updates the message by itself.
    QVERIFY(!form.renderer->validateAll());
    QCOMPARE(box->errorLine()->text(), kMessage);
    QVERIFY(box->errorLine()->isVisibleTo(box));
    QTest::mouseClick(box->row(), Qt::LeftButton);
    // Ticking takes the message away at once, unticking brings it back at once.
    QVERIFY(!box->errorLine()->isVisibleTo(box));
    QTest::mouseClick(box->row(), Qt::LeftButton);
    QVERIFY(box->errorLine()->isVisibleTo(box));
    QCOMPARE(box->error(), std::optional<QString>(kMessage));
  }

  void aStoredTickIsShownAndPasses() {
    CheckoutFormFixture form;
    // The answer is given in the nested form in which the flow stores it, and it satisfies the
    // required rule without a tap.
    CheckoutCheckbox* box =
        buildBox(form, true, {{QStringLiteral("meta"), QJsonObject{{QStringLiteral("terms"), true}}}});
    QVERIFY(box->box()->isChecked());
    QVERIFY(form.renderer->validateAll());
  }

  void aLabelThatIsNotHtmlShowsItsTags() {
    CheckoutFormFixture form;
    CheckoutCheckbox* box = buildBox(form, false);
    // The cast is a check too: a plain label is a QLabel, while an HTML label is a SafeRichText.
    auto* label = qobject_cast<QLabel*>(box->label());
    QVERIFY(label);
    QCOMPARE(label->textFormat(), Qt::PlainText);
    QCOMPARE(label->text(), QStringLiteral("I accept <b>the terms</b>"));
  }

  // Each https link opens the web view page with its own text; the box stays as it was.
  void linksOfAnHtmlLabelOpenTheirPagesWithoutToggling() {
    CheckoutFormFixture form;
    CheckoutCheckbox* box = buildHtmlBox(
        form, QStringLiteral("I accept the <a href=\"https://kiosk.test/terms\">Terms</a> and the "
                             "<a href=\"https://kiosk.test/privacy\">Privacy policy</a>"));
    auto* label = qobject_cast<SafeRichText*>(box->label());
    QVERIFY(label);
    // pointOf() reads laid-out lines, so the label must have its size before a point is looked up.
    QTRY_VERIFY(label->height() > 0);
    QSignalSpy links(box, &CheckoutCheckbox::linkActivated);
    Navigator& navigator = form.app.navigator();
    QTest::mouseClick(label, Qt::LeftButton, {}, pointOf(label, QStringLiteral("Terms")));
    QCOMPARE(navigator.topName(), webViewRouteName());
    // The web page has to go first, as it covers the form that holds the second link.
    navigator.pop();
    QTest::mouseClick(label, Qt::LeftButton, {}, pointOf(label, QStringLiteral("Privacy")));
    QCOMPARE(navigator.topName(), webViewRouteName());
    QCOMPARE(links.size(), 2);
    QCOMPARE(links.at(0).at(0).toString(), QStringLiteral("Terms"));
    QCOMPARE(links.at(1).at(0).toString(), QStringLiteral("Privacy policy"));
    QCOMPARE(links.at(1).at(1).toUrl(), QUrl(QStringLiteral("https://kiosk.test/privacy")));
    QVERIFY(!box->box()->isChecked());
    // The result has no meta at all, so the link taps did not even store a false.
    QVERIFY(!form.flow->state().result.contains(QStringLiteral("meta")));
  }

  void linksThatAreNotHttpsOpenNothing_data() {
    QTest::addColumn<QString>("address");
    QTest::newRow("http") << "http://kiosk.test/terms";
    QTest::newRow("file") << "file:///etc/passwd";
    QTest::newRow("javascript") << "javascript:alert(1)";
  }

  void linksThatAreNotHttpsOpenNothing() {
    QFETCH(QString, address);
    CheckoutFormFixture form;
    CheckoutCheckbox* box = buildHtmlBox(form, QStringLiteral("Read <a href=\"%1\">this</a>").arg(address));
    auto* label = qobject_cast<SafeRichText*>(box->label());
    QTRY_VERIFY(label->height() > 0);
    QSignalSpy links(box, &CheckoutCheckbox::linkActivated);
    QTest::mouseClick(label, Qt::LeftButton, {}, pointOf(label, QStringLiteral("this")));
    // The signal is sent for these addresses as well; only the page stays away. The count also
    // proves that the click hit the link, since a miss would leave the same page on top.
    QCOMPARE(links.size(), 1);
    QCOMPARE(form.app.navigator().topName(), FormsPage::routeName());
    QVERIFY(!box->box()->isChecked());
  }

  void aTapBesideTheLinksStillTicks() {
    CheckoutFormFixture form;
    CheckoutCheckbox* box =
        buildHtmlBox(form, QStringLiteral("I accept the <a href=\"https://kiosk.test/t\">Terms</a>"));
    auto* label = qobject_cast<SafeRichText*>(box->label());
    QTRY_VERIFY(label->height() > 0);
    // The word lies in the same label as the link, so it is the exact spot that decides between
    // ticking and opening.
    QTest::mouseClick(label, Qt::LeftButton, {}, pointOf(label, QStringLiteral("accept")));
    QTRY_COMPARE(terms(form), QJsonValue(true));
  }
};

// A link opens the real web view page, whose engine starts with it.
int main(int argc, char* argv[]) {
  // This has to come before the application object, because Qt WebEngine needs some of its set-up
  // done before that exists.
  prepareWebEngineForTests();
  QApplication application(argc, argv);
  CheckoutCheckboxWidgetTest test;
  // The exit code is the number of failed tests, so 0 means that all passed.
  return QTest::qExec(&test, argc, argv);
}
#include "checkout_checkbox_widget_test.moc"
