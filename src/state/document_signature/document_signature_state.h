#pragma once

#include "core/domain/checkout_form/document_signature_result.h"
#include "core/domain/error/error_model.h"
#include "state/state_status.h"

#include <QList>
#include <QString>

#include <optional>

// One legal document and the visitor's answer to it.
struct DocumentSignatureState {
  DocumentSignatureResult result;
  // The document's content as the server sends it; present once it has loaded.
  std::optional<QString> document;
  StateStatus status = StateStatus::initial;
  std::optional<QList<ErrorModel>> errors; // failures only

  bool operator==(const DocumentSignatureState&) const = default;

  // Only a document the visitor could read can be accepted.
  bool canAccept() const { return document.has_value(); }

  static DocumentSignatureState initial() { return {}; }
  static DocumentSignatureState loading(std::optional<QString> document, DocumentSignatureResult result);
  static DocumentSignatureState success(std::optional<QString> document, DocumentSignatureResult result);
  static DocumentSignatureState failure(QList<ErrorModel> errors, std::optional<QString> document,
                                        DocumentSignatureResult result);
};
