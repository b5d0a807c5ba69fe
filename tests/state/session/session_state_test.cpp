/*
 * Checks SessionState as a plain value: its defaults, the resource ids it gathers from a panel,
 * its equality and its text form. Panels come from a JSON fixture read anew for each call, so two
 * states built from it are equal by content and not by a shared object.
 */
#include "state/session/session_state.h"

#include "support/json_fixture.h"

#include <QTest>

namespace {

// Without a resource the tile still exists but adds no id to the gathered lists.
DisplayItem tile(const char* id, std::optional<QString> resource) {
  return DisplayItem{QString::fromLatin1(id), std::move(resource), std::nullopt, std::nullopt, true};
}

DisplayPanel aPanel() {
  return DisplayPanel::fromJson(
      loadJsonFixture(QStringLiteral("core/domain/display_panel/fixtures/panel.json")));
}

} // namespace

class SessionStateTest : public QObject {
  Q_OBJECT
private Q_SLOTS:
  void theInitialStateIsEnglishInTheFirstCloudRegion() {
    const SessionState state;
    QCOMPARE(state.status, StateStatus::initial);
    QCOMPARE(state.locale, Locale(u"en"));
    QCOMPARE(state.dataHostRegion, DataHostRegionWrapper{});
    QCOMPARE(state.displayPanel, std::nullopt);
    QCOMPARE(state.errors, std::nullopt);
    QCOMPARE(enumTable<StateStatus>().textForm(StateStatus::request), QStringLiteral("StateStatus.request"));
  }

  void allIdsAreTheMainTilesThenTheSecondaryOnesWithDuplicates() {
    DisplayPanel panel = aPanel();
    panel.widgets = {tile("a", QStringLiteral("r1")), tile("b", std::nullopt),
                     tile("c", QStringLiteral("r2"))};
    panel.secondaryWidgets = {tile("d", QStringLiteral("r2")), tile("e", QStringLiteral("r3"))};
    // Tile b has no resource and is skipped. The main tiles give r1, r2 and the secondary ones r2,
    // r3, so r2 appears twice in allIds(), while resourceIds(false) stops after the main tiles.
    const SessionState state = SessionState::success({}, panel, Locale(u"en"));
    QCOMPARE(state.resourceIds(false), (QStringList{"r1", "r2"}));
    QCOMPARE(state.allIds(), (QStringList{"r1", "r2", "r2", "r3"}));
    QCOMPARE(SessionState().allIds(), QStringList());
  }

  void equalityFollowsEveryFieldAndTheOrderOfErrors() {
    const ErrorModel timeout = ErrorModel::local(ErrorType::connectionTimeout);
    const ErrorModel general = ErrorModel::local(ErrorType::generalError);
    const auto failed = [&](QList<ErrorModel> errors) {
      return SessionState::failure({}, aPanel(), std::move(errors), Locale(u"de"));
    };
    // Same two errors, swapped: the list is compared in order, not as a set.
    QVERIFY(failed({timeout, general}) != failed({general, timeout}));
    QCOMPARE(failed({timeout}), failed({timeout}));
    QCOMPARE(SessionState::success({}, aPanel(), Locale(u"en")),
             SessionState::success({}, aPanel(), Locale(u"en")));
    QVERIFY(SessionState::success({}, aPanel(), Locale(u"en")) !=
            SessionState::loading({}, aPanel(), Locale(u"en")));
  }

  void theTextFormKeepsThePanelsSecrets() {
    const QString text = SessionState::success({}, aPanel(), Locale(u"en")).toString();
    QVERIFY(text.startsWith(QStringLiteral("SessionState(status: StateStatus.success")));
    // The fixture is read again here, which gives the same secret as the panel inside the state.
    QVERIFY(!text.contains(aPanel().secret));
  }
};

QTEST_GUILESS_MAIN(SessionStateTest)
#include "session_state_test.moc"
