/*
 * Makes changed copies of a document answer and turns it into JSON and text. The with-methods
 * leave the object they are called on as it was, so a change exists only in the returned value and
 * calls can be chained.
 */
#include "core/domain/checkout_form/document_signature_result.h"

#include "core/domain/json/json_writer.h"
#include "core/domain/json/text_form.h"

DocumentSignatureResult DocumentSignatureResult::withAccepted(bool value) const {
  DocumentSignatureResult copy = *this;
  copy.accepted = value;
  return copy;
}

DocumentSignatureResult DocumentSignatureResult::withSendCopy(bool value) const {
  DocumentSignatureResult copy = *this;
  copy.sendCopy = value;
  return copy;
}

// Passing nothing clears the signature. The parameter is taken by value so its text can be moved
// into the copy.
DocumentSignatureResult DocumentSignatureResult::withSignature(std::optional<QString> value) const {
  DocumentSignatureResult copy = *this;
  copy.signature = std::move(value);
  return copy;
}

QJsonObject DocumentSignatureResult::toJson() const {
  return {
      {QStringLiteral("accepted"), accepted},
      {QStringLiteral("send_copy"), sendCopy},
      {QStringLiteral("signature"), toJsonValue(signature)},
  };
}

QString DocumentSignatureResult::toString() const {
  return TextForm(QStringLiteral("DocumentSignatureResult"))
      .field(u"accepted", accepted)
      .field(u"sendCopy", sendCopy)
      .field(u"signature", signature)
      .str();
}
