#pragma once

#include "l10n/l10n.h"

#include <QObject>

class QWidget;

// Gives a widget subtree the texts of one locale. The shell attaches one scope to the application
// (every window, following the session's language); a page or a language tile that shows another
// language attaches one to its own root widget, and that subtree reads its texts from it.
//
// Widgets read their texts with l10nOf(this) when they build them, and build them again on
// QEvent::LanguageChange, which a scope sends through its subtree whenever its texts change.
class LocalizationScope : public QObject {
  Q_OBJECT
public:
  // owner: the root widget of the subtree, or the application for every window. A locale without
  // texts of its own (one read from storage or the panel) gets the English texts.
  LocalizationScope(const Locale& locale, QObject* owner);

  const Locale& locale() const { return locale_; }
  const L10n& l10n() const { return l10n_; }

  // Re-texts the subtree when the texts change; setting the same locale again changes nothing.
  void setLocale(const Locale& locale);

  // The scope nearest to `widget`: its own, one of its ancestors', else the application's; none when
  // there is none of these.
  static LocalizationScope* nearest(const QWidget* widget);

Q_SIGNALS:
  void localeChanged(const Locale& locale);

private:
  void retextSubtree();

  Locale locale_;
  L10n l10n_;
};

// The texts for `widget`, from its nearest scope; English when it is under none.
L10n l10nOf(const QWidget* widget);
