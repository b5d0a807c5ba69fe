/*
 * Clicks through the settings list, its reset dialog and the printers page and checks where each
 * click leads. Most tests call open(), which registers a panel and lays a plain page at the bottom
 * of the navigator, and then push the page under test; the reset that ends in pairing starts the
 * whole shell instead. Results are read from the navigator's stack, the rows, the holders' state
 * and the platform's count of registrations. One bed serves all the tests, so it is reset before
 * each of them.
 */
#include "l10n/l10n.h"
#include "state/print/printer_controller.h"
#include "state/resource/resource_details_controller.h"
#include "state/session/session_controller.h"
#include "support/quick_http_settings.h"
#include "support/run_task.h"
#include "support/test_app.h"
#include "support/test_bed.h"
#include "support/test_shell.h"
#include "ui/app/navigator.h"
#include "ui/chrome/home_button.h"
#include "ui/kit/buttons/extended_button.h"
#include "ui/kit/settings/connection_type_widget.h"
#include "ui/kit/settings/settings_item_tile.h"
#include "ui/modals/confirmation_dialog.h"
#include "ui/pages/pairing/pairing_page.h"
#include "ui/pages/settings/camera_position_page.h"
#include "ui/pages/settings/display_name_page.h"
#include "ui/pages/settings/printers_page.h"
#include "ui/pages/settings/settings_page.h"
#include "ui/pages/settings/settings_page_frame.h"
#include "ui/pages/settings/work_time_page.h"
#include "ui/shell/app_shell.h"

#include <QLabel>
#include <QTest>

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

namespace {

using PanelChange = std::function<void(DisplayPanel&)>;

} // namespace

// QTest passes the data columns as QVariant, which needs the type declared. The macro specializes
// a template, so it has to stand at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(PanelChange)

// The settings list and the printers page with the real session and printer holders against the fake
// platform; taps on the rows and the dialog's buttons.
class SettingsPageIntegrationTest : public QObject {
  Q_OBJECT
private:
  // Declared before the app and the shell and so destroyed after them: both are built from its
  // environment.
  TestBed bed_;
  std::unique_ptr<TestApp> app_;
  std::unique_ptr<TestShell> shell_;

  Navigator& navigator() const { return app_->navigator(); }
  std::shared_ptr<SessionController> session() const { return app_->context().session(); }

  void open() {
    app_ = std::make_unique<TestApp>(bed_.environment(), nullptr, TimerDurations{}, quickRetrySettings());
    // The tests dereference the session's panel without asking, so it has to be there before a
    // page is pushed.
    runTask(session()->initDisplayPanel());
    QVERIFY(session()->state().displayPanel);
    app_->window().show();
    // Gives the back and home buttons a page to return to; the tests recognize it by this name and
    // by a depth of 1.
    navigator().push(new QWidget, u"StartPage"_s);
  }

  SettingsPage* pushList() {
    return qobject_cast<SettingsPage*>(navigator().push(SettingsPage::route(app_->context())));
  }

private Q_SLOTS:
  void initTestCase() { QVERIFY(bed_.start()); }
  void init() { QVERIFY(bed_.reset()); }
  // A test fills one of the two pointers, and resetting the empty one does nothing. The clients go
  // before the server drops its live connections.
  void cleanup() {
    app_.reset();
    shell_.reset();
    bed_.server().liveUpdates().dropConnections();
  }

