/*
 * Checks how one keeper hands a common look to the widgets of a page when the page's size or the
 * panel's colours change. The first two tests drive the keeper directly through resize() and
 * setPanel(), while the last one publishes session states and waits for the colours to arrive.
 * Widgets may be restyled in place, keeping text and focus, or replace their parts during the
 * round.
 */
#include "ui/chrome/look_keeper.h"
#include "ui/kit/buttons/extended_button.h"
#include "ui/kit/inputs/labeled_text_field.h"

#include "state/session/session_state.h"
#include "state/state_holder.h"
#include "support/json_fixture.h"

#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QVBoxLayout>

namespace {

// Publishes session states the way the session does, through the shared holder rules.
class SessionStates : public QObject, public StateHolder<SessionStates, SessionState> {
  Q_OBJECT
public:
  // Starts without a panel; publish is made public below so that a test can play the session's
  // role.
  SessionStates() : StateHolder(SessionState{}) {}
  using StateHolder::publish;
Q_SIGNALS:
  void stateChanged(const SessionState& previous, const SessionState& current);
};

// Furniture that builds a part anew for each look, as the top bar does with its logo.
class RebuildingFurniture : public QWidget, public Themed {
public:
  explicit RebuildingFurniture(QWidget* parent) : QWidget(parent) {}

  void setLook(const Look& look) override {
    // The first call deletes a null pointer, which does nothing. Later calls destroy a themed
    // child while the keeper may still be going through the page's widgets.
    delete part_;
    part_ = new ExtendedButton(ExtendedButtonType::secondary, look, this);
  }
  ExtendedButton* part() const { return part_; }

private:
  // A QPointer turns null when the part is destroyed elsewhere, so it is not deleted twice.
  QPointer<ExtendedButton> part_;
};

} // namespace

class LookKeeperTest : public QObject {
  Q_OBJECT
private Q_SLOTS:
  void theFurnitureFollowsTheSizeAndThePanelKeepingWhatWasTyped() {
    QWidget page;
    page.resize(390, 844);
    auto* column = new QVBoxLayout(&page);
    auto* button = new ExtendedButton(ExtendedButtonType::secondary, {}, &page);
    auto* field = new LabeledTextField({}, false, &page);
    column->addWidget(button);
    column->addWidget(field);
    auto* keeper = new LookKeeper(&page, std::make_shared<IconFont>());
    QCOMPARE(button->height(), 54);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    auto* line = qobject_cast<QLineEdit*>(field->editor());
    line->setFocus();
    QTest::keyClicks(line, QStringLiteral("typed"));
    // Put in the middle of the text, because an editor built anew or filled again would not keep
    // position 2.
    line->setCursorPosition(2);

    // The new size alone has to move the page to the terminal class and the button from 54 to 184.
    page.resize(2160, 3840);
    QCOMPARE(keeper->look().screen, std::optional(ScreenClass::terminal));
    QCOMPARE(button->height(), 184);
    PanelColors panel;
    panel.inputBackground = QColor(0x10, 0x20, 0x30);
    keeper->setPanel(panel);
    QCOMPARE(button->backgroundColor(), QColor(0x10, 0x20, 0x30));
    QCOMPARE(button->foregroundColor(), QColor(Qt::white));
    QCOMPARE(field->text(), QStringLiteral("typed"));
    QCOMPARE(line->cursorPosition(), 2);
    QVERIFY(line->hasFocus());
  }

  // The part dropped while the look is handed round is not restyled after it is gone.
  void furnitureThatRebuildsItsPartsTakesEachLook() {
    QWidget page;
    page.resize(390, 844);
    auto* furniture = new RebuildingFurniture(&page);
    // Creates a first part, so the keeper's own round already has one to replace.
    furniture->setLook({});
    auto* keeper = new LookKeeper(&page, std::make_shared<IconFont>());
    QCOMPARE(furniture->part()->look(), keeper->look());

    PanelColors panel;
    panel.inputBackground = QColor(0x10, 0x20, 0x30);
    keeper->setPanel(panel);
    QCOMPARE(furniture->part()->look().panel, panel);
    QCOMPARE(furniture->part()->look(), keeper->look());
    // One button is left, so the replaced parts are really gone and not just hidden.
    QCOMPARE(page.findChildren<ExtendedButton*>().size(), 1);
  }

  void aPageFollowsTheSessionsPanel() {
    QWidget page;
    page.resize(1024, 768);
    auto* button = new ExtendedButton(ExtendedButtonType::primary, {}, &page);
    SessionStates session;
    LookKeeper* keeper = keepLook(&page, session, std::make_shared<IconFont>());
    QCOMPARE(button->backgroundColor(), QColor(0x39, 0x6D, 0xEF));
    DisplayPanel panel = DisplayPanel::fromJson(
        loadJsonFixture(QStringLiteral("core/domain/display_panel/fixtures/panel.json")));
    panel.accentColor = QStringLiteral("#FF8800");
    panel.inputOpacity = 1.0;
    // Copies the current state and changes the panel alone, so the new colour can be traced to it.
    SessionState next = session.state();
    next.displayPanel = panel;
    session.publish(next);
    QTRY_COMPARE(button->backgroundColor(), QColor(0xFF, 0x88, 0x00));
    QCOMPARE(keeper->look().panel, PanelColors::of(panel));
  }
};

QTEST_MAIN(LookKeeperTest)
#include "look_keeper_widget_test.moc"
