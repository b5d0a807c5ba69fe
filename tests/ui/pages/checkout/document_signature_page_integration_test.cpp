/*
 * Drives the document page through loading, reading, signing and accepting, with a fake server
 * behind a real check-in flow. The bed is started once and reset before each test; init() then
 * fills the platform, builds the app and starts the flow, in that order, and cleanup() closes the
 * flow before the app goes. Most tests open a single page through openPage() with a hand-made
 * component, while the test with two documents goes through goToCheckout() and reads the answers
 * from the flow's result. Waits with QTRY cover what arrives later, and fixed waits give unwanted
 * effects time to show.
 */
#include "ui/pages/checkout/document_signature_page.h"

#include "state/session/session_controller.h"
#include "support/cart_flow.h"
#include "support/close_flow.h"
#include "support/json_fixture.h"
#include "support/test_app.h"
#include "support/test_bed.h"
#include "ui/app/navigator.h"
#include "ui/kit/buttons/extended_button.h"
#include "ui/kit/feedback/loading_indicator.h"
#include "ui/kit/signature/custom_switch.h"
#include "ui/kit/signature/signature_overlay.h"
#include "ui/kit/text/safe_rich_text.h"
#include "ui/pages/checkout/checkout_chain_frame.h"
#include "ui/pages/checkout/checkout_confirmation_page.h"
#include "ui/pages/navigation/checkout_navigation.h"
#include "ui/pages/status/session_error_page.h"

#include <QJsonArray>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QSvgRenderer>
#include <QTest>

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

namespace {

// The state a data row wants the document to reach; the test picks a document id that brings it
// about.
enum class Load { loading, loaded, failed };

CheckoutComponent documentComponent(const QJsonObject& meta, const QString& key = u"documents.terms"_s) {
  CheckoutComponent component;
  component.type = CheckoutComponentType::documentAcceptance;
  component.key = key;
  component.isInput = true;
  component.meta = meta;
  return component;
}

// Clauses are numbered from 1, so paragraphs(2) holds Clause 1 and Clause 2. The count sets how
// far the page can scroll.
QString paragraphs(int count) {
  QString html;
  for (int i = 0; i < count; ++i) {
    html += u"<p>Clause %1 of the visit: the visitor keeps to the house rules.</p>"_s.arg(i + 1);
  }
  return html;
}

} // namespace

// Lets Load travel through a QTest data column and QFETCH, which work on QVariant-like metatypes.
Q_DECLARE_METATYPE(Load)

// The document page on the real flow and document holders against the fake platform.
class DocumentSignaturePageIntegrationTest : public QObject {
  Q_OBJECT
private:
  // The bed lasts for the whole run, while app_ and flow_ are made anew for each test. Members are
  // destroyed in reverse order, so the bed outlives both.
  TestBed bed_;
  std::unique_ptr<TestApp> app_;
  std::shared_ptr<CheckInController> flow_;

  Navigator& navigator() { return app_->navigator(); }

  // Puts a root label under the page and shows the window first, because isVisible() is true only
  // when every ancestor is shown as well. The result is null if the pushed widget is not a
  // document page.
  DocumentSignaturePage* openPage(const CheckoutComponent& component, const QStringList& skipKeys = {}) {
    navigator().push(new QLabel, u"/"_s);
    app_->window().show();
    return qobject_cast<DocumentSignaturePage*>(
        navigator().push(DocumentSignaturePage::route(app_->context(), flow_, component, skipKeys)));
  }

  // One short stroke in the box's vertical middle, from a third of the pad's width to 60 pixels
  // further right. The moves between press and release give it more than a single point.
  static void draw(SignatureOverlay* pad) {
    const QPoint from(pad->width() / 3, static_cast<int>(pad->box().center().y()));
    QTest::mousePress(pad, Qt::LeftButton, {}, from);
    QTest::mouseMove(pad, from + QPoint(30, 10));
    QTest::mouseMove(pad, from + QPoint(60, -10));
    QTest::mouseRelease(pad, Qt::LeftButton, {}, from + QPoint(60, -10));
  }

private Q_SLOTS:
  void initTestCase() { QVERIFY(bed_.start()); }

