#include "l10n/l10n.h"
#include "state/session/session_controller.h"
#include "support/fake_platform/fake_platform.h"
#include "support/fake_sound_player.h"
#include "support/route_names.h"
#include "support/run_task.h"
#include "support/test_bed.h"
#include "support/test_shell.h"
#include "ui/app/navigator.h"
#include "ui/chrome/base_app_bar.h"
#include "ui/chrome/home_button.h"
#include "ui/chrome/language_button.h"
#include "ui/kit/buttons/extended_button.h"
#include "ui/kit/localization/language_row.h"
#include "ui/modals/language_selection_overlay.h"
#include "ui/modals/return_to_start_dialog.h"
#include "ui/pages/booking/resource_selection_page.h"
#include "ui/pages/booking/service_selection_page.h"
#include "ui/pages/check_in/check_in_page.h"
#include "ui/pages/start/check_in_out_gateway_page.h"
#include "ui/pages/start/check_in_welcome_page.h"
#include "ui/pages/start/entry_choice.h"
#include "ui/pages/start/welcome_page.h"
#include "ui/pages/status/configuration_state_page.h"

#include <QAbstractButton>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QSet>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

const QString kPanelId = u"panel-1"_s;
const QString kOrganization = u"Acme Offices"_s;

Locale localeOf(const QString& code) {
  const QStringList parts = code.split(u'_');
  return Locale(parts.first(), parts.size() > 1 ? parts.last() : QString());
}

QJsonObject tile(const QString& id, const QString& resourceId, bool allowBooking) {
  return {{"id", id}, {"resourceId", resourceId}, {"allowBooking", allowBooking}};
}

// A paired terminal of the fixture's two resources that offers five languages besides English and
// names no default one, with no texts of the operator's own: every text it shows is one of ours. The
// changes shape it into the terminal of one start page.
QJsonObject terminal(const QJsonObject& changes) {
  QJsonObject attributes{
      {"show_start_screen", false},
      {"allow_booking", false},
      {"allow_anonymous_booking", false},
      {"allow_check_in", false},
      {"allow_check_out", false},
      {"allow_interaction", true},
      {"closed", false},
      {"scanner_type", "hid"},
      {"locales", QJsonArray{"en", "de", "fr", "tr", "uk", "hu"}},
      {"default_locale", QJsonValue::Null},
      {"title_i18n", QJsonObject{}},
      {"subtitle_i18n", QJsonObject{}},
      {"closed_message_i18n", QJsonObject{}},
      {"widgets", QJsonArray{tile(u"w1"_s, u"12"_s, true), tile(u"w2"_s, u"42"_s, true)}},
  };
  for (auto it = changes.begin(); it != changes.end(); ++it) {
    attributes.insert(it.key(), it.value());
  }
  return attributes;
}

// What a visitor reads of a route: the texts of its labels, buttons and fields that are shown.
QSet<QString> shownTexts(QWidget* route) {
  QSet<QString> texts;
  QList<QWidget*> widgets = route->findChildren<QWidget*>();
  widgets.prepend(route);
  for (QWidget* widget : widgets) {
    if (widget != route && !widget->isVisibleTo(route)) {
      continue;
    }
    // A button of ours draws its label, and an icon alone is named in English for screen readers;
    // other controls that draw their text give it as their name.
    if (auto* button = qobject_cast<ExtendedButton*>(widget)) {
      texts << button->label().trimmed();
      continue;
    }
    texts << widget->accessibleName();
    if (auto* label = qobject_cast<QLabel*>(widget)) {
      texts << label->text();
    } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
      texts << button->text();
    } else if (auto* line = qobject_cast<QLineEdit*>(widget)) {
      texts << line->placeholderText();
    }
  }
  texts.remove(QString());
  return texts;
}

// The texts of the route that are another language's text for a key while `language` has its own for
// it: texts left from before. Languages are named in themselves everywhere.
QString leftovers(QWidget* route, const L10n& language, const QList<L10n>& others) {
  QSet<QString> stale;
  QSet<QString> own;
  for (std::size_t i = 0; i < kL10nTextKeyCount; ++i) {
    const auto key = static_cast<L10nTextKey>(i);
    own << language.text(key);
    for (const L10n& other : others) {
      stale << other.text(key);
    }
  }
  stale.subtract(own);
  for (const Locale& locale : L10n::supportedLocales()) {
    stale.remove(lookupL10n(locale).languageName(locale));
  }
  QStringList found = shownTexts(route).intersect(stale).values();
  found.sort();
  return found.join(u" | "_s);
}

// Those of `expected` that the route does not show.
QString missing(QWidget* route, const QStringList& expected) {
  const QSet<QString> shown = shownTexts(route);
  QStringList absent;
  for (const QString& text : expected) {
    if (!shown.contains(text)) {
      absent << text;
    }
  }
  return absent.join(u" | "_s);
}

