#include "core/async/spawn.h"
#include "state/session/session_controller.h"
#include "support/json_fixture.h"
#include "support/run_task.h"
#include "support/test_app.h"
#include "support/test_bed.h"
#include "ui/app/navigator.h"
#include "ui/chrome/activity_timeout.h"
#include "ui/chrome/language_selection_tile.h"
#include "ui/kit/buttons/extended_button.h"
#include "ui/kit/inputs/labeled_text_field.h"
#include "ui/kit/localization/language_row.h"
#include "ui/kit/localization/localization_scope.h"
#include "ui/modals/custom_host_region_input.h"
#include "ui/modals/data_host_region_selection_overlay.h"
#include "ui/modals/language_selection_menu.h"
#include "ui/modals/language_selection_overlay.h"
#include "ui/pages/pairing/pairing_page.h"
#include "ui/theming/asset_flags.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QVBoxLayout>

using namespace std::chrono_literals;

namespace {

const QString kFlags =
    QDir(QStringLiteral(KIOSK_TEST_SOURCE_DIR)).filePath(QStringLiteral("../.cache/assets/flags"));

QList<Locale> locales(const QStringList& codes) {
  QList<Locale> result;
  for (const QString& code : codes) {
    const QStringList parts = code.split(u'_');
    result << Locale(parts.first(), parts.size() > 1 ? parts.last() : QString());
  }
  return result;
}

QList<Locale> localesOf(const QList<LanguageRow*>& rows) {
  QList<Locale> result;
  for (const LanguageRow* row : rows) {
    result << row->locale();
  }
  return result;
}

LanguageRow* rowOf(const QList<LanguageRow*>& rows, const Locale& locale) {
  for (LanguageRow* row : rows) {
    if (row->locale() == locale) {
      return row;
    }
  }
  return nullptr;
}

void tap(QWidget* widget, QPoint at = {}) {
  QTRY_VERIFY(widget->isVisible() && !widget->size().isEmpty());
  QTest::mouseClick(widget, Qt::LeftButton, {}, at.isNull() ? widget->rect().center() : at);
}

// A point of the route beside its box: the barrier.
QPoint beside(const DropDownRoute* route) {
  return {route->box()->geometry().left() / 2, route->height() - 4};
}

} // namespace

// The overlays, the custom host dialog and the language tiles in a window, on the real session
// holder: its language goes to the real secure storage, and a region change pairs anew with the
// fake platform over TLS.
class SelectionOverlaysIntegrationTest : public QObject {
  Q_OBJECT
private:
  TestBed bed_;
  std::unique_ptr<TestApp> app_;
  QWidget* page_ = nullptr;

  Navigator& navigator() { return app_->navigator(); }
  SessionController& session() { return *app_->context().session(); }

  void showPanelWith(const QStringList& codes) {
    DisplayPanel panel = DisplayPanel::fromJson(
        loadJsonFixture(QStringLiteral("core/domain/display_panel/fixtures/panel.json")));
    panel.availableLocales = locales(codes);
    session().updateDisplay(panel);
    QTRY_COMPARE(session().state().displayPanel, std::optional(panel));
  }

  // A custom host of these tests has no server: its registration fails once its retries are over.
  // The test ends after that, so that no load outlives the context it runs in.
  void waitForTheFailedLoad() {
    QTRY_COMPARE_WITH_TIMEOUT(session().state().status, StateStatus::failure, 30000);
  }

  template <typename Route> Route* topRoute() { return qobject_cast<Route*>(navigator().top()); }

private Q_SLOTS:
  void initTestCase() {
    QVERIFY(bed_.start());
    useFlagsFolder(kFlags);
  }

  void init() {
    QVERIFY(bed_.reset());
    app_ = std::make_unique<TestApp>(bed_.liveEnvironment());
    navigator().push(new QWidget, QStringLiteral("/"));
    page_ = new QWidget;
    navigator().push(page_, PairingPage::routeName());
    app_->window().show();
    QVERIFY(QTest::qWaitForWindowExposed(&app_->window()));
  }

  void cleanup() {
    app_.reset();
    bed_.server().liveUpdates().dropConnections();
  }

