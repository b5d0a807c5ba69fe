/*
 * Looks the order up on each call; the lambda owns the text it searches.
 */
#include "core/webapi/attribute_order.h"

MemberOrder primaryAttributeOrder(QByteArray documentText) {
  return [text = std::move(documentText)](const QString& attribute) {
    return memberOrder(text, {QStringLiteral("data"), QStringLiteral("attributes"), attribute});
  };
}
