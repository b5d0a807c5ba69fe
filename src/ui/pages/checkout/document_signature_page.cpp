/*
 * Shows a document, takes the visitor's signature if one is asked for, and hands the outcome to
 * the flow. The document's controller drives the card through applyDocument(), which shows the
 * loading sign, an error or the text with pad and switch. The accept button depends on the
 * document, the strokes and the flow's status; a change in any of them runs updateAccept(), which
 * reads all three afresh. The button that scrolls down is a child of the page itself, outside
 * every layout, and is placed by hand.
 */
#include "ui/pages/checkout/document_signature_page.h"

#include "ui/app/app_context.h"
#include "ui/app/state_binding.h"
#include "ui/kit/buttons/extended_button.h"
#include "ui/kit/feedback/loading_indicator.h"
#include "ui/kit/layout/rounded_card.h"
#include "ui/kit/layout/scroll_bar_offsets.h"
#include "ui/kit/localization/retranslation.h"
#include "ui/kit/signature/custom_switch.h"
#include "ui/kit/signature/signature_overlay.h"
#include "ui/kit/signature/signature_pad_controller.h"
#include "ui/kit/text/label_style.h"
#include "ui/kit/text/safe_rich_text.h"
#include "ui/pages/checkout/checkout_chain_frame.h"
#include "ui/pages/navigation/error_routing.h"
#include "ui/theming/app_color_theme.h"
#include "ui/theming/app_text_theme.h"
#include "ui/theming/color_from_string.h"
#include "ui/theming/icon_glyphs.h"

#include <QGraphicsDropShadowEffect>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

using namespace std::chrono_literals;

namespace {

// scrollsAsWhole keeps its default of true, and the page relies on that: it uses
// frame_->scrollArea() without a test, and the frame has none for a column that does not scroll as
// a whole.
const ChainPageDesign kDesign{.portraitWidth = {.fallback = 0.85, .mobile = 0.9},
                              .landscapeWidth = {.fallback = 0.75, .mobile = 0.9, .terminal = 0.28}};
const ScreenClassChoice<int> kGap{.fallback = 24, .mobile = 16, .terminal = 48};
const ScreenClassChoice<int> kCardPadding{.fallback = 24, .mobile = 16, .terminal = 48};
const ScreenClassChoice<int> kSwitchMargin{.fallback = 16, .terminal = 32};
const ScreenClassChoice<int> kCardRadius{.fallback = 16, .mobile = 12, .terminal = 32};
constexpr int kErrorMargin = 24;
constexpr auto kScrollTime = 300ms;
// The button shows while the list is above this share of its way down.
constexpr double kScrollDownShare = 0.9;

const QString kDocumentId = QStringLiteral("document_id");
const QString kRequestSignature = QStringLiteral("request_signature");

} // namespace

// The builder keeps copies of the component and the keys, so the caller's may go away before the
// page is made. The document is opened only when the builder runs, once for each page made.
PageRoute DocumentSignaturePage::route(AppContext& app, std::shared_ptr<CheckInController> flow,
                                       const CheckoutComponent& component, const QStringList& skipKeys) {
  return PageRoute{
      routeName(), [&app, flow, component, skipKeys] {
        // A component without meta and a meta without the key both give an undefined id, so open()
        // has one kind of missing id to deal with.
        const QJsonValue id = component.meta ? component.meta->value(kDocumentId) : QJsonValue::Undefined;
        return new DocumentSignaturePage(app, flow, component, skipKeys,
                                         DocumentSignatureController::open(app.services(), app.http(), id));
      }};
}