  void listsThePanelsLanguagesOrEverySupportedOneForAPageLanguage_data() {
    QTest::addColumn<bool>("pageLanguage");
    QTest::addColumn<QList<Locale>>("expected");
    QTest::newRow("the session's") << false << locales({"de", "en_US", "fr"});
    QTest::newRow("a page's own") << true << L10n::supportedLocales();
  }
  void listsThePanelsLanguagesOrEverySupportedOneForAPageLanguage() {
    QFETCH(bool, pageLanguage);
    QFETCH(QList<Locale>, expected);
    showPanelWith({"de", "en_US", "fr"});
    auto* scope = new LocalizationScope(Locale(u"en"), page_);
    const auto shown =
        LanguageSelectionOverlay::show(app_->context(), {}, pageLanguage ? scope : nullptr, 100, 16);
    auto* overlay = topRoute<LanguageSelectionOverlay>();
    QVERIFY(overlay);
    QCOMPARE(navigator().topName(), LanguageSelectionOverlay::routeName());
    QCOMPARE(localesOf(overlay->languageRows()), expected);
    // Each language is named in itself.
    if (LanguageRow* german = rowOf(overlay->languageRows(), Locale(u"de"))) {
      QCOMPARE(german->text(), QStringLiteral("Deutsch"));
    }
    if (pageLanguage) {
      QCOMPARE(rowOf(overlay->languageRows(), Locale(u"cs"))->text(), QStringLiteral("Čeština"));
      QCOMPARE(rowOf(overlay->languageRows(), Locale(u"de", u"DE"))->text(),
               QStringLiteral("Deutsch (formell)"));
    }
    QVERIFY(!shown.isReady());
  }

  void aTapChangesOnlyThePageLanguageAndLeavesTheOverlayOpen() {
    auto* scope = new LocalizationScope(Locale(u"en"), page_);
    const auto shown = LanguageSelectionOverlay::show(app_->context(), {}, scope, 100, 16);
    auto* overlay = topRoute<LanguageSelectionOverlay>();
    QVERIFY(rowOf(overlay->languageRows(), Locale(u"en"))->isCurrent());
    // The list of all languages is taller than its place and scrolls; a tap still reaches its row.
    LanguageRow* last = rowOf(overlay->languageRows(), L10n::supportedLocales().last());
    QVERIFY(last->mapTo(overlay->box(), QPoint()).y() > overlay->box()->height());
    tap(rowOf(overlay->languageRows(), Locale(u"cs")));
    QCOMPARE(scope->locale(), Locale(u"cs"));
    QVERIFY(rowOf(overlay->languageRows(), Locale(u"cs"))->isCurrent());
    QVERIFY(!rowOf(overlay->languageRows(), Locale(u"en"))->isCurrent());
    QCOMPARE(navigator().top(), overlay);
    QTest::qWait(100); // the tapped language must not reach the session within a while
    QCOMPARE(session().state().locale, Locale(u"en"));
  }

  void aTapMakesItTheSessionLanguageAndLeavesTheOverlayOpen() {
    showPanelWith({"de", "de_DE", "en"});
    const auto shown = LanguageSelectionOverlay::show(app_->context(), {}, nullptr, 100, 16);
    auto* overlay = topRoute<LanguageSelectionOverlay>();
    tap(rowOf(overlay->languageRows(), Locale(u"de", u"DE")));
    QTRY_COMPARE(session().state().locale, Locale(u"de", u"DE"));
    QCOMPARE(navigator().top(), overlay);
    QVERIFY(rowOf(overlay->languageRows(), Locale(u"de", u"DE"))->isCurrent());
    // Language and country both count.
    QVERIFY(!rowOf(overlay->languageRows(), Locale(u"de"))->isCurrent());
    QVERIFY(!shown.isReady());
  }

  // The page below does not time out while an overlay lies over it, and goes on afterwards with the
  // time it had left; a tap beside the box closes the overlay.
  void thePageBelowWaitsWhileAnOverlayIsOpen_data() {
    QTest::addColumn<bool>("region");
    QTest::newRow("languages") << false;
    QTest::newRow("regions") << true;
  }
  void thePageBelowWaitsWhileAnOverlayIsOpen() {
    QFETCH(bool, region);
    auto* pageTimeout = new ActivityTimeout(page_, navigator(), 300ms);
    const auto shown = region ? DataHostRegionSelectionOverlay::show(app_->context(), {}, 100, 16)
                              : LanguageSelectionOverlay::show(app_->context(), {}, nullptr, 100, 16);
    auto* overlay = qobject_cast<DropDownRoute*>(navigator().top());
    QVERIFY(overlay);
    QVERIFY(pageTimeout->timer().isPaused());
    // Three times the page's 300 ms timeout, which must not fire under the overlay.
    QTest::qWait(900); // fixed window: nothing may happen within it
    QVERIFY(navigator().contains(PairingPage::routeName()));
    QCOMPARE(navigator().top(), overlay);

    tap(overlay, beside(overlay));
    QTRY_VERIFY(shown.isReady());
    QCOMPARE(navigator().topName(), PairingPage::routeName());
    QVERIFY(pageTimeout->timer().isRunning());
    QTRY_COMPARE(navigator().topName(), QStringLiteral("/"));
  }

