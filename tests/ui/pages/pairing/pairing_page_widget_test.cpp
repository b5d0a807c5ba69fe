/*
 * Checks how the pairing page presents its three steps at different window sizes. On a phone they
 * stay hidden behind a button that opens a sheet; on larger windows they stand on the page and the
 * button is hidden. The window is sized and shown before the page is pushed, so the page starts
 * out with the size under test. The phone test also follows the page's language into the sheet,
 * both on opening and while it is open.
 */
#include "state/session/session_controller.h"
#include "support/test_app.h"
#include "ui/app/navigator.h"
#include "ui/kit/buttons/extended_button.h"
#include "ui/kit/localization/localization_scope.h"
#include "ui/pages/pairing/pairing_instruction_action_sheet.h"
#include "ui/pages/pairing/pairing_page.h"
#include "ui/pages/pairing/pairing_page_instruction.h"
#include "ui/pages/pairing/pairing_step_number.h"

#include <QTest>

namespace {

const QString kEnv = QStringLiteral("WEB_AUTHORITY_EU_CLOUD=eu.example.test\n");

// findChildren searches at every depth and returns the steps in the order of the widget tree,
// which the comparisons below take as first to third step.
QStringList stepTexts(const QWidget& root) {
  QStringList texts;
  for (const PairingStepNumber* step : root.findChildren<PairingStepNumber*>()) {
    texts.append(step->text());
  }
  return texts;
}

} // namespace

// The pairing page's steps by screen class, offscreen, on a session that has a registered panel.
class PairingPageWidgetTest : public QObject {
  Q_OBJECT
private Q_SLOTS:
  void aPhoneHasTheStepsInASheetInThePagesLanguage() {
    TestApp app(kEnv);
    DisplayPanel panel;
    panel.id = QStringLiteral("panel-1");
    panel.pairingCode = QStringLiteral("482913");
    app.context().session()->updateDisplay(panel);
    app.window().resize(390, 844);
    app.window().show();
    auto* page = qobject_cast<PairingPage*>(app.navigator().push(PairingPage::route(app.context())));
    QVERIFY(page);
    // Set on the page and not on the session, so German text in the sheet shows that it takes its
    // language from the page that opened it.
    page->pageLocale()->setLocale(Locale(u"de"));
    ExtendedButton* button = page->instruction()->instructionsButton();
    QTRY_VERIFY(button->isVisible());
    // The steps exist on a phone too, but stay hidden in favour of the button.
    QVERIFY(!page->instruction()->steps().first()->isVisible());

    QTest::mouseClick(button, Qt::LeftButton);
    QTRY_COMPARE(app.navigator().topName(), PairingInstructionActionSheet::routeName());
    auto* sheet = qobject_cast<PairingInstructionActionSheet*>(app.navigator().top());
    QVERIFY(sheet);
    const L10n german = resolveL10n(Locale(u"de"));
    // The first step is put together from a translated word and the host from the environment,
    // trailing space included. The parentheses around the list keep the macro from reading its
    // commas as argument separators.
    QCOMPARE(stepTexts(*sheet), (QStringList{german.open() + " app.eu.example.test/displays ",
                                             german.selectDisplayOrCreate(), german.enterOrScanCode()}));
    // The sheet stands on the bottom edge, as wide as the phone.
    QTRY_COMPARE(sheet->body()->geometry().bottom(), sheet->rect().bottom());
    QCOMPARE(sheet->body()->width(), sheet->width());

    // The page's language changes under the open sheet too.
    page->pageLocale()->setLocale(Locale(u"fr"));
    // The second step is a single translated text, so it shows the change of language without any
    // host in it. There is no wait, so the sheet has to follow within the call.
    QCOMPARE(stepTexts(*sheet).at(1), resolveL10n(Locale(u"fr")).selectDisplayOrCreate());

    sheet->closeButton()->click();
    // The sheet has to be off the stack once the click returns, with the pairing page on top
    // again.
    QCOMPARE(app.navigator().topName(), PairingPage::routeName());
  }

  void largerScreensShowTheStepsUnderTheCode_data() {
    QTest::addColumn<QSize>("window");
    // One size for each larger layout; the terminal is the one standing upright.
    QTest::newRow("tablet") << QSize(1024, 768);
    QTest::newRow("full HD") << QSize(1920, 1080);
    QTest::newRow("terminal") << QSize(2160, 3840);
  }
  void largerScreensShowTheStepsUnderTheCode() {
    QFETCH(QSize, window);
    TestApp app(kEnv);
    app.window().resize(window);
    app.window().show();
    auto* page = qobject_cast<PairingPage*>(app.navigator().push(PairingPage::route(app.context())));
    QVERIFY(page);
    QTRY_VERIFY(page->instruction()->steps().first()->isVisible());
    // The reverse of the phone test: the steps are visible, so the button that would open them in
    // a sheet is not.
    QVERIFY(!page->instruction()->instructionsButton()->isVisible());
    const QList<PairingStepNumber*>& steps = page->instruction()->steps();
    // Three columns of one width, each tall enough for its words.
    QCOMPARE(steps.at(0)->width(), steps.at(2)->width());
    for (const PairingStepNumber* step : steps) {
      // heightForWidth gives the height a step's wrapped text needs at its present width. A step
      // lower than that would cut off its last line.
      QVERIFY(step->height() >= step->heightForWidth(step->width()));
    }
  }
};

QTEST_MAIN(PairingPageWidgetTest)
#include "pairing_page_widget_test.moc"