  // Each row edits a copy of the registered panel and names the texts expected after the edit.
  void theRowsShowThePanel_data() {
    QTest::addColumn<PanelChange>("change");
    QTest::addColumn<bool>("reset");
    QTest::addColumn<QString>("workTime");
    QTest::addColumn<QString>("camera");
    QTest::newRow("as registered") << PanelChange([](DisplayPanel&) {}) << true << u"08:30 - 18:00"_s
                                   << u"Bottom center"_s;
    QTest::newRow("no organization") << PanelChange([](DisplayPanel& panel) { panel.organization.reset(); })
                                     << false << u"08:30 - 18:00"_s << u"Bottom center"_s;
    QTest::newRow("an end unset") << PanelChange([](DisplayPanel& panel) { panel.activeTo.reset(); }) << true
                                  << QString() << u"Bottom center"_s;
    // The times are shown as start and end even when the end is the earlier hour: 22:00 and 6:00
    // give "22:00 - 06:00", not swapped.
    QTest::newRow("over midnight, no scanner") << PanelChange([](DisplayPanel& panel) {
      panel.activeFrom = TimeOfDay{22, 0};
      panel.activeTo = TimeOfDay{6, 0};
      panel.scannerPosition = DisplayScannerPosition::none;
    }) << true << u"22:00 - 06:00"_s << u"No Scanner"_s;
    // An unknown position and an unset one share the text of the position none.
    QTest::newRow("an unknown position")
        << PanelChange([](DisplayPanel& panel) { panel.scannerPosition = DisplayScannerPosition::unknown; })
        << true << u"08:30 - 18:00"_s << u"No Scanner"_s;
    QTest::newRow("no position") << PanelChange([](DisplayPanel& panel) { panel.scannerPosition.reset(); })
                                 << true << u"08:30 - 18:00"_s << u"No Scanner"_s;
  }

  void theRowsShowThePanel() {
    QFETCH(PanelChange, change);
    QFETCH(bool, reset);
    QFETCH(QString, workTime);
    QFETCH(QString, camera);
    open();
    // The page is pushed before the panel changes, so the test also covers a page that is already
    // open following the session.
    SettingsPage* page = pushList();
    DisplayPanel panel = *session()->state().displayPanel;
    change(panel);
    session()->updateDisplay(panel);
    QTRY_COMPARE(page->workTimeRow()->value().value_or(u"<none>"_s), workTime);
    QTRY_COMPARE(page->displayNameRow()->value().value_or(u"<none>"_s), panel.name);
    QTRY_COMPARE(page->cameraRow()->value().value_or(u"<none>"_s), camera);
    QTRY_COMPARE(page->resetRow()->isVisible(), reset);
    QCOMPARE(page->frame()->title()->text(), u"Settings"_s);
  }

  void theRowsLeadToTheirPages() {
    open();
    SettingsPage* page = pushList();
    const std::pair<SettingsItemTile*, QString> rows[] = {
        {page->displayNameRow(), DisplayNamePage::routeName()},
        {page->workTimeRow(), WorkTimePage::routeName()},
        {page->cameraRow(), CameraPositionPage::routeName()}};
    // Each round needs the settings list on top again, which the back button sees to. The list
    // stays on the stack under the opened page, so the row pointers remain usable.
    for (const auto& [row, target] : rows) {
      QTRY_VERIFY(row->isVisible());
      QTest::mouseClick(row, Qt::LeftButton);
      QCOMPARE(navigator().topName(), target);
      QTest::mouseClick(navigator().top()->findChild<SettingsPageFrame*>()->backButton(), Qt::LeftButton);
      QCOMPARE(navigator().topName(), SettingsPage::routeName());
    }
    // Home leaves at once, without a question.
    QTest::mouseClick(page->frame()->homeButton(), Qt::LeftButton);
    QTRY_COMPARE(navigator().topName(), u"StartPage"_s);
    QCOMPARE(navigator().depth(), 1);
  }

