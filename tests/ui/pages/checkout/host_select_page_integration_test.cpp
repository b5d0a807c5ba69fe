/*
 * Opens the host page in its two modes: without an options address it takes a typed email address,
 * with one it searches that address and shows the hosts found as tiles. Either way the choice is
 * stored in the flow's result and the navigator goes on to the forms page. The page searches as
 * soon as it opens, so a test sets the platform's answer before calling open, unless only a later
 * search is to get another one. The remaining tests cover the layout of the tiles, their pictures
 * and the scrolling under the keyboard.
 */
#include "ui/pages/checkout/host_select_page.h"

#include "ui/app/navigator.h"
#include "ui/kit/buttons/extended_button.h"
#include "ui/kit/feedback/loading_indicator.h"
#include "ui/kit/feedback/notification_host.h"
#include "ui/kit/inputs/labeled_text_field.h"
#include "ui/kit/selection/selection_tile.h"
#include "ui/pages/checkout/checkout_chain_frame.h"
#include "ui/pages/checkout/forms_page.h"
#include "ui/pages/checkout/host_avatar.h"

#include "support/cart_flow.h"
#include "support/close_flow.h"
#include "support/png_bytes.h"
#include "support/test_app.h"
#include "support/test_bed.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

namespace {

// The path alone, under which the fake server files its answers and requests; optionsUrl adds
// scheme and host for the page.
const QString kOptions = u"/options/hosts"_s;
// A dotted key: the answer is read back as host inside booking.
const QString kKey = u"booking.host"_s;

FakeAnswer plainJson(const QJsonObject& body) {
  return FakeAnswer::raw(200, QJsonDocument(body).toJson(), "application/json");
}

// Without a picture the image key is left out altogether instead of being sent empty.
QJsonObject option(const QString& value, const QString& title, const QString& image = {}) {
  QJsonObject item{{u"value"_s, value}, {u"title"_s, title}, {u"subtitle"_s, u"Engineering"_s}};
  if (!image.isEmpty()) {
    item.insert(u"image"_s, image);
  }
  return item;
}

} // namespace

// The host selection page on the real flow and option holders against the fake platform.
class HostSelectPageIntegrationTest : public QObject {
  Q_OBJECT
private:
  TestBed bed_;
  std::unique_ptr<TestApp> app_;
  std::shared_ptr<CheckInController> flow_;

  QString optionsUrl() const { return u"https://app.%1%2"_s.arg(bed_.server().authority(), kOptions); }

  Navigator& navigator() { return app_->navigator(); }

  // Returns null if another page is on top. An absent options address and an empty one both select
  // the email mode.
  HostSelectPage* open(const std::optional<QString>& optionsUrl, QSize window = {1280, 800}) {
    flow_ = startCartFlow(bed_, app_->context());
    // Cleared after the flow has started, so the tests count only requests made from the page on.
    bed_.server().clearRequests();
    CheckoutComponent host;
    host.key = kKey;
    host.type = CheckoutComponentType::richSelect;
    host.optionsUrl = optionsUrl;
    app_->window().resize(window);
    app_->window().show();
    navigator().push(new QLabel, u"/"_s);
    navigator().push(HostSelectPage::route(app_->context(), flow_, host));
    return qobject_cast<HostSelectPage*>(navigator().top());
  }

  void answerOptions(const QJsonArray& items) {
    bed_.server().setAnswer("GET", kOptions, plainJson({{u"data"_s, items}}));
  }

  // A request without a q parameter reads as an empty text, the same as an empty search.
  QStringList searchedTexts() const {
    QStringList texts;
    for (const RecordedRequest& request : bed_.server().requestsTo("GET", kOptions)) {
      texts.append(request.queryValues(u"q"_s).value(0));
    }
    return texts;
  }

  // Adds to what is already in the line, so calls with a, n and n leave ann.
  static void type(HostSelectPage* page, const QString& text) {
    auto* line = qobject_cast<QLineEdit*>(page->field()->editor());
    line->setFocus();
    QTest::keyClicks(line, text);
  }

private Q_SLOTS:
  void initTestCase() { QVERIFY(bed_.start()); }

  void init() {
    QVERIFY(bed_.reset());
    app_ = std::make_unique<TestApp>(bed_.environment());
    // The default list of two hosts, which is why many tests wait for two tiles before they go on.
    answerOptions({option(u"u-1"_s, u"Ada Lovelace"_s), option(u"u-2"_s, u"Grace Hopper"_s)});
  }

  void cleanup() {
    closeFlow(flow_);
    app_.reset();
  }