void tap(QWidget* widget, QPoint at = {}) {
  QVERIFY(widget);
  QTRY_VERIFY(widget->isVisible() && !widget->size().isEmpty());
  QTest::mouseClick(widget, Qt::LeftButton, {}, at.isNull() ? widget->rect().center() : at);
}

LanguageRow* rowOf(const LanguageSelectionOverlay& overlay, const Locale& locale) {
  for (LanguageRow* row : overlay.languageRows()) {
    if (row->locale() == locale) {
      return row;
    }
  }
  return nullptr;
}

} // namespace

// The whole shell on a paired terminal against the fake platform, as a visitor who reads another
// language than English meets it: every page, overlay and dialog speaks the session's language, the
// one chosen in the top bar until a panel load names another.
class SessionLanguageIntegrationTest : public QObject {
  Q_OBJECT
private:
  TestBed bed_;
  std::unique_ptr<TestShell> app_;

  Navigator& navigator() { return app_->shell().navigator(); }
  SessionController& session() { return *app_->context().session(); }

  // Started on a fresh store that the platform registers as the given terminal, with the start page
  // of that name on top and the panel's events heard.
  void startAt(const QJsonObject& attributes, const QString& startPage) {
    bed_.platform().registrationAttributes = attributes;
    app_->context().setSoundPlayer(std::make_unique<FakeSoundPlayer>());
    app_->shell().start();
    QTRY_COMPARE_WITH_TIMEOUT(routeNames(navigator()), QStringList{startPage}, 20000);
    QTRY_COMPARE(bed_.server().liveUpdates().subscriberCount(FakePlatform::channelOf(kPanelId)), 1);
  }

