#include "ui/app/navigator.h"
#include "ui/chrome/home_button.h"
#include "ui/modals/confirmation_dialog.h"
#include "ui/modals/return_to_start_dialog.h"

#include "core/async/spawn.h"

#include <QTest>

using namespace std::chrono_literals;

namespace {

enum class Answer { backToStart, continueFlow, barrier, untouched, pageRemoved };

// A flow two pages deep whose top page holds the home button.
struct Flow {
  Navigator navigator;
  QWidget* page = new QWidget;
  HomeButton* home;

  explicit Flow(bool confirm) : home(new HomeButton(navigator, confirm, {}, page)) {
    navigator.resize(1280, 800);
    navigator.push(new QWidget, QStringLiteral("/"));
    navigator.push(new QWidget, QStringLiteral("SelectionPage"));
    navigator.push(page, QStringLiteral("CheckoutPage"));
    home->setQuestionTimeout(100ms);
    navigator.show();
  }
};

} // namespace

class HomeButtonTest : public QObject {
  Q_OBJECT
private Q_SLOTS:
  void onlyBackToStartLeaves_data() {
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<QString>("top");
    QTest::newRow("back to start") << Answer::backToStart << "/";
    QTest::newRow("continue") << Answer::continueFlow << "CheckoutPage";
    QTest::newRow("barrier") << Answer::barrier << "CheckoutPage";
    QTest::newRow("untouched") << Answer::untouched << "CheckoutPage";
    QTest::newRow("page gone meanwhile") << Answer::pageRemoved << "SelectionPage";
  }

  void onlyBackToStartLeaves() {
    QFETCH(Answer, answer);
    QFETCH(QString, top);
    Flow flow(true);
    QVERIFY(QTest::qWaitForWindowExposed(&flow.navigator));
    QTest::mouseClick(flow.home, Qt::LeftButton);
    auto* dialog = qobject_cast<ReturnToStartDialog*>(flow.navigator.top());
    QVERIFY(dialog);
    QCOMPARE(flow.navigator.topName(), QStringLiteral("ReturnToStartConfirmationDialog"));
    switch (answer) {
    case Answer::backToStart:
      QTest::mouseClick(dialog->backToStart(), Qt::LeftButton);
      break;
    case Answer::continueFlow:
      QTest::mouseClick(dialog->continueButton(), Qt::LeftButton);
      break;
    case Answer::barrier:
      QTest::mouseClick(dialog, Qt::LeftButton, {}, QPoint(3, 3));
      break;
    case Answer::untouched:
      break;
    case Answer::pageRemoved:
      flow.navigator.remove(flow.page);
      QTest::mouseClick(dialog->backToStart(), Qt::LeftButton);
      break;
    }
    QTRY_VERIFY(!flow.navigator.contains(QStringLiteral("ReturnToStartConfirmationDialog")));
    QTest::qWait(20); // no navigation may follow within a while
    QCOMPARE(flow.navigator.topName(), top);
  }

  void withoutConfirmItLeavesAtOnce() {
    Flow flow(false);
    QVERIFY(QTest::qWaitForWindowExposed(&flow.navigator));
    QTest::mouseClick(flow.home, Qt::LeftButton);
    QCOMPARE(flow.navigator.topName(), QStringLiteral("/"));
    QCOMPARE(flow.navigator.depth(), 1);
  }

  void theConfirmationIsTrueOnlyForConfirm() {
    for (const bool confirm : {true, false}) {
      Navigator navigator;
      navigator.resize(1280, 800);
      navigator.push(new QWidget, QStringLiteral("SettingsPage"));
      navigator.show();
      std::optional<bool> answer;
      spawn([](Navigator& on, std::optional<bool>& into) -> QCoro::Task<> {
        const Look look;
        into = co_await ConfirmationDialog::show(on, look, QStringLiteral("Reset?"), QStringLiteral("All is lost"),
                                                 QStringLiteral("Reset"));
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
