#pragma once

#include "core/webapi/json_api_client.h"
#include "state/document_signature/document_signature_state.h"
#include "state/state_holder.h"

#include <QJsonValue>
#include <QObject>

#include <memory>

// One legal document of a checkout form and the visitor's acceptance, drawn signature and wish for a
// copy by e-mail. Belongs to the document's page and is closed with it.
class DocumentSignatureController : public QObject,
                                    public StateHolder<DocumentSignatureController, DocumentSignatureState> {
  Q_OBJECT
public:
  // Made with the document component's "document_id" entry (undefined when the component has none);
  // the document starts loading at once. An entry that is no text ends in a failure.
  static std::shared_ptr<DocumentSignatureController> open(ServiceContext services, HttpClientSettings http,
                                                           QJsonValue documentId);

  DocumentSignatureController(ServiceContext services, HttpClientSettings http);

  // False, and nothing changes, while the document has not loaded.
  bool setDocumentAccepted();
  // Absent removes a signature drawn before.
  void setDocumentSignature(std::optional<QString> signature);
  void setSendCopyByEmail(bool value);

Q_SIGNALS:
  void stateChanged(const DocumentSignatureState& previous, const DocumentSignatureState& current);

private:
  QCoro::Task<> load(QJsonValue documentId);

  JsonApiClient api_;
};
