/*
 * Walks through the checkout forms as a visitor would: it types and ticks on a page, presses
 * Proceed and checks which page the navigator shows and which answers the flow holds. The platform
 * starts once, while init gives each test a reset platform, the full form fixture and a new app. A
 * test that needs another form or window size sets it before the flow or page is opened, since
 * openForms starts the flow, shows the window and goes to the checkout in one go.
 */
#include "ui/pages/checkout/forms_page.h"
#include "ui/pages/checkout/personalization_page.h"

#include "ui/app/navigator.h"
#include "ui/chrome/base_app_bar.h"
#include "ui/chrome/home_button.h"
#include "ui/chrome/printer_warning_button.h"
#include "ui/kit/buttons/extended_button.h"
#include "ui/kit/inputs/labeled_text_field.h"
#include "ui/kit/inputs/tap_row.h"
#include "ui/pages/checkout/checkout_chain_frame.h"
#include "ui/pages/checkout/checkout_form_column.h"
#include "ui/pages/checkout/document_signature_page.h"
#include "ui/pages/checkout/form/checkout_checkbox.h"
#include "ui/pages/checkout/form/checkout_component_renderer.h"
#include "ui/pages/navigation/checkout_navigation.h"

#include "support/cart_flow.h"
#include "support/close_flow.h"
#include "support/json_fixture.h"
#include "support/test_app.h"
#include "support/test_bed.h"

#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

// The forms and personalization pages on the real flow holder and the real controls against the
// fake platform.
class FormsPagesIntegrationTest : public QObject {
  Q_OBJECT
private:
  // Members are destroyed in reverse order, so the bed outlives the app that was built on its
  // environment.
  TestBed bed_;
  std::unique_ptr<TestApp> app_;
  std::shared_ptr<CheckInController> flow_;

  Navigator& navigator() { return app_->navigator(); }

  // Null when the top page is of another type, so a check of the pointer also checks which page
  // was reached.
  template <typename Page> Page* top() { return qobject_cast<Page*>(navigator().top()); }

  // Needs a platform form already in place, because the flow's checkoutForm is dereferenced right
  // after the start. The window is shown first, as fieldOf finds only visible fields.
  FormsPage* openForms() {
    flow_ = startCartFlow(bed_, app_->context());
    app_->window().show();
    navigator().push(new QLabel, u"/"_s);
    goToCheckout(app_->context(), flow_, *flow_->state().checkoutForm, flow_->state().result);
    return top<FormsPage>();
  }

  // Matches the beginning of the label, so a mark after the text does not matter. Hidden fields
  // are passed over, and null means that no visible field fits, which tests also use to prove
  // absence.
  static LabeledTextField* fieldOf(QWidget* page, const QString& label) {
    for (LabeledTextField* field : page->findChildren<LabeledTextField*>()) {
      if (field->isVisible() && field->floatingLabel()->text().startsWith(label)) {
        return field;
      }
    }
    return nullptr;
  }

  static QLineEdit* lineOf(QWidget* page, const QString& label) {
    LabeledTextField* field = fieldOf(page, label);
    return field ? qobject_cast<QLineEdit*>(field->editor()) : nullptr;
  }

  // Looks up by component key, not by label, and expects the page to hold a form column; a control
  // of another type gives null.
  static CheckoutCheckbox* checkboxOf(QWidget* page, const QString& key) {
    return qobject_cast<CheckoutCheckbox*>(page->findChild<CheckoutFormColumn*>()->renderer()->control(key));
  }

  static void proceed(QWidget* page) {
    QTest::mouseClick(page->findChild<CheckoutFormColumn*>()->proceedButton(), Qt::LeftButton);
  }

  // Reads one level of nesting. A missing answer and one that is not text both come out empty, so
  // the ticks are compared as QJsonValue instead.
  QString answer(const QString& group, const QString& key) const {
    return flow_->state().result.value(group).toObject().value(key).toString();
  }

private Q_SLOTS:
  void initTestCase() { QVERIFY(bed_.start()); }

  void init() {
    QVERIFY(bed_.reset());
    // Loaded anew for each test, because one of them replaces the platform's form with a shortened
    // one.
    bed_.platform().checkoutForm = loadJsonFixture(u"ui/pages/checkout/fixtures/chain_form.json"_s);
    app_ = std::make_unique<TestApp>(bed_.environment());
  }

  void cleanup() {
    // The flow was started with the app's context, so it is closed while the app still exists.
    closeFlow(flow_);
    app_.reset();
  }

  // The page shows the general questions only; Proceed stops at the first failing one.
  void proceedStopsAtTheFailingFields() {
    FormsPage* page = openForms();
    QVERIFY(page);
    QVERIFY(lineOf(page, u"First name"_s));
    QVERIFY(!fieldOf(page, u"Company"_s));
    proceed(page);
    QCOMPARE(navigator().topName(), FormsPage::routeName());
    // Nothing was filled in: the terms must report an error, while the newsletter box may stay
    // unticked.
    QVERIFY(checkboxOf(page, u"meta.terms"_s)->error());
    QVERIFY(!checkboxOf(page, u"meta.newsletter"_s)->error());
  }