DocumentSignaturePage::DocumentSignaturePage(AppContext& app, std::shared_ptr<CheckInController> flow,
                                             CheckoutComponent component, QStringList skipKeys,
                                             std::shared_ptr<DocumentSignatureController> document,
                                             QWidget* parent)
    : QWidget(parent), app_(app), flow_(std::move(flow)), component_(std::move(component)),
      skipKeys_(std::move(skipKeys)), document_(std::move(document)),
      strokes_(new SignaturePadController(this)), frame_(new CheckoutChainFrame(app, flow_, kDesign, this)),
      card_(new RoundedCard), error_(plainLabel(nullptr)), loading_(new LoadingIndicator),
      loaded_(new QWidget), text_(new SafeRichText), pad_(new SignatureOverlay(strokes_)),
      copy_(new CustomSwitch(false, QString())), accept_(new ExtendedButton(ExtendedButtonType::primary)),
      scrollDown_(new ExtendedButton(ExtendedButtonType::square, {}, this)) {
  auto* shadow = new QGraphicsDropShadowEffect(card_);
  shadow->setBlurRadius(24);
  shadow->setOffset(0, 4);
  shadow->setColor(QColor(0, 0, 0, 40));
  card_->setGraphicsEffect(shadow);
  error_->setContentsMargins(kErrorMargin, kErrorMargin, kErrorMargin, kErrorMargin);
  auto* loadedColumn = new QVBoxLayout(loaded_);
  loadedColumn->setContentsMargins(0, 0, 0, 0);
  loadedColumn->setSpacing(0);
  loadedColumn->addWidget(text_);
  loadedColumn->addWidget(pad_);
  loadedColumn->addWidget(copy_, 0, Qt::AlignLeft);
  auto* cardColumn = new QVBoxLayout(card_);
  cardColumn->addWidget(error_);
  cardColumn->addWidget(loading_, 0, Qt::AlignCenter);
  cardColumn->addWidget(loaded_);

  accept_->setExpand(true);
  accept_->setLeadingIcon(IconGlyph::check);
  scrollDown_->setSquareIcon(IconGlyph::anglesDown);
  scrollDown_->hide();

  QVBoxLayout* column = frame_->column();
  column->addWidget(card_);
  column->addSpacing(kGap.fallback);
  column->addWidget(accept_);
  column->addSpacing(kGap.fallback);
  column->addStretch();

  connect(strokes_, &SignaturePadController::changed, this, &DocumentSignaturePage::updateAccept);
  // A toggle only goes to the controller as a request; the value the switch shows is set from the
  // document's state in applyDocument().
  connect(copy_, &CustomSwitch::toggleRequested, document_.get(),
          &DocumentSignatureController::setSendCopyByEmail);
  connect(accept_, &ExtendedButton::clicked, this, &DocumentSignaturePage::accept);
  connect(scrollDown_, &ExtendedButton::clicked, this, &DocumentSignaturePage::scrollToEnd);
  QScrollBar* bar = frame_->scrollArea()->verticalScrollBar();
  connect(bar, &QScrollBar::valueChanged, this, [this] {
    // The button stays away until the view has moved once, so a freshly opened page does not show
    // it.
    scrolled_ = true;
    updateScrollDown();
  });
  // The range changes when the text arrives or the window is resized, which moves the point where
  // the button disappears without any scrolling.
  connect(bar, &QScrollBar::rangeChanged, this, &DocumentSignaturePage::updateScrollDown);
  scrolling_.setDuration(static_cast<int>(kScrollTime.count()));
  scrolling_.setEasingCurve(QEasingCurve::InOutCubic);
  // Each step of the animation moves the real scroll bar, whose valueChanged then hides the button
  // on the way down.
  connect(&scrolling_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
    frame_->scrollArea()->verticalScrollBar()->setValue(value.toInt());
  });
  connect(frame_, &CheckoutChainFrame::lookChanged, this, &DocumentSignaturePage::applyLook);
  bindState(
      this, *flow_, [](const CheckInState& state) { return state.status; },
      [this](StateStatus) { updateAccept(); });
  bindState(
      this, *document_, [](const DocumentSignatureState& state) { return state; },
      [this](const DocumentSignatureState& state) { applyDocument(state); });
  retranslateWith(this, [this](const L10n& l10n) {
    frame_->setTitle(l10n.signDocumentTitle());
    copy_->setLabel(l10n.sendCopyByEmail());
    accept_->setLabel(requestsSignature() ? l10n.signAndAgree() : l10n.agree());
  });
  applyLook(frame_->look());
}

// The controller is shared, so dropping this page's pointer need not end it; it is closed
// explicitly when the page goes.
DocumentSignaturePage::~DocumentSignaturePage() {
  document_->close();
}

// A missing meta, a missing key and a value that is not a boolean all mean that no signature is
// asked for.
bool DocumentSignaturePage::requestsSignature() const {
  return component_.meta && component_.meta->value(kRequestSignature).toBool(false);
}

// Exactly one of the three parts is visible. A document wins over errors: if one is there, a later
// failure leaves the text on screen and goes only to handleErrorsRoute(). With neither document
// nor errors the loading sign shows.
void DocumentSignaturePage::applyDocument(const DocumentSignatureState& state) {
  const bool hasDocument = state.document.has_value();
  const bool failed = !hasDocument && state.errors && !state.errors->isEmpty();
  // This runs on every change of the document's state, also after a toggle of the switch. The text
  // goes in only while the view is empty, so that later changes do not lay it out again.
  if (hasDocument && text_->plainText().isEmpty()) {
    text_->setHtml(*state.document);
  }
  // first() is reached only when `failed` has established that the list exists and is not empty.
  error_->setText(failed ? state.errors->first().title : QString());
  error_->setVisible(failed);
  loading_->setVisible(!hasDocument && !failed);
  loaded_->setVisible(hasDocument);
  // The pad sits inside loaded_, so even when a signature is asked for it stays out of sight until
  // the document is there.
  pad_->setVisible(requestsSignature());
  copy_->setValue(state.result.sendCopy);
  if (state.status == StateStatus::failure) {
    handleErrorsRoute(app_, this, state.errors);
  }
  updateAccept();
}

