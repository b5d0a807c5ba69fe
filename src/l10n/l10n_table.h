#pragma once

#include "l10n/l10n_key.h"
#include "l10n/locale.h"

#include <QList>
#include <QString>

#include <array>
#include <initializer_list>
#include <variant>

// One line of a locale table: a text, or an operation's pattern in which "{name}" stands for the
// argument of that name. Arguments are inserted as they are: nothing inside them is ever read as a
// placeholder.
struct L10nEntry {
  L10nEntry(L10nTextKey textKey, QStringView entryText) : key(textKey), text(entryText) {}
  L10nEntry(L10nOperationKey operationKey, QStringView pattern) : key(operationKey), text(pattern) {}

  std::variant<L10nTextKey, L10nOperationKey> key;
  QStringView text;
};

// The texts of one locale, built once from its table. A regional variant starts from its language's
// table and replaces only the entries it lists.
class L10nTable {
public:
  L10nTable(const Locale& locale, std::initializer_list<L10nEntry> entries);
  L10nTable(const Locale& locale, const L10nTable& base, std::initializer_list<L10nEntry> replacements);

  const Locale& locale() const { return locale_; }
  const QString& text(L10nTextKey key) const { return texts_[static_cast<std::size_t>(key)]; }
  // The operation's pieces joined with the arguments, given in the operation's argument order.
  QString join(L10nOperationKey key, const QList<QString>& arguments) const;

private:
  // A literal piece of a pattern, or (argument >= 0) the place of an argument.
  struct Piece {
    QString literal;
    int argument = -1;
  };

  void apply(std::initializer_list<L10nEntry> entries);
  static QList<Piece> parsePattern(L10nOperationKey key, QStringView pattern);

  Locale locale_;
  std::array<QString, kL10nTextKeyCount> texts_;
  std::array<QList<Piece>, kL10nOperationKeyCount> patterns_;
};