  // Each route of the stack shows its expected texts in the language and none of the others.
  void expectEverywhere(const QList<QPair<QWidget*, QStringList>>& routes, const L10n& language,
                        const QList<L10n>& others) {
    for (const auto& [route, expected] : routes) {
      QVERIFY(route);
      QTRY_COMPARE(missing(route, expected), QString());
      QCOMPARE(leftovers(route, language, others), QString());
    }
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

  void theChosenLanguageAndThenThePanelsReachEveryPage_data() {
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("panelDefault");
    QTest::newRow("de, then fr") << u"de"_s << u"fr"_s;
    QTest::newRow("fr, then tr") << u"fr"_s << u"tr"_s;
    QTest::newRow("tr, then uk") << u"tr"_s << u"uk"_s;
    QTest::newRow("uk, then hu") << u"uk"_s << u"hu"_s;
    QTest::newRow("hu, then de") << u"hu"_s << u"de"_s;
  }

  // Chosen on the welcome page's top bar, the language reaches that page, the pages pushed after it
  // and the question of the home button; a panel load that names a default language then switches
  // every one of them, the covered pages too.
  void theChosenLanguageAndThenThePanelsReachEveryPage() {
    QFETCH(QString, chosen);
    QFETCH(QString, panelDefault);
    const L10n english = lookupL10n(Locale(u"en"_s));
    const L10n first = lookupL10n(localeOf(chosen));
    const L10n second = lookupL10n(localeOf(panelDefault));
    startAt(terminal({{"show_start_screen", true},
                      {"allow_booking", true},
                      {"allow_anonymous_booking", true},
                      {"allow_check_in", true}}),
            WelcomePage::routeName());
    QWidget* welcome = navigator().top();

    tap(welcome->findChild<LanguageButton*>());
    QTRY_COMPARE(navigator().topName(), LanguageSelectionOverlay::routeName());
    auto* overlay = qobject_cast<LanguageSelectionOverlay*>(navigator().top());
    QVERIFY(overlay);
    tap(rowOf(*overlay, localeOf(chosen)));
    QTRY_COMPARE(session().state().locale, localeOf(chosen));
    const auto welcomeTexts = [](const L10n& l10n) {
      return QStringList{l10n.mainWelcomeTitle(kOrganization), l10n.mainWelcomeSubtitle(), l10n.tapToStart(),
                         l10n.poweredByTorvi()};
    };
    expectEverywhere({{welcome, welcomeTexts(first) << chosen.toUpper()}}, first, {english});
    if (QTest::currentTestFailed()) {
      return;
    }
    tap(overlay, {overlay->box()->geometry().left() / 2, overlay->height() - 4});
    QTRY_COMPARE(navigator().topName(), WelcomePage::routeName());

    tap(welcome);
    QTRY_COMPARE(navigator().topName(), CheckInWelcomePage::routeName());
    QWidget* entry = navigator().top();
    const auto entryTexts = [](const L10n& l10n) {
      return QStringList{l10n.selectYourCheckIn(), l10n.withAppointment(), l10n.withoutAppointment(),
                         l10n.selectYourLanguage()};
    };
    tap(entry->findChild<EntryChoice*>()->first());
    QTRY_COMPARE(navigator().topName(), CheckInPage::routeName());
    QWidget* checkIn = navigator().top();
    const auto checkInTexts = [](const L10n& l10n) {
      return QStringList{l10n.checkInTitle(), l10n.checkInSubtitle(), l10n.email()};
    };
    tap(checkIn->findChild<BaseAppBar*>()->homeButton());
    QTRY_COMPARE(navigator().topName(), ReturnToStartDialog::routeName());
    QWidget* question = navigator().top();
    const auto questionTexts = [](const L10n& l10n) {
      return QStringList{l10n.confirmGoBack(), l10n.backToStart(), l10n.continueStr()};
    };
    expectEverywhere(
        {{entry, entryTexts(first)}, {checkIn, checkInTexts(first)}, {question, questionTexts(first)}}, first,
        {english});
    if (QTest::currentTestFailed()) {
      return;
    }

    QVERIFY(bed_.platform().updatePanel(kPanelId, {{"default_locale", panelDefault}}));
    QTRY_COMPARE(session().state().locale, localeOf(panelDefault));
    QCOMPARE(routeNames(navigator()),
             (QStringList{WelcomePage::routeName(), CheckInWelcomePage::routeName(), CheckInPage::routeName(),
                          ReturnToStartDialog::routeName()}));
    expectEverywhere({{welcome, welcomeTexts(second) << panelDefault.toUpper()},
                      {entry, entryTexts(second)},
                      {checkIn, checkInTexts(second)},
                      {question, questionTexts(second)}},
                     second, {english, first});
  }

  void everyStartPageFollowsEveryLanguage_data() {
    QTest::addColumn<QJsonObject>("changes");
    QTest::addColumn<QString>("page");
    const QJsonArray oneBookable{tile(u"w1"_s, u"12"_s, true)};
    QTest::newRow("out of order") << QJsonObject{{"closed", true}}
                                  << ConfigurationStatePage::routeName(ConfigurationState::outOfOrder);
    QTest::newRow("no resources") << QJsonObject{{"allow_check_in", true},
                                                 {"widgets", QJsonArray{QJsonObject{{"id", "w3"}}}}}
                                  << ConfigurationStatePage::routeName(ConfigurationState::noResources);
    QTest::newRow("out of service") << QJsonObject{}
                                    << ConfigurationStatePage::routeName(ConfigurationState::outOfService);
    QTest::newRow("scanning only") << QJsonObject{{"allow_check_in", true}, {"allow_interaction", false}}
                                   << CheckInPage::routeName();
    QTest::newRow("welcome") << QJsonObject{{"show_start_screen", true}, {"allow_check_in", true}}
                             << WelcomePage::routeName();
    QTest::newRow("check-in or check-out") << QJsonObject{{"allow_check_in", true}, {"allow_check_out", true}}
                                           << CheckInOutGatewayPage::routeName();
    QTest::newRow("check-in") << QJsonObject{{"allow_check_in", true}} << CheckInPage::routeName();
    QTest::newRow("check-out") << QJsonObject{{"allow_check_out", true}} << CheckInPage::routeName();
    QTest::newRow("check-in that also books")
        << QJsonObject{{"allow_booking", true}, {"allow_check_in", true}} << CheckInPage::routeName();
    QTest::newRow("resource selection")
        << QJsonObject{{"allow_booking", true}} << ResourceSelectionPage::routeName();
    QTest::newRow("service selection") << QJsonObject{{"allow_booking", true}, {"widgets", oneBookable}}
                                       << ServiceSelectionPage::routeName();
    QTest::newRow("check-in welcome")
        << QJsonObject{{"allow_booking", true}, {"allow_anonymous_booking", true}, {"allow_check_in", true}}
        << CheckInWelcomePage::routeName();
  }

  // The start page, built in English, shows each language in turn and keeps no text of the one
  // before.
  void everyStartPageFollowsEveryLanguage() {
    QFETCH(QJsonObject, changes);
    QFETCH(QString, page);
    startAt(terminal(changes), page);
    QWidget* start = navigator().top();
    const L10n english = lookupL10n(Locale(u"en"_s));
    L10n before = english;
    for (const Locale& locale : L10n::supportedLocales()) {
      if (locale.languageCode() == u"en"_s) {
        continue;
      }
      const L10n language = lookupL10n(locale);
      runTask(session().updateLanguage(locale));
      QTRY_COMPARE(leftovers(start, language, {english, before}), QString());
      // Some of what it shows is in the language.
      QVERIFY2(!leftovers(start, english, {language}).isEmpty(), qPrintable(locale.toString()));
      before = language;
    }
    QCOMPARE(navigator().top(), start);
  }
};

QTEST_MAIN(SessionLanguageIntegrationTest)
#include "session_language_integration_test.moc"