  // Without an options address the page asks for an address and searches nothing.
  void theEmailModeSendsNothing() {
    HostSelectPage* page = open(std::nullopt);
    QVERIFY(page->continueButton()->isVisible());
    type(page, u"ann@example.com"_s);
    QTest::qWait(600); // fixed window: past the debounce, and nothing goes out
    // Counts requests to every path, not just to the options.
    QCOMPARE(bed_.server().requests().size(), 0);
    QVERIFY(page->tiles().isEmpty());
  }

  // Typed as it is checked: capitals and a space around it; stored without the space.
  void anAddressIsStoredTrimmed() {
    HostSelectPage* page = open(u""_s);
    QVERIFY(!page->continueButton()->isEnabled());
    type(page, u"Ann@X.com "_s);
    QVERIFY(page->continueButton()->isEnabled());
    QTest::mouseClick(page->continueButton(), Qt::LeftButton);
    QCOMPARE(flow_->state().result.value(u"booking"_s).toObject().value(u"host"_s),
             QJsonValue(u"Ann@X.com"_s));
    // A typed address is no option, so only the answer is stored and the flow's host stays empty.
    QCOMPARE(flow_->state().host, std::nullopt);
    QCOMPARE(navigator().topName(), FormsPage::routeName());
  }

  // The first search is the empty one; typing within the debounce sends only the last text.
  void typingSearchesOnceForTheLastText() {
    HostSelectPage* page = open(optionsUrl());
    // Waits for the first list, so the empty search is finished before any key is pressed.
    QTRY_COMPARE(page->tiles().size(), 2);
    QCOMPARE(searchedTexts(), QStringList{QString()});
    type(page, u"a"_s);
    // Shorter than the debounce, so the next key comes before a search for the text so far could
    // start.
    QTest::qWait(80);
    type(page, u"n"_s);
    QTest::qWait(80);
    type(page, u"n"_s);
    QTRY_COMPARE(searchedTexts().size(), 2);
    // A while past the debounce: no other search follows.
    QTest::qWait(500);
    QCOMPARE(searchedTexts(), (QStringList{QString(), u"ann"_s}));
  }

  // A failed search is told, and the last list found stays.
  void aFailedSearchKeepsTheGrid() {
    HostSelectPage* page = open(optionsUrl());
    QTRY_COMPARE(page->tiles().size(), 2);
    // Replaced only after the first list has arrived, so the search for x is the one that fails.
    bed_.server().setAnswer("GET", kOptions,
                            FakeAnswer::errors(422, {QJsonObject{{u"title"_s, u"Search unavailable"_s}}}));
    type(page, u"x"_s);
    QTRY_VERIFY(app_->notifications().current());
    QCOMPARE(page->tiles().size(), 2);
    QVERIFY(page->tiles().first()->isVisible());
    QCOMPARE(navigator().topName(), HostSelectPage::routeName());
  }

  // A tap stores the option's value with the option as the host, and the chain goes on past the host.
  void aTapChoosesTheHost() {
    HostSelectPage* page = open(optionsUrl());
    QTRY_COMPARE(page->tiles().size(), 2);
    // The second tile is Grace Hopper: her value u-2 becomes the answer, and the whole option
    // becomes the flow's host.
    QTest::mouseClick(page->tiles().at(1), Qt::LeftButton);
    QCOMPARE(flow_->state().result.value(u"booking"_s).toObject().value(u"host"_s), QJsonValue(u"u-2"_s));
    QCOMPARE(flow_->state().host->title, u"Grace Hopper"_s);
    QCOMPARE(navigator().topName(), FormsPage::routeName());
  }

  void theGridHasTwoColumnsOnlyOnATerminalInPortrait_data() {
    QTest::addColumn<QSize>("window");
    QTest::addColumn<bool>("sideBySide");
    // The rows separate the two conditions: the second is large but wide, the third upright but
    // small, and neither gets two columns.
    QTest::newRow("terminal, portrait") << QSize(1200, 2000) << true;
    QTest::newRow("terminal, landscape") << QSize(2400, 1300) << false;
    QTest::newRow("tablet, portrait") << QSize(700, 1000) << false;
  }

  void theGridHasTwoColumnsOnlyOnATerminalInPortrait() {
    QFETCH(QSize, window);
    QFETCH(bool, sideBySide);
    HostSelectPage* page = open(optionsUrl(), window);
    QTRY_COMPARE(page->tiles().size(), 2);
    QTRY_VERIFY(page->tiles().at(0)->width() > 0);
    const QRect first = page->tiles().at(0)->geometry();
    const QRect second = page->tiles().at(1)->geometry();
    // Equal top edges mean that the tiles share a row; in a single column the second one starts
    // lower.
    QCOMPARE(first.top() == second.top(), sideBySide);
  }