  // Untouched, an overlay closes itself and nothing below it.
  void anUntouchedOverlayClosesItself() {
    const auto shown = LanguageSelectionOverlay::show(app_->context(), {}, nullptr, 100, 16, 150ms);
    QCOMPARE(navigator().topName(), LanguageSelectionOverlay::routeName());
    QTRY_VERIFY(shown.isReady());
    QCOMPARE(navigator().topName(), PairingPage::routeName());
    QCOMPARE(navigator().depth(), 2);
  }

  void aCloudRowPairsAnewAlsoWhenItIsTheRegionInUse() {
    const auto shown = DataHostRegionSelectionOverlay::show(app_->context(), {}, 100, 16);
    auto* overlay = topRoute<DataHostRegionSelectionOverlay>();
    QCOMPARE(session().state().dataHostRegion.region, DataHostRegion::euCloud);
    QVERIFY(overlay->rowOf(DataHostRegion::euCloud)->trailing().has_value());
    QVERIFY(!overlay->rowOf(DataHostRegion::euPlusCloud)->trailing().has_value());
    QCOMPARE(bed_.platform().registrations, 0);
    tap(overlay->rowOf(DataHostRegion::euCloud));
    QTRY_COMPARE(bed_.platform().registrations, 1);
    QTRY_VERIFY(session().state().displayPanel.has_value());
    QCOMPARE(session().state().dataHostRegion,
             (DataHostRegionWrapper{DataHostRegion::euCloud, std::nullopt}));
    QCOMPARE(navigator().top(), overlay);
  }

  // Every change pairs anew on the server: a double tap does not leave a second panel behind.
  void aDoubleTapOnARegionPairsOnce() {
    const auto shown = DataHostRegionSelectionOverlay::show(app_->context(), {}, 100, 16);
    auto* overlay = topRoute<DataHostRegionSelectionOverlay>();
    tap(overlay->rowOf(DataHostRegion::euCloud));
    tap(overlay->rowOf(DataHostRegion::euCloud));
    QTRY_VERIFY(session().state().displayPanel.has_value());
    QTest::qWait(300); // a second registration must not follow within a while
    QCOMPARE(bed_.platform().registrations, 1);
  }