  void init() {
    // The platform data must come after this reset and before startCartFlow(), whose state is
    // expected to hold the checkout form when init() ends.
    QVERIFY(bed_.reset());
    bed_.platform().legalDocuments.insert(u"privacy"_s, u"<p>How we keep your data</p>"_s);
    bed_.platform().checkoutForm = loadJsonFixture(u"ui/pages/checkout/fixtures/two_documents_form.json"_s);
    // The order ends an hour from now, written in UTC, so it does not run out while a test is
    // waiting.
    bed_.platform().order.insert(u"expires_at"_s,
                                 QDateTime::currentDateTimeUtc().addSecs(3600).toString(Qt::ISODate));
    app_ = std::make_unique<TestApp>(bed_.environment());
    app_->window().resize(1024, 768);
    flow_ = startCartFlow(bed_, app_->context());
    QVERIFY(flow_->state().checkoutForm);
  }

  void cleanup() {
    // The flow was started on the app's context, so it is closed before the app is destroyed.
    closeFlow(flow_);
    app_.reset();
  }

  // Accept waits for the document; with a signature asked for, also for a stroke.
  void acceptFollowsTheDocumentAndThePad_data() {
    QTest::addColumn<bool>("signature");
    QTest::addColumn<Load>("load");
    // This is the button's state before any stroke, which is why a loaded document that asks for a
    // signature still expects false.
    QTest::addColumn<bool>("enabled");
    QTest::newRow("no signature, loading") << false << Load::loading << false;
    QTest::newRow("no signature, loaded") << false << Load::loaded << true;
    QTest::newRow("no signature, failed") << false << Load::failed << false;
    QTest::newRow("signature, loading") << true << Load::loading << false;
    QTest::newRow("signature, loaded") << true << Load::loaded << false;
    QTest::newRow("signature, failed") << true << Load::failed << false;
  }

  void acceptFollowsTheDocumentAndThePad() {
    QFETCH(bool, signature);
    QFETCH(Load, load);
    QFETCH(bool, enabled);
    // A request that is never answered keeps the holder in the request state for as long as the
    // test looks at it.
    bed_.server().setAnswer("GET", u"/api/v1/legal-documents/slow"_s, FakeAnswer::hang());
    // The id decides the outcome: slow hangs, terms is served, and missing leads to the Not found
    // error.
    const QString id = load == Load::loading ? u"slow"_s : load == Load::loaded ? u"terms"_s : u"missing"_s;
    const QPointer<DocumentSignaturePage> page =
        openPage(documentComponent({{u"document_id"_s, id}, {u"request_signature"_s, signature}}));
    if (load == Load::loading) {
      QTRY_COMPARE(page->document()->state().status, StateStatus::request);
      QVERIFY(page->loadingIndicator()->isVisible());
    } else if (load == Load::loaded) {
      QTRY_VERIFY(page->documentText()->isVisible());
      QCOMPARE(page->documentText()->plainText(), u"Terms of the visit"_s);
      QCOMPARE(page->pad()->isVisible(), signature);
      QVERIFY(page->copySwitch()->isVisible());
    } else {
      // The first error's title, and a notification for it.
      QTRY_VERIFY(page->errorText()->isVisible());
      QCOMPARE(page->errorText()->text(), u"Not found"_s);
      QVERIFY(!page->pad()->isVisible());
      QVERIFY(!page->copySwitch()->isVisible());
    }
    QCOMPARE(page->acceptButton()->isEnabled(), enabled);
    QCOMPARE(page->acceptButton()->label(), signature ? u"Sign & agree"_s : u"Agree"_s);
    // The button is pressed in every row. Where it is enabled the outcome is not checked here; the
    // test with two documents follows an accepted page further.
    QTest::mouseClick(page->acceptButton(), Qt::LeftButton);
    QTest::qWait(100); // a press on a disabled button goes nowhere
    if (!enabled) {
      QCOMPARE(navigator().topName(), DocumentSignaturePage::routeName());
      QVERIFY(!flow_->state().result.contains(u"documents"_s));
    }
    // The button follows what is on the pad at the moment: a stroke enables it, and clearing the
    // pad disables it again.
    if (signature && load == Load::loaded) {
      draw(page->pad());
      QVERIFY(page->acceptButton()->isEnabled());
      QTest::mouseClick(page->pad()->clearButton(), Qt::LeftButton);
      QVERIFY(!page->acceptButton()->isEnabled());
    }
  }

