#pragma once

#include "core/domain/checkout_form/checkout_component.h"
#include "state/check_in/check_in_controller.h"
#include "state/document_signature/document_signature_controller.h"
#include "ui/app/page_route.h"

#include <QStringList>
#include <QVariantAnimation>
#include <QWidget>

#include <memory>

class AppContext;
class CheckoutChainFrame;
class CustomSwitch;
class ExtendedButton;
class LoadingIndicator;
class QLabel;
class RoundedCard;
class SafeRichText;
class SignatureOverlay;
class SignaturePadController;
struct Look;

// One legal document of the checkout form: the visitor reads it, may ask for a copy by e-mail and,
// when the form asks for it, signs it; Accept stores the acceptance as the document's answer and the
// chain goes on. Accept waits for the document to load, and, when a signature is asked for, for a
// first stroke. A link inside the document does nothing: only the form's checkbox opens web pages.
class DocumentSignaturePage : public QWidget {
  Q_OBJECT
public:
  static QString routeName() { return QStringLiteral("DocumentSignaturePage"); }
  // The route makes the document's holder on the component's "document_id", which starts loading
  // it, and closes it with the page.
  static PageRoute route(AppContext& app, std::shared_ptr<CheckInController> flow,
                         const CheckoutComponent& component, const QStringList& skipKeys);

  DocumentSignaturePage(AppContext& app, std::shared_ptr<CheckInController> flow, CheckoutComponent component,
                        QStringList skipKeys, std::shared_ptr<DocumentSignatureController> document,
                        QWidget* parent = nullptr);
  ~DocumentSignaturePage() override;

  // The parts, for the page's tests.
  CheckoutChainFrame* frame() const { return frame_; }
  SafeRichText* documentText() const { return text_; }
  QLabel* errorText() const { return error_; }
  LoadingIndicator* loadingIndicator() const { return loading_; }
  SignatureOverlay* pad() const { return pad_; }
  CustomSwitch* copySwitch() const { return copy_; }
  ExtendedButton* acceptButton() const { return accept_; }
  ExtendedButton* scrollDownButton() const { return scrollDown_; }
  const std::shared_ptr<DocumentSignatureController>& document() const { return document_; }

protected:
  void resizeEvent(QResizeEvent* event) override;

private:
  bool requestsSignature() const;
  void applyDocument(const DocumentSignatureState& state);
  void applyLook(const Look& look);
  void updateAccept();
  void updateScrollDown();
  void placeScrollDown();
  void scrollToEnd();
  void accept();

  AppContext& app_;
  std::shared_ptr<CheckInController> flow_;
  CheckoutComponent component_;
  QStringList skipKeys_;
  std::shared_ptr<DocumentSignatureController> document_;
  // The list has not been scrolled yet: the scroll-down button waits for the first scroll.
  bool scrolled_ = false;

  SignaturePadController* strokes_;
  CheckoutChainFrame* frame_;
  RoundedCard* card_;
  QLabel* error_;
  LoadingIndicator* loading_;
  QWidget* loaded_;
  SafeRichText* text_;
  SignatureOverlay* pad_;
  CustomSwitch* copy_;
  ExtendedButton* accept_;
  ExtendedButton* scrollDown_;
  QVariantAnimation scrolling_;
};