  // A tick publishes the answers; the half-typed name keeps its text, its cursor and the focus.
  void tickingABoxKeepsWhatIsBeingTyped() {
    FormsPage* page = openForms();
    QLineEdit* name = lineOf(page, u"First name"_s);
    name->setFocus();
    QTest::keyClicks(name, u"Adx"_s);
    // Puts the cursor between d and x. Setting the text again would move it to the end, position
    // 3, and so be noticed.
    name->setCursorPosition(2);
    // Focus arrives only once the window is active, hence the wait before the tick.
    QTRY_VERIFY(name->hasFocus());
    QTest::mouseClick(checkboxOf(page, u"meta.newsletter"_s)->row(), Qt::LeftButton);
    QTRY_COMPARE(flow_->state().result.value(u"meta"_s).toObject().value(u"newsletter"_s), QJsonValue(true));
    // The published answers have reached the controls.
    QCoreApplication::processEvents();
    QCOMPARE(name->text(), u"Adx"_s);
    QCOMPARE(name->cursorPosition(), 2);
    QVERIFY(name->hasFocus());
  }

  // The text typed last is among the answers the next page gets, which is the personalization page.
  void theLastTypedTextReachesTheNextPage() {
    FormsPage* page = openForms();
    QLineEdit* name = lineOf(page, u"First name"_s);
    QTest::keyClicks(name, u"Ada"_s);
    // Without this tick Proceed would stop on the page, as the first test shows.
    QTest::mouseClick(checkboxOf(page, u"meta.terms"_s)->row(), Qt::LeftButton);
    QTRY_COMPARE(flow_->state().result.value(u"meta"_s).toObject().value(u"terms"_s), QJsonValue(true));
    proceed(page);
    QCOMPARE(navigator().topName(), PersonalizationPage::routeName());
    QCOMPARE(answer(u"customer"_s, u"given_name"_s), u"Ada"_s);
  }

  // With only components of other pages the page has nothing to ask, and Proceed goes straight on.
  void aFormOfOtherPagesOnlyGoesStraightOn() {
    QJsonObject form = bed_.platform().checkoutForm;
    QJsonArray components = form.value(u"components"_s).toArray();
    // Relies on the order in the fixture: its first three components are the ones this page would
    // ask. The object is a copy, so it has to be assigned back before the flow starts.
    components.removeFirst();
    components.removeFirst();
    components.removeFirst();
    form.insert(u"components"_s, components);
    bed_.platform().checkoutForm = form;
    FormsPage* page = openForms();
    QVERIFY(page->findChildren<LabeledTextField*>().isEmpty());
    proceed(page);
    QCOMPARE(navigator().topName(), PersonalizationPage::routeName());
  }

  // Back from the document page and Proceed again hands on the same skip list: the group's key once.
  void proceedingAgainHandsOnTheSameSkipList() {
    flow_ = startCartFlow(bed_, app_->context());
    app_->window().show();
    navigator().push(new QLabel, u"/"_s);
    // Skipping the forms lands directly on the personalization page.
    goToCheckout(app_->context(), flow_, *flow_->state().checkoutForm, flow_->state().result,
                 {.skipForms = true});
    auto* page = top<PersonalizationPage>();
    QVERIFY(page);
    QVERIFY(fieldOf(page, u"Notes"_s));
    QTest::keyClicks(lineOf(page, u"Company"_s), u"Torvi"_s);
    const CheckoutPass once{.skipForms = true, .skipKeys = QStringList{u"booking_personalization"_s}};
    // The second round is the point: a key appended on each Proceed would stand in the list twice
    // by then.
    for (int round = 0; round < 2; ++round) {
      proceed(page);
      QCOMPARE(navigator().topName(), DocumentSignaturePage::routeName());
      QCOMPARE(page->nextPass().skipKeys, once.skipKeys);
      navigator().pop();
      // Compares pointers, so the page returned to is the same object and stays usable in the next
      // round.
      QTRY_COMPARE(navigator().top(), page);
    }
    QCOMPARE(answer(u"booking_personalization"_s, u"company"_s), u"Torvi"_s);
  }

  // Scrolled down, the heading's title shows in the bar between the logo and the controls, also on a
  // tablet where the title does not fit whole.
  void theBarsTitleKeepsClearOfTheLogo() {
    // Only 250 pixels high, so that the content overflows and there is something to scroll.
    app_->window().resize(1024, 250);
    FormsPage* page = openForms();
    BaseAppBar* bar = page->frame()->appBar();
    QScrollBar* scrolling = page->frame()->scrollArea()->verticalScrollBar();
    // The range stays zero until the page is laid out, and the maximum set below would then move
    // nothing.
    QTRY_VERIFY(scrolling->maximum() > 0);
    scrolling->setValue(scrolling->maximum());
    QTRY_COMPARE(bar->titleOpacity(), 1.0);
    QVERIFY(!bar->title()->text().isEmpty());
    const QRect title = bar->title()->geometry();
    QVERIFY(bar->logo()->isVisible());
    QVERIFY(title.left() >= bar->logo()->x() + bar->logo()->sizeHint().width());
    // QRect::right() is the last column inside the title, so a strict comparison is enough to rule
    // out an overlap.
    QVERIFY(title.right() < bar->homeButton()->geometry().left());
    if (bar->printerWarning()->isVisible()) {
      QVERIFY(title.right() < bar->printerWarning()->geometry().left());
    }
  }
};

QTEST_MAIN(FormsPagesIntegrationTest)
#include "forms_pages_integration_test.moc"