  // A component without a usable document id is a failure, not a page that waits.
  void aDocumentIdThatIsNoTextFails_data() {
    QTest::addColumn<QJsonObject>("meta");
    QTest::newRow("no id") << QJsonObject{{u"request_signature"_s, false}};
    // A JSON number is not converted to text, so 5 counts as no id.
    QTest::newRow("a number") << QJsonObject{{u"document_id"_s, 5}, {u"request_signature"_s, false}};
  }

  void aDocumentIdThatIsNoTextFails() {
    QFETCH(QJsonObject, meta);
    const QPointer<DocumentSignaturePage> page = openPage(documentComponent(meta));
    // There is no wait here: the holder must already have failed when push() returns. These two
    // checks also have to run before the error page takes over below.
    QCOMPARE(page->document()->state().status, StateStatus::failure);
    QVERIFY(!page->acceptButton()->isEnabled());
    // The general error replaces the page.
    QTRY_COMPARE(navigator().topName(), SessionErrorPage::routeName(SessionErrorKind::generalError));
  }

  // Signed and agreed with a copy: the stored map, then the next document with the longer skip list,
  // then the confirmation.
  void twoDocumentsLeadToTwoPagesAndTheAnswers() {
    const CheckInState& state = flow_->state();
    navigator().push(new QLabel, u"/"_s);
    app_->window().show();
    goToCheckout(app_->context(), flow_, *state.checkoutForm, state.result,
                 CheckoutPass{true, QStringList{}, true});
    QCOMPARE(navigator().topName(), DocumentSignaturePage::routeName());
    // A plain pointer will do because this page is expected to stay in the stack under the later
    // ones; the end of the test returns to it.
    auto* first = qobject_cast<DocumentSignaturePage*>(navigator().top());
    QTRY_VERIFY(first->pad()->isVisible());
    QVERIFY(!first->copySwitch()->value());
    // The press is aimed at the middle of the track, as the switch widget may cover more than
    // that.
    QTest::mouseClick(first->copySwitch(), Qt::LeftButton, {}, first->copySwitch()->track().center());
    QTRY_VERIFY(first->copySwitch()->value());
    draw(first->pad());
    QTest::mouseClick(first->acceptButton(), Qt::LeftButton);

    // Both documents have the same route name, so only a changed widget shows that the next page
    // has come.
    QTRY_VERIFY(navigator().top() != first);
    QCOMPARE(navigator().topName(), DocumentSignaturePage::routeName());
    const QJsonObject terms =
        flow_->state().result.value(u"documents"_s).toObject().value(u"terms"_s).toObject();
    QCOMPARE(terms.value(u"accepted"_s), QJsonValue(true));
    QCOMPARE(terms.value(u"send_copy"_s), QJsonValue(true));
    const QString svg = terms.value(u"signature"_s).toString();
    QVERIFY(svg.startsWith(u"<svg xmlns=\"http://www.w3.org/2000/svg\""_s));
    // The start of the text alone would also match a broken drawing, so the whole of it has to
    // load in the SVG renderer.
    QVERIFY(QSvgRenderer(svg.toUtf8()).isValid());

    auto* second = qobject_cast<DocumentSignaturePage*>(navigator().top());
    QTRY_VERIFY(second->documentText()->isVisible());
    QCOMPARE(second->documentText()->plainText(), u"How we keep your data"_s);
    QVERIFY(!second->pad()->isVisible());
    QTest::mouseClick(second->acceptButton(), Qt::LeftButton);
    QTRY_COMPARE(navigator().topName(), CheckoutConfirmationPage::routeName());
    const QJsonObject privacy =
        flow_->state().result.value(u"documents"_s).toObject().value(u"privacy"_s).toObject();
    // Nothing was drawn or switched on the second page, yet all three keys are stored: send_copy
    // as false and the signature as an explicit null.
    QCOMPARE(
        privacy,
        (QJsonObject{{u"accepted"_s, true}, {u"send_copy"_s, false}, {u"signature"_s, QJsonValue::Null}}));

    // Back on the first document, its pad, switch and acceptance are as they were.
    navigator().pop();
    // The first pop uncovers the second document, and this one the first.
    navigator().pop();
    QCOMPARE(navigator().top(), first);
    QVERIFY(!first->pad()->clearButton()->isHidden());
    QVERIFY(first->copySwitch()->value());
    QVERIFY(first->document()->state().result.accepted);
  }

