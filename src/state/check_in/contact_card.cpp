/*
 * Reads a scanned vCard text into the few properties kept. The text is first unfolded into whole
 * lines, then each line is split into name and value, and escapes are resolved last, because an
 * escaped separator must still be recognisable while the structured name is being split. The first
 * name and the first formatted name win, while e-mails and phones collect in card order.
 */
#include "state/check_in/contact_card.h"

#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace {

// Continuation lines start with one space or tab, which belongs to the folding, not to the value.
QStringList unfoldedLines(const QString& text) {
  static const QRegularExpression lineBreak(u"\r\n|\n|\r"_s);
  QStringList lines;
  for (const QString& line : text.split(lineBreak)) {
    // A folded line with nothing before it has no line to extend and is kept with its blank, so
    // parse() then rejects the text for its first line.
    if ((line.startsWith(u' ') || line.startsWith(u'\t')) && !lines.isEmpty()) {
      lines.last().append(line.mid(1));
    } else if (!line.isEmpty()) {
      lines.append(line);
    }
  }
  return lines;
}

QString unescaped(const QString& value) {
  QString text;
  text.reserve(value.size());
  for (qsizetype i = 0; i < value.size(); ++i) {
    // A backslash at the very end has nothing to escape and is kept as text.
    if (value[i] != u'\\' || i + 1 == value.size()) {
      text.append(value[i]);
      continue;
    }
    const QChar next = value[++i];
    text.append(next == u'n' || next == u'N' ? QChar(u'\n') : next);
  }
  return text;
}

// Splits at the separators that are not escaped, and unescapes each piece.
QStringList components(const QString& value) {
  QStringList parts;
  QString current;
  for (qsizetype i = 0; i < value.size(); ++i) {
    if (value[i] == u'\\' && i + 1 < value.size()) {
      // Copies the escape whole so that its semicolon does not split: "a\;b;c" gives "a;b" and
      // "c".
      current.append(value[i]).append(value[i + 1]);
      ++i;
    } else if (value[i] == u';') {
      parts.append(unescaped(current));
      current.clear();
    } else {
      current.append(value[i]);
    }
  }
  // The last piece has no separator after it, so an empty value still yields one empty part, which
  // component() reports as none.
  parts.append(unescaped(current));
  return parts;
}

struct Property {
  QString name;
  QString value;
};

// "item1.EMAIL;TYPE=work:ada@example.com": the name without group and parameters, in capitals.
std::optional<Property> propertyOf(const QString& line) {
  const qsizetype colon = line.indexOf(u':');
  if (colon < 0) {
    return std::nullopt;
  }
  QString name = line.left(colon);
  name = name.left(name.indexOf(u';') < 0 ? name.size() : name.indexOf(u';'));
  // The parameters are already cut off here, so a dot inside one of them cannot be mistaken for
  // the end of the group.
  name = name.mid(name.lastIndexOf(u'.') + 1).toUpper();
  return Property{name, line.mid(colon + 1)};
}

} // namespace

std::optional<ContactCard> ContactCard::parse(const QString& text) {
  const QStringList lines = unfoldedLines(text);
  if (lines.isEmpty() || lines.first().compare(u"BEGIN:VCARD"_s, Qt::CaseInsensitive) != 0 ||
      lines.last().compare(u"END:VCARD"_s, Qt::CaseInsensitive) != 0) {
    return std::nullopt;
  }
  ContactCard card;
  for (const QString& line : lines) {
    const std::optional<Property> property = propertyOf(line);
    if (!property) {
      continue;
    }
    if (property->name == u"N"_s && !card.name) {
      card.name = components(property->value);
    } else if (property->name == u"FN"_s && !card.formattedName) {
      card.formattedName = unescaped(property->value);
    } else if (property->name == u"EMAIL"_s && !property->value.trimmed().isEmpty()) {
      card.emails.append(unescaped(property->value).trimmed());
    } else if (property->name == u"TEL"_s && !property->value.isEmpty()) {
      card.phones.append(unescaped(property->value));
    }
  }
  return card;
}

std::optional<QString> ContactCard::component(qsizetype index) const {
  // A short name is normal: "N:Lovelace" has one part, so the family name is found and the given
  // name, at index 1, is none.
  if (!name || index >= name->size() || name->at(index).isEmpty()) {
    return std::nullopt;
  }
  return name->at(index);
}
