/*
 * Presents the pairing steps as a dialog route that covers the window and draws its own dimming.
 * The visible sheet is the child body_, which has no class of its own: the outer widget paints it
 * and follows its layout through an event filter. placeBody() gives it its geometry after a
 * resize, a new look or a layout change. The cross and a press beside the body both end in
 * closeSheet(), which removes the route that show() is waiting on.
 */
#include "ui/pages/pairing/pairing_instruction_action_sheet.h"

#include "ui/app/app_context.h"
#include "ui/app/navigator.h"
#include "ui/kit/buttons/extended_button.h"
#include "ui/kit/localization/localization_scope.h"
#include "ui/kit/localization/retranslation.h"
#include "ui/kit/text/label_style.h"
#include "ui/pages/pairing/pairing_step_number.h"
#include "ui/theming/app_color_theme.h"
#include "ui/theming/app_text_theme.h"
#include "ui/theming/icon_glyphs.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int kPadding = 12;
constexpr int kRadius = 12;
constexpr int kStepGap = 16;
constexpr int kHintSpace = 36;

} // namespace

// Without a navigator the task finishes at once and no sheet is created. The result of the route
// is dropped, since callers just wait for the end.
QCoro::Task<> PairingInstructionActionSheet::show(AppContext& app, const Look& look,
                                                  const LocalizationScope* pageScope) {
  Navigator* navigator = app.navigator();
  if (!navigator) {
    co_return;
  }
  auto* sheet = new PairingInstructionActionSheet(app, look, pageScope);
  co_await navigator->pushForResult<bool>(sheet, routeName(), RouteKind::dialog);
}

PairingInstructionActionSheet::PairingInstructionActionSheet(AppContext& app, const Look& look,
                                                             const LocalizationScope* pageScope)
    : app_(app), scope_(new LocalizationScope(pageScope ? pageScope->locale() : Locale(u"en"), this)),
      body_(new QWidget(this)), close_(new ExtendedButton(ExtendedButtonType::square, look, body_)) {
  // The page may change its language while the sheet is open.
  if (pageScope) {
    // With scope_ as the receiver, Qt drops the connection when either the page's scope or the
    // sheet is destroyed.
    QObject::connect(pageScope, &LocalizationScope::localeChanged, scope_, &LocalizationScope::setLocale);
  }
  body_->installEventFilter(this);
  close_->setSquareIcon(IconGlyph::xmark);
  close_->setBackgroundColor(QColor(Qt::transparent));
  QObject::connect(close_, &QAbstractButton::clicked, this, &PairingInstructionActionSheet::closeSheet);

  auto* column = new QVBoxLayout(body_);
  column->setContentsMargins(kPadding, kPadding, kPadding, kPadding);
  column->setSpacing(0);
  column->addWidget(close_, 0, Qt::AlignRight);
  steps_ = makePairingSteps(app, true, look, body_);
  for (qsizetype index = 0; index < steps_.size(); ++index) {
    if (index > 0) {
      column->addSpacing(kStepGap);
    }
    column->addWidget(steps_.at(index));
  }
  hint_ = plainLabel(body_);
  column->addSpacing(kHintSpace);
  column->addWidget(hint_);
  column->addSpacing(kHintSpace);
  retranslateWith(hint_, [this](const L10n& l10n) { hint_->setText(l10n.pageAutoUpdate()); });
  setLook(look);
}

// The hint is styled before placeBody(), because its font changes the height the body asks for.
// The constructor calls this last, once the hint exists.
void PairingInstructionActionSheet::setLook(const Look& look) {
  applyLook(body_, look);
  const AppTextTheme text;
  styleLabel(hint_, text.regular15, AppColorTheme().textSecondary);
  placeBody();
}

void PairingInstructionActionSheet::closeSheet() {
  if (Navigator* navigator = app_.navigator()) {
    navigator->remove(this);
  }
}

void PairingInstructionActionSheet::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), AppColorTheme().overlay);
}

// A press inside the body that no child handles propagates up to this widget, so the position has
// to be tested before closing.
void PairingInstructionActionSheet::mousePressEvent(QMouseEvent* event) {
  if (!body_->geometry().contains(event->position().toPoint())) {
    closeSheet();
  }
}

void PairingInstructionActionSheet::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  placeBody();
}

// Painting here happens before the body's own paint event and its children, so the white shape
// lies behind them. Returning false lets each event go on to the body as usual.
bool PairingInstructionActionSheet::eventFilter(QObject* watched, QEvent* event) {
  if (watched == body_ && event->type() == QEvent::Paint) {
    // Rounded at the top only: the sheet stands on the window's bottom edge.
    QPainter painter(body_);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    const QRectF box(body_->rect());
    // The shape reaches one radius below the body, where it is clipped. For a body 300 high it
    // ends at 312, so the lower curves fall outside and the bottom corners look square.
    shape.addRoundedRect(box.adjusted(0, 0, 0, kRadius), kRadius, kRadius);
    painter.fillPath(shape, AppColorTheme().white);
  } else if (watched == body_ && event->type() == QEvent::LayoutRequest) {
    // The content asked for a new layout, for example after a change of language altered the hint,
    // so the height is measured again.
    placeBody();
  }
  return false;
}

// A window of 390 by 844 gives a body 390 wide at x 0; turned to 844 by 390 it stays 390 wide and
// starts at x 227.
void PairingInstructionActionSheet::placeBody() {
  const int bodyWidth = std::min(width(), height());
  const int forWidth = body_->heightForWidth(bodyWidth);
  // heightForWidth() is negative when nothing in the layout depends on the width, and the size
  // hint is used then. The cap at the window's height keeps the top edge, and with it the cross,
  // from leaving the window.
  const int bodyHeight = std::min(forWidth > 0 ? forWidth : body_->sizeHint().height(), height());
  body_->setGeometry((width() - bodyWidth) / 2, height() - bodyHeight, bodyWidth, bodyHeight);
}