  // Hidden until the list is first scrolled, then shown while the offset is below 90 % of the way.
  void theScrollDownButton() {
    // Eighty clauses make the page far taller than the 768 pixel window, which gives the scroll
    // bar a wide range.
    bed_.platform().legalDocuments.insert(u"long"_s, paragraphs(80));
    const QPointer<DocumentSignaturePage> page =
        openPage(documentComponent({{u"document_id"_s, u"long"_s}, {u"request_signature"_s, false}}));
    QTRY_VERIFY(page->documentText()->isVisible());
    QScrollBar* bar = page->frame()->scrollArea()->verticalScrollBar();
    // The range grows once the text is laid out, and the 90 % mark below is worked out from it, so
    // it has to be there first.
    QTRY_VERIFY(bar->maximum() > 500);
    QTest::qWait(100); // a long document shows no button before any scroll
    QVERIFY(!page->scrollDownButton()->isVisible());

    // Integer division rounds down. With a maximum of 1005 the mark is 904.5, ninety is 904, and
    // 903 is surely below it.
    const int ninety = bar->maximum() * 9 / 10;
    bar->setValue(ninety - 1);
    QVERIFY(page->scrollDownButton()->isVisible());
    // Rounds up to the first whole offset at or past the mark: 1005 gives 904 plus 1, so 905,
    // while 1000 gives exactly 900.
    bar->setValue(bar->maximum() * 9 / 10 + (bar->maximum() * 9 % 10 ? 1 : 0));
    QVERIFY(!page->scrollDownButton()->isVisible());
    // Scrolling back up brings the button again, so hiding it near the end is not final.
    bar->setValue(10);
    QVERIFY(page->scrollDownButton()->isVisible());
    QTest::mouseClick(page->scrollDownButton(), Qt::LeftButton);
    QTRY_COMPARE(bar->value(), bar->maximum());
    QVERIFY(!page->scrollDownButton()->isVisible());
  }

  void aShortDocumentHasNoScrollDownButton() {
    const QPointer<DocumentSignaturePage> page =
        openPage(documentComponent({{u"document_id"_s, u"privacy"_s}, {u"request_signature"_s, false}}));
    QTRY_VERIFY(page->documentText()->isVisible());
    page->frame()->scrollArea()->verticalScrollBar()->setValue(0);
    // A maximum of 0 means that the document fits the window and there is nowhere to scroll to.
    QCOMPARE(page->frame()->scrollArea()->verticalScrollBar()->maximum(), 0);
    QVERIFY(!page->scrollDownButton()->isVisible());
  }

