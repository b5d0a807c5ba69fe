#include "ui/kit/localization/localization_scope.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

namespace {

LocalizationScope* scopeOwnedBy(const QObject* owner) {
  return owner->findChild<LocalizationScope*>(QString(), Qt::FindDirectChildrenOnly);
}

} // namespace

LocalizationScope::LocalizationScope(const Locale& locale, QObject* owner)
    : QObject(owner), locale_(locale), l10n_(resolveL10n(locale)) {}

void LocalizationScope::setLocale(const Locale& locale) {
  if (locale == locale_)
    return;
  locale_ = locale;
  const L10n texts = resolveL10n(locale);
  const bool retext = texts != l10n_;
  l10n_ = texts;
  if (retext)
    retextSubtree();
  Q_EMIT localeChanged(locale_);
}

void LocalizationScope::retextSubtree() {
  // A widget passes LanguageChange on to all its children, so one event per root reaches the whole
  // subtree; widgets under a nested scope of their own re-read the same texts.
  QEvent event(QEvent::LanguageChange);
  if (auto* root = qobject_cast<QWidget*>(parent())) {
    QCoreApplication::sendEvent(root, &event);
    return;
  }
  for (QWidget* window : QApplication::topLevelWidgets())
    QCoreApplication::sendEvent(window, &event);
}

LocalizationScope* LocalizationScope::nearest(const QWidget* widget) {
  for (const QWidget* at = widget; at; at = at->parentWidget()) {
    if (LocalizationScope* scope = scopeOwnedBy(at))
      return scope;
  }
  return QCoreApplication::instance() ? scopeOwnedBy(QCoreApplication::instance()) : nullptr;
}

L10n l10nOf(const QWidget* widget) {
  const LocalizationScope* scope = LocalizationScope::nearest(widget);
  return scope ? scope->l10n() : L10n();
}
