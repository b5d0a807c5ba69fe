/*
 * Drives DocumentSignatureController from the loading of a legal document to the visitor's signed
 * answer. Opening a controller starts the load by itself, so the tests poll its state instead of
 * awaiting a task. The setters then fill the result kept in that state, but acceptance is taken
 * only once the document is there. The last test carries the results of two controllers into a
 * check-in flow, to show that they stay apart. Published states are gathered in heard_, which
 * init() empties together with the reset of the bed.
 */
#include "state/document_signature/document_signature_controller.h"

#include "core/domain/checkout_form/nested_keys.h"
#include "support/check_in_flow.h"
#include "support/fake_platform/json_api_document.h"
#include "support/json_fixture.h"
#include "support/quick_http_settings.h"
#include "support/recording_brightness.h"
#include "support/run_task.h"
#include "support/test_bed.h"

#include <QJsonArray>
#include <QTest>

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

namespace {

// Ends in a slash because the tests append the document's id directly to it.
const QString kDocuments = u"/api/v1/legal-documents/"_s;

// Wraps the text in the JSON:API form, for a test that needs its own content or delay instead of
// the platform's answer.
FakeAnswer legalDocument(const QString& id, const QString& content) {
  return FakeAnswer::json(jsonApiDocument(
      QJsonObject{{u"type"_s, u"legal-documents"_s}, {u"id"_s, id}, {u"content"_s, content}}));
}

} // namespace

Q_DECLARE_METATYPE(QJsonValue)

class DocumentSignatureControllerIntegrationTest : public QObject {
  Q_OBJECT
private:
  TestBed bed_;
  RecordingBrightness brightness_;
  QList<DocumentSignatureState> heard_;

  // The handler is connected only after open() has returned, yet the tests expect the loading
  // state as the first entry of heard_. A change of open() that announces that state before
  // returning would therefore be missed here.
  std::shared_ptr<DocumentSignatureController> open(const QJsonValue& documentId) {
    auto controller =
        DocumentSignatureController::open(bed_.services().services(), quickRetrySettings(), documentId);
    connect(controller.get(), &DocumentSignatureController::stateChanged, this,
            [this](const DocumentSignatureState&, const DocumentSignatureState& current) {
              heard_.append(current);
            });
    return controller;
  }

private Q_SLOTS:
  void initTestCase() { QVERIFY(bed_.start()); }

  void init() {
    QVERIFY(bed_.reset());
    // Added after the reset, so each test starts with this second document; "terms" is served
    // without any setup here.
    bed_.platform().legalDocuments.insert(u"privacy"_s, u"<p>How we keep your data</p>"_s);
    heard_.clear();
  }

  void loadsTheDocument() {
    auto controller = open(u"terms"_s);
    QTRY_COMPARE(controller->state().status, StateStatus::success);

    QCOMPARE(controller->state(), DocumentSignatureState::success(u"<p>Terms of the visit</p>"_s, {}));
    // Exactly one request for a document that loads at once: opening must not ask twice.
    QCOMPARE(bed_.server().requestsTo("GET", kDocuments + u"terms"_s).size(), 1);
    QTRY_COMPARE(heard_.size(), 2);
    QCOMPARE(heard_[0], DocumentSignatureState::loading(std::nullopt, {}));
  }

  void aFailedLoadCannotBeAccepted() {
    auto controller = open(u"unknown"_s);
    QTRY_COMPARE(controller->state().status, StateStatus::failure);
    QVERIFY(!controller->state().errors.value_or(QList<ErrorModel>{}).isEmpty());

    // The return value tells the caller that the acceptance was refused; the result and the
    // failure status must both stay as they were.
    QVERIFY(!controller->setDocumentAccepted());
    QVERIFY(!controller->state().result.accepted);
    QCOMPARE(controller->state().status, StateStatus::failure);
  }

  // Accepting a document the visitor has not seen would store a consent they never gave.
  void acceptingBeforeTheDocumentLoadsIsRefused() {
    // The 300 ms delay leaves time to try the acceptance while the load is still running.
    bed_.server().enqueue("GET", kDocuments + u"terms"_s,
                          legalDocument(u"terms"_s, u"<p>Late terms</p>"_s).after(300ms));
    auto controller = open(u"terms"_s);
    // Checked without polling: the request status is already set when open() returns, so there is
    // no moment in which the page could accept.
    QCOMPARE(controller->state().status, StateStatus::request);
    QVERIFY(!controller->state().canAccept());

    QVERIFY(!controller->setDocumentAccepted());
    // The refused attempt leaves no trace, so it is not applied later when the document arrives.
    QCOMPARE(controller->state(), DocumentSignatureState::loading(std::nullopt, {}));

    QTRY_VERIFY(controller->state().canAccept());
    // The same call now succeeds, which shows that an early refusal does not block the controller
    // for good.
    QVERIFY(controller->setDocumentAccepted());
    QCOMPARE(controller->state(), DocumentSignatureState::success(u"<p>Late terms</p>"_s,
                                                                  DocumentSignatureResult{true, false, {}}));
  }