  // A link in the document is not followed, and a picture in it is never fetched.
  void aLinkDoesNothingAndAPictureReadsNothing() {
    // The picture's address carries the fake server's own port, so that an attempt to fetch it
    // would turn up in the recorded requests.
    const QString picture = u"https://kiosk.test:%1/web/picture.png"_s.arg(bed_.server().port());
    bed_.platform().legalDocuments.insert(
        u"linked"_s, u"<p><a href=\"https://kiosk.test/web/terms\">Read the full terms of the visit</a></p>"
                     "<p><img src=\"%1\" width=\"50\" height=\"50\"></p>"_s.arg(picture));
    const QPointer<DocumentSignaturePage> page =
        openPage(documentComponent({{u"document_id"_s, u"linked"_s}, {u"request_signature"_s, false}}));
    QTRY_VERIFY(page->documentText()->isVisible());
    SafeRichText* text = page->documentText();
    QPoint onLink;
    // Looks along the first text line in steps of 4 pixels for a point over the link, so the test
    // does not depend on font widths. As x starts at 2, a point that was found is never null.
    for (int x = 2; x < text->width() && onLink.isNull(); x += 4) {
      if (!text->linkAt(QPoint(x, 8)).isEmpty()) {
        onLink = QPoint(x, 8);
      }
    }
    QVERIFY(!onLink.isNull());
    QTest::mouseClick(text, Qt::LeftButton, {}, onLink);
    // The wait also gives a picture request time to reach the server before the list of requests
    // is read.
    QTest::qWait(300); // nothing opens
    QCOMPARE(navigator().topName(), DocumentSignaturePage::routeName());
    QVERIFY(bed_.server().requestsTo("GET", u"/web/picture.png"_s).isEmpty());
  }

  // A finger drawing on the pad leaves the list where it is.
  void drawingLeavesTheListStill() {
    bed_.platform().legalDocuments.insert(u"long"_s, paragraphs(30));
    const QPointer<DocumentSignaturePage> page =
        openPage(documentComponent({{u"document_id"_s, u"long"_s}, {u"request_signature"_s, true}}));
    QTRY_VERIFY(page->pad()->isVisible());
    QScrollArea* area = page->frame()->scrollArea();
    SignatureOverlay* pad = page->pad();
    QTRY_VERIFY(area->verticalScrollBar()->maximum() > 0);
    // Scrolls the pad's top edge to the top of the view, or as far as the range allows. The offset
    // is taken in the coordinates of the scrolled widget, which are the ones the bar counts in.
    area->verticalScrollBar()->setValue(
        std::min(area->verticalScrollBar()->maximum(), pad->mapTo(area->widget(), QPoint(0, 0)).y()));
    QTest::qWait(50); // the scroll settles before the finger comes
    const int before = area->verticalScrollBar()->value();
    // Starting 150 pixels below the box's top leaves room for the 100 pixel drag upwards, which
    // ends 50 pixels inside the box.
    const QPoint from(pad->width() / 2, static_cast<int>(pad->box().top()) + 150);
    QVERIFY(area->viewport()->rect().contains(pad->mapTo(area->viewport(), from)));
    QPointingDevice* screen = QTest::createTouchDevice();
    // The temporary sequence sends its event when it is destroyed at the end of the statement, so
    // each press, move and release goes out on its own.
    QTest::touchEvent(pad->window(), screen).press(0, pad->mapTo(pad->window(), from), pad->window());
    // Ten steps of 10 pixels with pauses look like a slow vertical swipe, the movement a scroll
    // area would otherwise take for itself.
    for (int step = 1; step <= 10; ++step) {
      QTest::touchEvent(pad->window(), screen)
          .move(0, pad->mapTo(pad->window(), from - QPoint(0, 10 * step)), pad->window());
      QTest::qWait(10);
    }
    QTest::touchEvent(pad->window(), screen)
        .release(0, pad->mapTo(pad->window(), from - QPoint(0, 100)), pad->window());
    QTest::qWait(300); // nothing scrolls after the drag either
    // An enabled button proves that the touches reached the pad as a stroke. Without it, an
    // unmoved bar could just mean that they were lost.
    QVERIFY(page->acceptButton()->isEnabled());
    QCOMPARE(area->verticalScrollBar()->value(), before);
  }
};

QTEST_MAIN(DocumentSignaturePageIntegrationTest)
#include "document_signature_page_integration_test.moc"
