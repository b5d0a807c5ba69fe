/*
 * Checks how widgets find their texts through the nearest LocalizationScope and when a change of
 * locale makes them rebuild. init() sets up two scopes, English on the application object and
 * German on page, with labels inside and outside the page. A TextLabel reads its text from l10nOf
 * when built and again on each LanguageChange event, and its counter shows which labels a change
 * has reached.
 */
#include "ui/kit/localization/localization_scope.h"

#include <QEvent>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

// A label that builds its text the way every screen does: from its scope, again on each change.
class TextLabel : public QLabel {
public:
  // The text is read at construction, so the scope must already be on an ancestor: init() makes
  // pageScope before the labels in page.
  explicit TextLabel(QWidget* parent) : QLabel(parent) { retext(); }

  int retexts = 0;

protected:
  void changeEvent(QEvent* event) override {
    if (event->type() == QEvent::LanguageChange) {
      // Counts events only, not the text built in the constructor, so a new label stands at 0.
      ++retexts;
      retext();
    }
    QLabel::changeEvent(event);
  }

private:
  void retext() { setText(l10nOf(this).selectYourLanguage()); }
};

} // namespace

class LocalizationScopeTest : public QObject {
  Q_OBJECT
private:
  std::unique_ptr<LocalizationScope> application;
  std::unique_ptr<QWidget> window;
  TextLabel* sibling = nullptr;
  QWidget* page = nullptr;
  TextLabel* inPage = nullptr;
  TextLabel* deepInPage = nullptr;
  LocalizationScope* pageScope = nullptr;

  static QString selectYourLanguage(QStringView language, QStringView country = {}) {
    return lookupL10n(Locale(language, country)).selectYourLanguage();
  }

private Q_SLOTS:
  // A window with a label beside a page; the page has a scope of its own with a label in it and
  // one further down.
  void init() {
    // The application object is the parent, yet the unique_ptr deletes the scope first; a deleted
    // QObject leaves its parent's list, so it is not deleted twice.
    application = std::make_unique<LocalizationScope>(Locale(u"en"), QCoreApplication::instance());
    window = std::make_unique<QWidget>();
    sibling = new TextLabel(window.get());
    page = new QWidget(window.get());
    pageScope = new LocalizationScope(Locale(u"de", u"DE"), page);
    inPage = new TextLabel(page);
    // A plain widget in between, so that the search has to go more than one parent up.
    deepInPage = new TextLabel(new QWidget(page));
  }

  void cleanup() {
    window.reset();
    application.reset();
  }

  void aSubtreeReadsItsScopeAndItsSiblingsTheApplications() {
    QCOMPARE(inPage->text(), selectYourLanguage(u"de", u"DE"));
    QCOMPARE(deepInPage->text(), selectYourLanguage(u"de", u"DE"));
    QCOMPARE(sibling->text(), selectYourLanguage(u"en"));
    QCOMPARE(LocalizationScope::nearest(deepInPage), pageScope);
    QCOMPARE(LocalizationScope::nearest(sibling), application.get());
  }

  void aScopeChangeRetextsOnlyItsSubtree() {
    pageScope->setLocale(Locale(u"fr"));
    QCOMPARE(inPage->text(), selectYourLanguage(u"fr"));
    QCOMPARE(deepInPage->text(), selectYourLanguage(u"fr"));
    QCOMPARE(inPage->retexts, 1);
    QCOMPARE(deepInPage->retexts, 1);
    QCOMPARE(sibling->retexts, 0);
    QCOMPARE(sibling->text(), selectYourLanguage(u"en"));
  }

  void theApplicationsChangeLeavesANestedScopesLanguage() {
    application->setLocale(Locale(u"uk"));
    QCOMPARE(sibling->text(), selectYourLanguage(u"uk"));
    QCOMPARE(inPage->text(), selectYourLanguage(u"de", u"DE"));
  }

  void theInnermostScopeWins() {
    auto* tile = new QWidget(page);
    new LocalizationScope(Locale(u"cs"), tile);
    auto* inTile = new TextLabel(tile);
    QCOMPARE(inTile->text(), selectYourLanguage(u"cs"));
    pageScope->setLocale(Locale(u"it"));
    QCOMPARE(inTile->text(), selectYourLanguage(u"cs"));
    QCOMPARE(inPage->text(), selectYourLanguage(u"it"));
  }

  void theSameTextsAgainRetextNothing() {
    QSignalSpy changes(pageScope, &LocalizationScope::localeChanged);
    pageScope->setLocale(Locale(u"de", u"DE"));
    QCOMPARE(changes.count(), 0);
    // A different locale, but one that gives the same texts as de_DE: neither a signal nor a
    // rebuild may follow.
    pageScope->setLocale(Locale(u"de", u"DD"));
    QCOMPARE(inPage->retexts, 0);
    QCOMPARE(changes.count(), 0);
  }

  void anUnsupportedLocaleShowsEnglish() {
    pageScope->setLocale(Locale(u"zh"));
    // locale() keeps what was asked for; only the texts fall back to English.
    QCOMPARE(pageScope->locale(), Locale(u"zh"));
    QCOMPARE(pageScope->l10n(), L10n());
    QCOMPARE(inPage->text(), selectYourLanguage(u"en"));
  }

  void aRemovedScopeHandsItsSubtreeBack() {
    // Deleting the scope takes it out of page's children, so cleanup() does not delete it again.
    // The application's English then applies, and once that scope is gone too, the default L10n().
    delete pageScope;
    QCOMPARE(l10nOf(inPage), lookupL10n(Locale(u"en")));
    application.reset();
    QCOMPARE(LocalizationScope::nearest(inPage), nullptr);
    QCOMPARE(l10nOf(inPage), L10n());
  }
};

QTEST_MAIN(LocalizationScopeTest)
#include "localization_scope_widget_test.moc"
