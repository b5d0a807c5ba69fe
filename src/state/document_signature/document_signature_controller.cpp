/*
 * Loads one legal document over the web API and records the visitor's answers to it, publishing a
 * whole new state for each step. Loading runs as a separate coroutine begun by the factory, while
 * the setters change only the result and carry the document over. Acceptance alone depends on the
 * document being there.
 */
#include "state/document_signature/document_signature_controller.h"

#include "core/async/spawn.h"

std::shared_ptr<DocumentSignatureController>
DocumentSignatureController::open(ServiceContext services, HttpClientSettings http, QJsonValue documentId) {
  // A shared_ptr must own the object before load begins, since load calls shared_from_this;
  // starting it in the constructor would throw.
  auto controller = std::make_shared<DocumentSignatureController>(services, std::move(http));
  spawn(controller->load(std::move(documentId)));
  return controller;
}

DocumentSignatureController::DocumentSignatureController(ServiceContext services, HttpClientSettings http)
    : StateHolder(DocumentSignatureState::initial()), api_(services, std::move(http)) {}

QCoro::Task<> DocumentSignatureController::load(QJsonValue documentId) {
  auto self = shared_from_this();
  // A form without a usable id would otherwise leave the page waiting for a document forever.
  if (!documentId.isString() || documentId.toString().isEmpty()) {
    publish(DocumentSignatureState::failure({ErrorModel::local(ErrorType::generalError)}, state().document,
                                            state().result));
    co_return;
  }
  publish(DocumentSignatureState::loading(state().document, state().result));

  const Result<QString> loaded = co_await api_.fetchLegalDocument(documentId.toString());
  // Presence decides, not length: an empty text still counts as loaded. An answer with neither
  // data nor errors becomes a general error below.
  if (loaded.data) {
    publish(DocumentSignatureState::success(loaded.data, state().result));
    co_return;
  }
  publish(DocumentSignatureState::failure(
      loaded.isFailure() ? loaded.errors() : QList{ErrorModel::local(ErrorType::generalError)},
      state().document, state().result));
}

bool DocumentSignatureController::setDocumentAccepted() {
  if (!state().canAccept()) {
    return false;
  }
  publish(DocumentSignatureState::success(state().document, state().result.withAccepted(true)));
  return true;
}

void DocumentSignatureController::setDocumentSignature(std::optional<QString> signature) {
  publish(
      DocumentSignatureState::success(state().document, state().result.withSignature(std::move(signature))));
}

void DocumentSignatureController::setSendCopyByEmail(bool value) {
  publish(DocumentSignatureState::success(state().document, state().result.withSendCopy(value)));
}
