#pragma once

#include "core/domain/json/record_hash.h"

#include <QJsonObject>
#include <QString>

#include <optional>

// The answer to one legal document, stored as the document component's answer. Built by the terminal,
// never decoded.
struct DocumentSignatureResult {
  bool accepted = false;
  bool sendCopy = false;
  // The drawn signature as SVG text, when the document asks for one.
  std::optional<QString> signature;

  bool operator==(const DocumentSignatureResult&) const = default;

  DocumentSignatureResult withAccepted(bool value) const;
  DocumentSignatureResult withSendCopy(bool value) const;
  DocumentSignatureResult withSignature(std::optional<QString> value) const;

  QJsonObject toJson() const;
  QString toString() const;
};
