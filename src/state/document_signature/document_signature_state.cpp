/*
 * Builds the loading, success and failure states from a document and result that the caller passes
 * on, so a text already loaded and answers already given outlive a change of status, while errors
 * exist only in a failure.
 */
#include "state/document_signature/document_signature_state.h"

DocumentSignatureState DocumentSignatureState::loading(std::optional<QString> document,
                                                       DocumentSignatureResult result) {
  // The braces follow the struct's member order, result first, not the parameter order.
  return DocumentSignatureState{std::move(result), std::move(document), StateStatus::request, std::nullopt};
}

DocumentSignatureState DocumentSignatureState::success(std::optional<QString> document,
                                                       DocumentSignatureResult result) {
  return DocumentSignatureState{std::move(result), std::move(document), StateStatus::success, std::nullopt};
}

DocumentSignatureState DocumentSignatureState::failure(QList<ErrorModel> errors,
                                                       std::optional<QString> document,
                                                       DocumentSignatureResult result) {
  return DocumentSignatureState{std::move(result), std::move(document), StateStatus::failure,
                                std::move(errors)};
}
