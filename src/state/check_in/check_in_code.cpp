/*
 * Draws the code out of a scanned text, sorts it by prefix and judges whether it may be sent; the
 * judging calls the sorting, since a contact card is allowed line breaks.
 */
#include "state/check_in/check_in_code.h"

#include <QUrl>
#include <QUrlQuery>

using namespace Qt::StringLiterals;

namespace CheckInCode {

QString reduced(const QString& text) {
  // Text over the bound is not parsed as a link but comes back whole, for isSendable to refuse.
  if (text.size() > kMaxLength) {
    return text;
  }
  const QUrl url(text, QUrl::StrictMode);
  if (!url.isValid() || !url.hasQuery()) {
    return text;
  }
  const QUrlQuery query(url);
  const QString pass = u"pass"_s;
  // FullyDecoded undoes percent escapes: a link ending in ?pass=%21TIX1 gives !TIX1, which
  // classify then takes for a scan.
  return query.hasQueryItem(pass) ? query.queryItemValue(pass, QUrl::FullyDecoded) : text;
}

CheckInCodeType classify(const QString& code) {
  if (code.startsWith(u"BEGIN:VCARD"_s)) {
    return CheckInCodeType::vcard;
  }
  if (code.startsWith(u"CUS!"_s)) {
    return CheckInCodeType::customer;
  }
  if (code.startsWith(u"!TIX"_s)) {
    return CheckInCodeType::scan;
  }
  return CheckInCodeType::model;
}

bool isSendable(const QString& code) {
  if (code.isEmpty() || code.size() > kMaxLength) {
    return false;
  }
  const bool lineBreaksAllowed = classify(code) == CheckInCodeType::vcard;
  for (const QChar c : code) {
    const bool layout = c == u'\r' || c == u'\n' || c == u'\t';
    if ((c.category() == QChar::Other_Control || c.category() == QChar::Other_Format) &&
        !(layout && lineBreaksAllowed)) {
      return false;
    }
  }
  return true;
}

} // namespace CheckInCode
