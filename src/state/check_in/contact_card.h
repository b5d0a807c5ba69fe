#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// The few properties of a scanned contact card (vCard 3 or 4) the check-in uses.
struct ContactCard {
  // The structured name's components in card order: family, given, additional, prefixes, suffixes.
  std::optional<QStringList> name;
  std::optional<QString> formattedName;
  QStringList emails;
  QStringList phones;

  bool operator==(const ContactCard&) const = default;

  std::optional<QString> givenName() const { return component(1); }
  std::optional<QString> familyName() const { return component(0); }

  // None for a text that is not one whole card (a missing BEGIN or END line).
  static std::optional<ContactCard> parse(const QString& text);

private:
  std::optional<QString> component(qsizetype index) const;
};
