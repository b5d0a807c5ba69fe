#include "state/session/session_controller.h"
#include "support/fake_platform/fake_platform.h"
#include "support/fake_sound_player.h"
#include "support/route_names.h"
#include "support/test_bed.h"
#include "support/test_shell.h"
#include "ui/app/navigator.h"
#include "ui/pages/start/check_in_out_gateway_page.h"
#include "ui/pages/start/check_in_welcome_page.h"
#include "ui/pages/start/welcome_page.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

const QString kPanelId = u"panel-1"_s;

} // namespace

// The whole shell on a paired terminal whose operator changes the panel's flags on the platform:
// the terminal moves between the start pages as it runs.
class StartPagesShellIntegrationTest : public QObject {
  Q_OBJECT
private:
  TestBed bed_;
  std::unique_ptr<TestShell> app_;

  Navigator& navigator() { return app_->shell().navigator(); }

  // The operator's change, seen by the session once it carries the change's name.
  void change(QJsonObject changes, const QString& name) {
    changes.insert(u"name"_s, name);
    QVERIFY(bed_.platform().updatePanel(kPanelId, changes));
    QTRY_VERIFY(app_->context().session()->state().status == StateStatus::success &&
                app_->context().session()->state().displayPanel->name == name);
  }

private Q_SLOTS:
  void initTestCase() { QVERIFY(bed_.start()); }

  void init() {
    QVERIFY(bed_.reset());
    app_ = std::make_unique<TestShell>(bed_.liveEnvironment());
  }

  void cleanup() {
    app_.reset();
    bed_.server().liveUpdates().dropConnections();
  }

  void theOperatorsFlagsMoveTheTerminal() {
    bed_.platform().registersWithOrganization = true;
    bed_.platform().registrationAttributes = {
        {"show_start_screen", false},
        {"allow_booking", false},
        {"allow_check_in", true},
        {"allow_check_out", true},
        {"allow_interaction", true},
        {"scanner_type", "hid"},
        {"widgets", QJsonArray{QJsonObject{{"id", "w2"}, {"resourceId", "12"}, {"allowBooking", true}}}}};
    app_->context().setSoundPlayer(std::make_unique<FakeSoundPlayer>());
    app_->shell().start();
    QTRY_COMPARE_WITH_TIMEOUT(routeNames(navigator()), QStringList{CheckInOutGatewayPage::routeName()},
                              20000);
    QTRY_COMPARE(bed_.server().liveUpdates().subscriberCount(FakePlatform::channelOf(kPanelId)), 1);

    change({{"allow_booking", true}, {"allow_anonymous_booking", true}, {"allow_check_out", false}},
           u"books"_s);
    QTRY_COMPARE(routeNames(navigator()), QStringList{CheckInWelcomePage::routeName()});

    change({{"show_start_screen", true}}, u"greets"_s);
    QTRY_COMPARE(routeNames(navigator()), QStringList{WelcomePage::routeName()});
    QWidget* welcome = navigator().top();
    QTest::mouseClick(welcome, Qt::LeftButton, {}, welcome->rect().center());
    QCOMPARE(routeNames(navigator()),
             (QStringList{WelcomePage::routeName(), CheckInWelcomePage::routeName()}));

    // The page on top is the new start page already; the covered welcome page gives way once the
    // visitor comes back to it.
    change({{"show_start_screen", false}}, u"no greeting"_s);
    QCoreApplication::processEvents();
    QCOMPARE(routeNames(navigator()),
             (QStringList{WelcomePage::routeName(), CheckInWelcomePage::routeName()}));
    navigator().popToFirst();
    QTRY_COMPARE(routeNames(navigator()), QStringList{CheckInWelcomePage::routeName()});
  }
};

QTEST_MAIN(StartPagesShellIntegrationTest)
#include "start_pages_shell_integration_test.moc"