  // Only a non-empty text counts as an id; each row is another kind of JSON value a form
  // definition could hold in its place.
  void withoutATextIdTheDocumentFails_data() {
    QTest::addColumn<QJsonValue>("documentId");
    QTest::newRow("missing") << QJsonValue(QJsonValue::Undefined);
    QTest::newRow("null") << QJsonValue(QJsonValue::Null);
    QTest::newRow("number") << QJsonValue(7);
    // The map contains a valid id, but the id is not looked up inside it.
    QTest::newRow("map") << QJsonValue(QJsonObject{{u"id"_s, u"terms"_s}});
    QTest::newRow("empty text") << QJsonValue(QString());
  }

  void withoutATextIdTheDocumentFails() {
    QFETCH(QJsonValue, documentId);
    auto controller = open(documentId);

    // Compared right after open() without polling, since the failure is decided locally and needs
    // no answer from the server.
    QCOMPARE(controller->state(),
             DocumentSignatureState::failure({ErrorModel::local(ErrorType::generalError)}, std::nullopt, {}));
    QVERIFY(!controller->setDocumentAccepted());
    // One state only: the failure comes without a loading state before it.
    QTRY_COMPARE(heard_.size(), 1);
    QVERIFY(bed_.server().requests().isEmpty());
  }

  void eachSetterChangesOneField() {
    auto controller = open(u"terms"_s);
    // Acceptance is refused until the document is loaded, so the wait has to come before the
    // setters.
    QTRY_VERIFY(controller->state().canAccept());

    controller->setDocumentSignature(u"<svg/>"_s);
    controller->setSendCopyByEmail(true);
    QVERIFY(controller->setDocumentAccepted());
    // The fields are, in order, the acceptance, the wish for a copy by email and the signature.
    QCOMPARE(controller->state().result, (DocumentSignatureResult{true, true, u"<svg/>"_s}));

    // Passing no value removes the signature; the acceptance and the wish for a copy stay true.
    controller->setDocumentSignature(std::nullopt);
    QCOMPARE(controller->state(), DocumentSignatureState::success(u"<p>Terms of the visit</p>"_s,
                                                                  DocumentSignatureResult{true, true, {}}));
  }

  // Two document pages of one form, each storing its answer at its component's key as the page does.
  void twoDocumentsGiveTwoAnswers() {
    bed_.platform().setOnSchedule(u"12"_s, true);
    CheckInFlow flow = CheckInFlow::start(bed_.services(), brightness_,
                                          loadJsonFixture(u"core/domain/display_panel/fixtures/panel.json"_s),
                                          Resource::fromJson(bed_.platform().resources.at(0).toObject()));
    // Both controllers are open at the same time, so anything they shared by mistake would show in
    // the other one's result.
    auto terms = open(u"terms"_s);
    auto privacy = open(u"privacy"_s);
    QTRY_VERIFY(terms->state().canAccept() && privacy->state().canAccept());

    // The answers differ on purpose: terms gets a signature and no copy, privacy a copy and no
    // signature.
    terms->setDocumentSignature(u"<svg>ada</svg>"_s);
    QVERIFY(terms->setDocumentAccepted());
    privacy->setSendCopyByEmail(true);
    QVERIFY(privacy->setDocumentAccepted());
    // The dot in the key makes a nested object, so both answers end up under "documents" and the
    // second must not overwrite the first.
    flow.controller->setValue(u"documents.terms"_s, terms->state().result.toJson());
    flow.controller->setValue(u"documents.privacy"_s, privacy->state().result.toJson());

    const QJsonObject answers = flow.controller->state().result;
    QCOMPARE(getNestedKey(answers, u"documents.terms"_s),
             QJsonValue(DocumentSignatureResult{true, false, u"<svg>ada</svg>"_s}.toJson()));
    QCOMPARE(getNestedKey(answers, u"documents.privacy"_s),
             QJsonValue(DocumentSignatureResult{true, true, {}}.toJson()));
    QCOMPARE(privacy->state().document, u"<p>How we keep your data</p>"_s);
    flow.close();
  }
};

QTEST_MAIN(DocumentSignatureControllerIntegrationTest)
#include "document_signature_controller_integration_test.moc"