  void aCustomHostIsTakenOnlyWhenItIsADomain_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("taken");
    QTest::newRow("a domain") << "a.example" << true;
    QTest::newRow("an address with scheme and path") << "http://x/y" << false;
    QTest::newRow("one label") << "localhost" << false;
  }
  void aCustomHostIsTakenOnlyWhenItIsADomain() {
    QFETCH(QString, typed);
    QFETCH(bool, taken);
    const auto shown = DataHostRegionSelectionOverlay::show(app_->context(), {}, 100, 16);
    auto* overlay = topRoute<DataHostRegionSelectionOverlay>();
    tap(overlay->rowOf(DataHostRegion::custom));
    // Guarded: an answered dialog is deleted while the test waits.
    const QPointer<CustomHostRegionInput> dialog = topRoute<CustomHostRegionInput>();
    QVERIFY(dialog);
    QCOMPARE(navigator().topName(), CustomHostRegionInput::routeName());
    QCOMPARE(dialog->field()->text(), QString());
    QTest::keyClicks(dialog->field()->editor(), typed);
    tap(dialog->confirmButton());
    if (taken) {
      QTRY_COMPARE(session().state().dataHostRegion, (DataHostRegionWrapper{DataHostRegion::custom, typed}));
      QCOMPARE(navigator().top(), overlay);
      QVERIFY(!dialog || !dialog->isVisible());
      waitForTheFailedLoad();
    } else {
      QCOMPARE(navigator().top(), dialog.data());
      QCOMPARE(dialog->field()->error(), std::optional(l10nOf(dialog).domainIncorrect()));
      QCOMPARE(dialog->field()->errorLine()->text(), QStringLiteral("The domain is incorrect"));
      QTest::qWait(100); // the refused host must not reach the session within a while
      QCOMPARE(session().state().dataHostRegion.region, DataHostRegion::euCloud);
    }
    QCOMPARE(bed_.platform().registrations, 0);
  }

  // The dialog starts from the custom host in use; closing it either way changes nothing.
  void closingTheDialogKeepsTheRegion() {
    const DataHostRegionWrapper inUse{DataHostRegion::custom, QStringLiteral("b.example")};
    spawn(session().updateHostRegion(inUse));
    QTRY_COMPARE(session().state().dataHostRegion, inUse);
    const auto shown = DataHostRegionSelectionOverlay::show(app_->context(), {}, 100, 16);
    auto* overlay = topRoute<DataHostRegionSelectionOverlay>();
    QVERIFY(!overlay->rowOf(DataHostRegion::euCloud)->trailing().has_value());
    for (const bool withButton : {true, false}) {
      tap(overlay->rowOf(DataHostRegion::custom));
      auto* dialog = topRoute<CustomHostRegionInput>();
      QVERIFY(dialog);
      QCOMPARE(dialog->field()->text(), QStringLiteral("b.example"));
      QTest::keyClicks(dialog->field()->editor(), QStringLiteral("x"));
      if (withButton) {
        tap(dialog->closeButton());
      } else {
        tap(dialog, QPoint(2, 2));
      }
      QCOMPARE(navigator().top(), overlay);
    }
    waitForTheFailedLoad();
    QCOMPARE(session().state().dataHostRegion, inUse);
  }

  // Under the dialog the overlay's own count stands still; an answer given once the overlay is gone
  // changes nothing.
  void theOverlayWaitsForTheDialogAndDropsALateAnswer() {
    const auto shown = DataHostRegionSelectionOverlay::show(app_->context(), {}, 100, 16, 300ms);
    auto* overlay = topRoute<DataHostRegionSelectionOverlay>();
    tap(overlay->rowOf(DataHostRegion::custom));
    auto* dialog = topRoute<CustomHostRegionInput>();
    // Three times the overlay's 300 ms timeout, which must not close it under the dialog.
    QTest::qWait(900); // fixed window: nothing may happen within it
    QVERIFY(navigator().contains(DataHostRegionSelectionOverlay::routeName()));
    QCOMPARE(navigator().top(), dialog);

    navigator().remove(overlay);
    QTRY_VERIFY(shown.isReady());
    QTest::keyClicks(dialog->field()->editor(), QStringLiteral("late.example"));
    tap(dialog->confirmButton());
    QCOMPARE(navigator().topName(), PairingPage::routeName());
    QTest::qWait(200); // the late answer must not reach the session within a while
    QCOMPARE(session().state().dataHostRegion.region, DataHostRegion::euCloud);
  }

  void tilesForThePanelsLanguages_data() {
    QTest::addColumn<QStringList>("panel");
    QTest::addColumn<QList<std::optional<Locale>>>("tiles");
    QTest::addColumn<QList<Locale>>("others");
    const QList<Locale> four = locales({"de", "en", "fr", "it"});
    QTest::newRow("four") << QStringList{"de", "en", "fr", "it"}
                          << QList<std::optional<Locale>>{four.at(0), four.at(1), four.at(2), four.at(3)}
                          << locales({"it"});
    QTest::newRow("five") << QStringList{"de", "en", "fr", "it", "nl"}
                          << QList<std::optional<Locale>>{four.at(0), four.at(1), four.at(2), std::nullopt}
                          << locales({"it", "nl"});
    QTest::newRow("none") << QStringList{} << QList<std::optional<Locale>>{} << QList<Locale>{};
  }
  void tilesForThePanelsLanguages() {
    QFETCH(QStringList, panel);
    QFETCH(QList<std::optional<Locale>>, tiles);
    QFETCH(QList<Locale>, others);
    QCOMPARE(LanguageSelectionTile::tilesFor(locales(panel)), tiles);
    QCOMPARE(LanguageSelectionTile::otherLanguages(locales(panel)), others);
  }

  // The other-languages tile's menu lists the rest; a choice there is the session's language, closes
  // the menu and marks the tile.
  void theOtherLanguagesMenuOffersTheRest() {
    showPanelWith({"de", "en", "fr", "it", "nl"});
    auto* column = new QVBoxLayout(page_);
    auto* german = new LanguageSelectionTile(app_->context(), Locale(u"de"), 56, {}, page_);
    auto* other = new LanguageSelectionTile(app_->context(), std::nullopt, 56, {}, page_);
    column->addWidget(german);
    column->addWidget(other);
    QTRY_VERIFY(other->isVisible() && other->width() > 0);
    QCOMPARE(german->text(), QStringLiteral("Deutsch"));
    QCOMPARE(other->text(), QStringLiteral("Other"));
    QVERIFY(!other->isCurrent());

    tap(other);
    auto* menu = topRoute<LanguageSelectionMenu>();
    QVERIFY(menu);
    QCOMPARE(localesOf(menu->languageRows()), locales({"it", "nl"}));
    QCOMPARE(menu->box()->width(), other->width());
    QCOMPARE(menu->box()->x(), other->mapTo(&navigator(), QPoint(0, 0)).x());
    tap(rowOf(menu->languageRows(), Locale(u"nl")));
    QTRY_COMPARE(session().state().locale, Locale(u"nl"));
    QCOMPARE(navigator().topName(), PairingPage::routeName());
    QTRY_VERIFY(other->isCurrent());
    QVERIFY(!german->isCurrent());

    tap(german);
    QTRY_COMPARE(session().state().locale, Locale(u"de"));
    QTRY_VERIFY(german->isCurrent());
    QVERIFY(!other->isCurrent());
  }
};

QTEST_MAIN(SelectionOverlaysIntegrationTest)
#include "selection_overlays_integration_test.moc"
