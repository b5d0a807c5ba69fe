/*
 * Clicks the home button on a small stack of pages and checks when it asks for the start, then
 * checks the answer of the general confirmation dialog. With confirmation on, the click pushes a
 * question and homeRequested follows only if the visitor chooses the start; without it the signal
 * comes at once. In both cases the navigator's depth shows that the button itself moves no page.
 */
#include "ui/app/navigator.h"
#include "ui/chrome/home_button.h"
#include "ui/modals/confirmation_dialog.h"
#include "ui/modals/return_to_start_dialog.h"
#include "ui/pages/settings/settings_page.h"

#include "core/async/spawn.h"

#include <QSignalSpy>
#include <QTest>

using namespace std::chrono_literals;

namespace {

enum class Answer { backToStart, continueFlow, barrier, untouched, pageRemoved };

// A flow two pages deep whose top page holds the home button.
struct Flow {
  Navigator navigator;
  QWidget* page = new QWidget;
  HomeButton* home;

  // home is built from navigator and page, so both have to be declared above it.
  explicit Flow(bool confirm) : home(new HomeButton(navigator, confirm, {}, page)) {
    navigator.resize(1280, 800);
    navigator.push(new QWidget, QStringLiteral("/"));
    navigator.push(new QWidget, QStringLiteral("SelectionPage"));
    navigator.push(page, QStringLiteral("CheckoutPage"));
    // Short enough for the "untouched" row to see the question close by itself while QTRY_VERIFY
    // is still waiting.
    home->setQuestionTimeout(100ms);
    navigator.show();
  }
};

} // namespace

class HomeButtonTest : public QObject {
  Q_OBJECT
private Q_SLOTS:
  void onlyBackToStartAsksToLeave_data() {
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<bool>("asked");
    QTest::newRow("back to start") << Answer::backToStart << true;
    QTest::newRow("continue") << Answer::continueFlow << false;
    QTest::newRow("barrier") << Answer::barrier << false;
    QTest::newRow("untouched") << Answer::untouched << false;
    QTest::newRow("page gone meanwhile") << Answer::pageRemoved << false;
  }

  void onlyBackToStartAsksToLeave() {
    QFETCH(Answer, answer);
    QFETCH(bool, asked);
    Flow flow(true);
    QVERIFY(QTest::qWaitForWindowExposed(&flow.navigator));
    QSignalSpy home(flow.home, &HomeButton::homeRequested);
    QTest::mouseClick(flow.home, Qt::LeftButton);
    auto* dialog = qobject_cast<ReturnToStartDialog*>(flow.navigator.top());
    QVERIFY(dialog);
    QCOMPARE(flow.navigator.topName(), ReturnToStartDialog::routeName());
    switch (answer) {
    case Answer::backToStart:
      QTest::mouseClick(dialog->backToStart(), Qt::LeftButton);
      break;
    case Answer::continueFlow:
      QTest::mouseClick(dialog->continueButton(), Qt::LeftButton);
      break;
    case Answer::barrier:
      // The dialog widget covers more than its visible box, so a click at (3, 3) in its corner
      // lands on the barrier around it.
      QTest::mouseClick(dialog, Qt::LeftButton, {}, QPoint(3, 3));
      break;
    case Answer::untouched:
      break;
    case Answer::pageRemoved:
      // The page goes while its question is open. A confirmation given afterwards must ask for
      // nothing, and two of the three routes remain.
      flow.navigator.remove(flow.page);
      QTest::mouseClick(dialog->backToStart(), Qt::LeftButton);
      break;
    }
    QTRY_VERIFY(!flow.navigator.contains(ReturnToStartDialog::routeName()));
    QTest::qWait(20); // no late request may follow within a while
    QCOMPARE(home.count(), asked ? 1 : 0);
    // Whoever holds the button returns; the button itself moves nothing.
    QCOMPARE(flow.navigator.depth(), answer == Answer::pageRemoved ? 2 : 3);
  }

  void withoutConfirmItAsksAtOnce() {
    Flow flow(false);
    QVERIFY(QTest::qWaitForWindowExposed(&flow.navigator));
    QSignalSpy home(flow.home, &HomeButton::homeRequested);
    QTest::mouseClick(flow.home, Qt::LeftButton);
    QCOMPARE(home.count(), 1);
    QCOMPARE(flow.navigator.depth(), 3);
  }

  void theConfirmationIsTrueOnlyForConfirm() {
    for (const bool confirm : {true, false}) {
      Navigator navigator;
      navigator.resize(1280, 800);
      navigator.push(new QWidget, SettingsPage::routeName());
      navigator.show();
      // Stays empty until the dialog answers, which tells "not yet" apart from false.
      std::optional<bool> answer;
      // The navigator and the result are passed as parameters instead of captured. The lambda
      // object is gone after this statement while the coroutine still waits, so captures would
      // dangle; the referenced locals live until the end of the loop's turn.
      spawn([](Navigator& on, std::optional<bool>& into) -> QCoro::Task<> {
        const Look look;
        into = co_await ConfirmationDialog::show(on, look, L10nTextKey::resetDisplayConfirmationTitle,
                                                 L10nTextKey::resetDisplayConfirmationSubtitle,
                                                 L10nTextKey::reset);
      }(navigator, answer));
      auto* dialog = qobject_cast<ConfirmationDialog*>(navigator.top());
      QVERIFY(dialog);
      QCOMPARE(dialog->confirmButton()->foregroundColor(), QColor(0xD9, 0x46, 0x4F));
      QCOMPARE(dialog->cancelButton()->foregroundColor(), QColor(0x39, 0x6D, 0xEF));
      QTest::mouseClick(confirm ? dialog->confirmButton() : dialog->cancelButton(), Qt::LeftButton);
      QTRY_VERIFY(answer.has_value());
      QCOMPARE(*answer, confirm);
    }
  }
};

QTEST_MAIN(HomeButtonTest)
#include "home_button_widget_test.moc"
