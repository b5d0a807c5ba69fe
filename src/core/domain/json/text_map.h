#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <initializer_list>
#include <optional>
#include <utility>

// Texts under names (a localized text by language code) in the order of the JSON object they came
// from, which is where "the first text" is taken. Two maps are equal when they hold the same names with
// the same texts, in whatever order.
class TextMap {
public:
  using Entry = std::pair<QString, QString>;

  TextMap() = default;
  // A later entry of a name replaces the text of an earlier one, in its place.
  TextMap(std::initializer_list<Entry> entries);

  bool isEmpty() const { return entries_.isEmpty(); }
  qsizetype size() const { return entries_.size(); }
  const QList<Entry>& entries() const { return entries_; }

  std::optional<QString> value(const QString& name) const;
  // The text under `name`, else the first text, else nothing.
  std::optional<QString> valueOrFirst(const QString& name) const;

  // The text of a name: in the name's place when it has one, else at the end.
  void insert(const QString& name, const QString& text);
  // The same texts, the names that `order` gives first in its order, the others after them as they were.
  TextMap inOrder(const QStringList& order) const;

  bool operator==(const TextMap& other) const;

private:
  QList<Entry> entries_;
};