void DocumentSignaturePage::applyLook(const Look& look) {
  const AppTextTheme texts;
  const AppColorTheme theme;
  const QColor secondary = look.panel.secondaryText.value_or(theme.textPrimary);
  text_->setTextStyle(forScreen(texts.regular20, texts.regular17, look.screen).font(), secondary);
  styleLabel(error_, forScreen(texts.semibold20, texts.semibold17, look.screen), secondary);
  card_->setColors(applyOpacity(look.panel.inputBackground.value_or(theme.white), look.panel.inputOpacity),
                   std::nullopt);
  card_->setRadius(kCardRadius.choose(look.screen));
  const int padding = kCardPadding.choose(look.screen);
  card_->layout()->setContentsMargins(padding, padding, padding, padding);
  const int switchMargin = kSwitchMargin.choose(look.screen);
  static_cast<QVBoxLayout*>(loaded_->layout())->setContentsMargins(0, 0, 0, switchMargin);
  loaded_->layout()->setSpacing(switchMargin);
  pad_->setLook(look);
  copy_->setLook(look);
  loading_->setLook(look);
  accept_->setLook(look);
  scrollDown_->setLook(look);
  // The look can change both the button's size and its margin, so it has to be placed again after
  // setLook().
  placeScrollDown();
}

void DocumentSignaturePage::updateAccept() {
  // Only a document the visitor could read can be agreed to.
  const bool signedIfAsked = !requestsSignature() || !strokes_->isEmpty();
  accept_->setEnabled(document_->state().canAccept() && signedIfAsked);
  accept_->setLoading(flow_->state().status == StateStatus::request);
}

// With a maximum of 1000 the button shows at offsets below 900. With a maximum of 0 there is
// nothing to scroll, and 0 < 0 keeps it hidden.
void DocumentSignaturePage::updateScrollDown() {
  const QScrollBar* bar = frame_->scrollArea()->verticalScrollBar();
  const double maximum = maximumOffset(bar);
  scrollDown_->setVisible(scrolled_ && currentOffset(bar) < kScrollDownShare * maximum);
  placeScrollDown();
}

// The size is adjusted first because the position is worked out from it. On a page of 800 by 1000,
// a button of 48 by 48 with a margin of 24 lands at (800 - 48) / 2 = 376 and 1000 - 48 - 24 = 928.
// raise() keeps it above the frame, which fills the same page.
void DocumentSignaturePage::placeScrollDown() {
  scrollDown_->adjustSize();
  const int margin = kGap.choose(frame_->look().screen);
  scrollDown_->move((width() - scrollDown_->width()) / 2, height() - scrollDown_->height() - margin);
  scrollDown_->raise();
}

void DocumentSignaturePage::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  placeScrollDown();
}

void DocumentSignaturePage::scrollToEnd() {
  QScrollBar* bar = frame_->scrollArea()->verticalScrollBar();
  // A second press during the run stops it and starts again from where the bar is now, so the view
  // does not jump back.
  scrolling_.stop();
  scrolling_.setStartValue(bar->value());
  scrolling_.setEndValue(bar->maximum());
  scrolling_.start();
}

// The order of the steps matters: signature first, then acceptance, then the result is read and
// stored in the flow, and only then does the frame push the next page, which works from the flow's
// stored answers.
void DocumentSignaturePage::accept() {
  // Asks the button's own state, which updateAccept() keeps in step with the document, the strokes
  // and the flow, so the conditions are not repeated here.
  if (!accept_->isEnabled() || accept_->isLoading()) {
    return;
  }
  if (requestsSignature()) {
    if (const std::optional<QString> signature = strokes_->toSvg()) {
      document_->setDocumentSignature(*signature);
    }
  }
  // A refused acceptance ends here, with nothing stored in the flow and no page pushed.
  if (!document_->setDocumentAccepted()) {
    return;
  }
  flow_->setValue(component_.key, document_->state().result.toJson());
  // The key is added to a copy. The page stays in the stack below the next one, and a visitor who
  // comes back and accepts again would otherwise add the same key to skipKeys_ twice.
  QStringList skipKeys = skipKeys_;
  skipKeys.append(component_.key);
  frame_->handOn(CheckoutPass{true, skipKeys, true});
}
