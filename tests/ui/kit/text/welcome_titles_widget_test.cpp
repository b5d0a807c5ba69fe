/*
 * Checks which words greet a visitor and on which screens. For the main page a panel and a session
 * locale go in, and title and subtitle come out: from the panel in the session's language, else in
 * another language the panel has, else a built-in greeting with the organization's name. The hint
 * is compared with the texts of the LocalizationScope on the page. The pairing greeting is tested
 * for its visibility, also after the look of a living page changes.
 */
#include "ui/kit/localization/localization_scope.h"
#include "ui/kit/text/main_page_welcome_title.h"
#include "ui/kit/text/welcome_title.h"

#include <QTest>

namespace {

using Texts = TextMap;

// The optional returned is always filled; its type matches the "panel" column, where std::nullopt
// stands for no panel at all.
std::optional<DisplayPanel> panelWith(const Texts& titles, const Texts& subtitles,
                                      std::optional<QString> organization) {
  DisplayPanel panel;
  panel.titleLoc = titles;
  panel.subtitleLoc = subtitles;
  if (organization) {
    Organization owner;
    owner.name = *organization;
    panel.organization = owner;
  }
  return panel;
}

Look lookOf(ScreenClass screen) {
  Look look;
  look.screen = screen;
  return look;
}

} // namespace

class WelcomeTitlesTest : public QObject {
  Q_OBJECT
private Q_SLOTS:
  void titleAndSubtitleFallBack_data() {
    QTest::addColumn<std::optional<DisplayPanel>>("panel");
    QTest::addColumn<Locale>("session");
    QTest::addColumn<Locale>("scope");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("subtitle");
    const Texts both{{"de", "Willkommen"}, {"en", "Welcome"}};
    const Texts french{{"fr", "Bienvenue"}};
    const Texts subtitles{{"de", "Hier einchecken"}, {"en", "Check in here"}};
    const Locale en(u"en");
    const Locale de(u"de");
    QTest::newRow("own language") << panelWith(both, subtitles, "Acme") << en << en << "Welcome"
                                  << "Check in here";
    // The panel has texts for "de" but none for "de_DE", so the country must not keep the German
    // text from being found.
    QTest::newRow("de_DE reads de") << panelWith(both, subtitles, "Acme") << Locale(u"de", u"DE") << de
                                    << "Willkommen"
                                    << "Hier einchecken";
    // A panel text in a foreign language wins over the built-in English one.
    QTest::newRow("only French, English session")
        << panelWith(french, french, "Acme") << en << en << "Bienvenue"
        << "Bienvenue";
    // Title and subtitle fall back separately: the title stays French, while the empty subtitle
    // map leads to the built-in German line.
    QTest::newRow("only French, German session") << panelWith(french, {}, "Acme") << de << de << "Bienvenue"
                                                 << "Starte hier deinen Check-in";
    // English is listed first although "de" sorts before "en". Expecting "Book a room" pins the
    // fallback to the listed order; a map sorted by key would give "Raum buchen".
    const Texts againstTheAlphabet{{"en", "Book a room"}, {"de", "Raum buchen"}};
    QTest::newRow("none in the session's language: the first one")
        << panelWith(againstTheAlphabet, againstTheAlphabet, "Acme") << Locale(u"fr") << Locale(u"fr")
        << "Book a room"
        << "Book a room";
    QTest::newRow("no texts: the organization") << panelWith({}, {}, "Acme") << en << en << "Welcome to Acme"
                                                << "Start your check-in here";
    // Without an organization the name in the greeting is empty, so the space after "to" remains
    // and belongs to the expected text.
    QTest::newRow("no texts, no organization") << panelWith({}, {}, std::nullopt) << en << en << "Welcome to "
                                               << "Start your check-in here";
    QTest::newRow("no panel") << std::optional<DisplayPanel>() << en << en << "Welcome to "
                              << "Start your check-in here";
    QTest::newRow("no panel, German scope") << std::optional<DisplayPanel>() << de << de << "Willkommen bei "
                                            << "Starte hier deinen Check-in";
  }
  void titleAndSubtitleFallBack() {
    QFETCH(std::optional<DisplayPanel>, panel);
    QFETCH(Locale, session);
    QFETCH(Locale, scope);
    QFETCH(QString, title);
    QFETCH(QString, subtitle);
    QWidget page;
    // The page owns the scope and the heading. The scope goes in first, so it is in place by the
    // time the heading looks for its texts.
    new LocalizationScope(scope, &page);
    auto* heading = new MainPageWelcomeTitle(lookOf(ScreenClass::tablet), &page);
    heading->setPanel(panel);
    heading->setLocale(session);
    QCOMPARE(heading->title(), title);
    QCOMPARE(heading->subtitle(), subtitle);
    // Needs no column of its own, since it depends on the scope and not on the panel.
    QCOMPARE(heading->hint(), lookupL10n(scope).tapToStart());
  }

  void theSessionLanguageChangesTheTexts() {
    QWidget page;
    auto* heading = new MainPageWelcomeTitle({}, &page);
    heading->setPanel(panelWith({{"de", "Willkommen"}, {"en", "Welcome"}}, {}, "Acme"));
    heading->setLocale(Locale(u"en", u"US"));
    QCOMPARE(heading->title(), QStringLiteral("Welcome"));
    // The panel is not set again: the new locale alone has to swap the title. As above with en_US,
    // the panel only knows the language without the country.
    heading->setLocale(Locale(u"de", u"DE"));
    QCOMPARE(heading->title(), QStringLiteral("Willkommen"));
  }

  void pairingGreetingOnlyBeyondPhones_data() {
    QTest::addColumn<ScreenClass>("screen");
    QTest::addColumn<bool>("shown");
    QTest::newRow("phone") << ScreenClass::phone << false;
    QTest::newRow("tablet") << ScreenClass::tablet << true;
    QTest::newRow("terminal") << ScreenClass::terminal << true;
  }
  void pairingGreetingOnlyBeyondPhones() {
    QFETCH(ScreenClass, screen);
    QFETCH(bool, shown);
    QWidget page;
    auto* greeting = new WelcomeTitle(lookOf(screen), &page);
    // isVisible() is false for a child of a hidden page, so the page must be shown before the
    // greeting is asked.
    page.show();
    QCOMPARE(greeting->isVisible(), shown);
    // A phone turned into a tablet window shows the greeting again.
    applyLook(&page, lookOf(ScreenClass::tablet));
    // In the phone row this is the change from hidden to shown; in the others it confirms that the
    // same look again hides nothing.
    QVERIFY(greeting->isVisible());
  }
};

QTEST_MAIN(WelcomeTitlesTest)
#include "welcome_titles_widget_test.moc"