  void aResetAsksOnceAndRegistersOnceThenShowsThePairingPage() {
    shell_ =
        std::make_unique<TestShell>(bed_.liveEnvironment(), nullptr, TimerDurations{}, quickRetrySettings());
    shell_->shell().start();
    Navigator& shellNavigator = shell_->shell().navigator();
    // The push has to land on a settled stack: splash gone, resources loaded and a start page
    // other than the pairing page on top.
    QTRY_VERIFY(!shell_->shell().isSplashShown());
    QTRY_VERIFY(shell_->context().resourceDetails()->state().resources.has_value());
    QTRY_VERIFY(shellNavigator.topName() != PairingPage::routeName());
    auto* page = qobject_cast<SettingsPage*>(shellNavigator.push(SettingsPage::route(shell_->context())));
    QTRY_VERIFY(page->resetRow()->isVisible());
    // Counted after the start, so only what the reset adds is compared at the end.
    const int before = bed_.platform().registrations;
    // Changed only now, because the start above needed a paired panel. The registration made by
    // the reset then brings none of the organization, which leads to the pairing page.
    bed_.platform().registersWithOrganization = false;

    QTest::mouseClick(page->resetRow(), Qt::LeftButton);
    QTest::mouseClick(page->resetRow(), Qt::LeftButton);
    auto* dialog = qobject_cast<ConfirmationDialog*>(shellNavigator.top());
    QVERIFY(dialog);
    // The start page, the settings list and one dialog make 3. A second dialog from the second
    // click would make 4.
    QCOMPARE(shellNavigator.depth(), 3);
    // In the language the panel names, formal German.
    QCOMPARE(dialog->confirmButton()->label(), lookupL10n(Locale(u"de"_s, u"DE"_s)).reset());
    QTest::mouseClick(dialog->confirmButton(), Qt::LeftButton);
    QTRY_COMPARE(shellNavigator.top(), static_cast<QWidget*>(page));
    // A tap while the reset runs asks nothing and resets nothing more.
    QTest::mouseClick(page->resetRow(), Qt::LeftButton);
    QTRY_COMPARE(shellNavigator.topName(), PairingPage::routeName());
    // Three clicks on the row and one confirmation add up to a single registration.
    QCOMPARE(bed_.platform().registrations, before + 1);
  }

  void aCancelledResetKeepsThePairing() {
    open();
    SettingsPage* page = pushList();
    QTRY_VERIFY(page->resetRow()->isVisible());
    QTest::mouseClick(page->resetRow(), Qt::LeftButton);
    auto* dialog = qobject_cast<ConfirmationDialog*>(navigator().top());
    QVERIFY(dialog);
    QTest::mouseClick(dialog->cancelButton(), Qt::LeftButton);
    QTRY_COMPARE(navigator().topName(), SettingsPage::routeName());
    QTest::qWait(100); // nothing is sent after a cancel
    // The one registration is that of open(); a reset would have made it 2.
    QCOMPARE(bed_.platform().registrations, 1);
    QCOMPARE(session()->state().displayPanel->id, u"panel-1"_s);
  }

  void aSecondOpeningOfThePrintersRestartsTheSearch() {
    open();
    // Held here so that the search can still be watched after the page is closed.
    const auto printer = app_->context().printer();
    auto* page = qobject_cast<PrintersPage*>(navigator().push(PrintersPage::route(app_->context())));
    QVERIFY(page);
    QTRY_VERIFY(printer->state().isScanning);
    for (ConnectionTypeWidget* connection : page->connections()) {
      QCOMPARE(connection->status()->text(), u"Disabled"_s);
    }
    QVERIFY(!page->rowConnectButton()->isEnabled());
    QVERIFY(!page->bottomConnectButton()->isEnabled());
    QTest::mouseClick(page->frame()->backButton(), Qt::LeftButton);
    QCOMPARE(navigator().topName(), u"StartPage"_s);
    // The search ends by itself after its time, also with the page gone; a new opening starts it over.
    QTRY_VERIFY_WITH_TIMEOUT(!printer->state().isScanning, 12000);
    navigator().push(PrintersPage::route(app_->context()));
    QTRY_VERIFY(printer->state().isScanning);
  }
};

// The class with Q_OBJECT is defined in a source file, so the generated moc code is included after
// it.
QTEST_MAIN(SettingsPageIntegrationTest)
#include "settings_page_integration_test.moc"