  // Pictures come over https without the terminal's credentials; any other address shows initials.
  void avatarsLoadWithoutTheToken() {
    bed_.server().setAnswer("GET", u"/files/ada.png"_s, FakeAnswer::raw(200, pngOf(Qt::green), "image/png"));
    // One picture address for each case: https is loaded, while plain http and a local file are
    // not.
    answerOptions({option(u"u-1"_s, u"Ada Lovelace"_s,
                          u"https://app.%1/files/ada.png"_s.arg(bed_.server().authority())),
                   option(u"u-2"_s, u"Grace Hopper"_s,
                          u"http://app.%1/files/grace.png"_s.arg(bed_.server().authority())),
                   option(u"u-3"_s, u"Alan Turing"_s, u"file:///etc/hostname"_s)});
    HostSelectPage* page = open(optionsUrl());
    QTRY_COMPARE(page->tiles().size(), 3);
    const QList<HostAvatar*> avatars{page->tiles().at(0)->findChild<HostAvatar*>(),
                                     page->tiles().at(1)->findChild<HostAvatar*>(),
                                     page->tiles().at(2)->findChild<HostAvatar*>()};
    // The picture that does load is awaited first, so the two checks for its absence do not run
    // before loading has had a chance.
    QTRY_VERIFY(avatars[0]->showsPicture());
    QVERIFY(!avatars[1]->showsPicture());
    QVERIFY(!avatars[2]->showsPicture());
    QCOMPARE(avatars[1]->initials(), u"GH"_s);
    const QList<RecordedRequest> pictures = bed_.server().requestsTo("GET", u"/files/ada.png"_s);
    QCOMPARE(pictures.size(), 1);
    // The picture lies on the platform's own host, and even there the request must carry no
    // credentials.
    QVERIFY(!pictures.first().hasHeader("authorization"));
    QCOMPARE(bed_.server().requestsTo("GET", u"/files/grace.png"_s).size(), 0);
  }

  // With the keyboard up the first tile comes into view from below, and the list never moves back.
  void theKeyboardBringsTheFirstTileIntoView() {
    // The window is so low that the first tile ends below the visible part, which the check before
    // the keyboard confirms.
    HostSelectPage* page = open(optionsUrl(), {1280, 250});
    QTRY_COMPARE(page->tiles().size(), 2);
    QScrollArea* scroll = page->frame()->scrollArea();
    SelectionTile* first = page->tiles().first();
    QTRY_VERIFY(scroll->verticalScrollBar()->maximum() > 0);
    // The y just past the tile's last row, in viewport coordinates. It equals the viewport's
    // height when the tile sits flush with the lower edge, so the page scrolls exactly as far as
    // needed.
    const auto firstBottom = [&] { return first->mapTo(scroll->viewport(), QPoint(0, first->height())).y(); };
    QVERIFY(firstBottom() > scroll->viewport()->height());
    page->setKeyboardVisible(true);
    QTRY_COMPARE(firstBottom(), scroll->viewport()->height());
    page->setKeyboardVisible(false);
    // Goes to the very end while the keyboard is down; showing it again must not pull the list
    // back to the first tile.
    scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
    const int further = scroll->verticalScrollBar()->value();
    page->setKeyboardVisible(true);
    // The scroll would take 300 ms: none starts backward.
    QTest::qWait(400);
    QCOMPARE(scroll->verticalScrollBar()->value(), further);
  }

  // A search that succeeds while the keyboard is up brings its first tile into view too.
  void aSearchUnderTheKeyboardBringsTheFirstTileIntoView() {
    // The delay of 300 ms lets the keyboard come up while there are no tiles yet, so the scrolling
    // has to be set off by the arriving list.
    bed_.server().setAnswer(
        "GET", kOptions,
        plainJson({{u"data"_s, QJsonArray{option(u"u-1"_s, u"Ada Lovelace"_s)}}}).after(300ms));
    HostSelectPage* page = open(optionsUrl(), {1280, 250});
    page->setKeyboardVisible(true);
    QTRY_COMPARE(page->tiles().size(), 1);
    QScrollArea* scroll = page->frame()->scrollArea();
    SelectionTile* first = page->tiles().first();
    QTRY_COMPARE(first->mapTo(scroll->viewport(), QPoint(0, first->height())).y(),
                 scroll->viewport()->height());
  }
};

QTEST_MAIN(HostSelectPageIntegrationTest)
#include "host_select_page_integration_test.moc"
