/*
 * Checks that an open ConfirmationDialog rereads its texts when the locale of the
 * LocalizationScope on the application object changes. The test opens the dialog through a spawned
 * coroutine, switches through three locales while it stays open, then clicks cancel and waits for
 * the coroutine to store false.
 */
#include "core/async/spawn.h"
#include "l10n/l10n.h"
#include "ui/app/navigator.h"
#include "ui/kit/buttons/extended_button.h"
#include "ui/kit/localization/localization_scope.h"
#include "ui/modals/confirmation_dialog.h"

#include <QCoreApplication>
#include <QLabel>
#include <QTest>

#include <optional>

namespace {

QStringList labelTexts(const QWidget* dialog) {
  QStringList texts;
  for (const QLabel* label : dialog->findChildren<QLabel*>()) {
    texts << label->text();
  }
  return texts;
}

} // namespace

class ConfirmationDialogTest : public QObject {
  Q_OBJECT
private Q_SLOTS:
  // The question stays open while the application's language changes: all its texts follow.
  void readsItsTextsAgainInTheNewLanguage() {
    LocalizationScope texts(Locale(u"en"), QCoreApplication::instance());
    Navigator navigator;
    navigator.resize(1280, 800);
    navigator.push(new QWidget, QStringLiteral("/"));
    navigator.show();
    std::optional<bool> answer;
    // Passed as parameters, both references are kept in the coroutine's frame. Captures would live
    // in the lambda object, a temporary that is gone once this statement ends, while the coroutine
    // still waits for the answer.
    spawn([](Navigator& on, std::optional<bool>& into) -> QCoro::Task<> {
      into = co_await ConfirmationDialog::show(on, Look{}, L10nTextKey::resetDisplayConfirmationTitle,
                                               L10nTextKey::resetDisplayConfirmationSubtitle,
                                               L10nTextKey::reset);
    }(navigator, answer));
    auto* dialog = qobject_cast<ConfirmationDialog*>(navigator.top());
    QVERIFY(dialog);
    for (const Locale& locale : {Locale(u"en"), Locale(u"de"), Locale(u"uk")}) {
      texts.setLocale(locale);
      const L10n l10n = lookupL10n(locale);
      // The comparison is exact: title before subtitle, and one more QLabel anywhere in the dialog
      // would fail it.
      QCOMPARE(labelTexts(dialog),
               (QStringList{l10n.resetDisplayConfirmationTitle(), l10n.resetDisplayConfirmationSubtitle()}));
      QCOMPARE(dialog->confirmButton()->label(), l10n.reset());
      QCOMPARE(dialog->cancelButton()->label(), l10n.cancel());
    }
    QTest::mouseClick(dialog->cancelButton(), Qt::LeftButton);
    QTRY_COMPARE(answer, std::optional(false));
  }
};

QTEST_MAIN(ConfirmationDialogTest)
#include "confirmation_dialog_widget_test.moc"
