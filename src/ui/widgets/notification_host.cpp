/*
 * Shows one card at a time over a window. showError() and showText() build a card as the window's
 * child and hand it to showCard(), which replaces the earlier one, places it and starts the timer
 * whose end removes it. The host also filters the window's events, so that a resize places the
 * card again.
 */
#include "ui/widgets/notification_host.h"

#include "ui/theming/app_color_theme.h"
#include "ui/theming/app_text_theme.h"
#include "ui/widgets/error_texts.h"
#include "ui/widgets/localization_scope.h"

#include <QEvent>
#include <QLabel>
#include <QVBoxLayout>

namespace {

QLabel* plainLabel(const QString& text, const TextStyle& style, const QColor& color, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  // Set explicitly, since a QLabel left to itself guesses the format and would render text that
  // looks like markup.
  label->setTextFormat(Qt::PlainText);
  label->setWordWrap(true);
  label->setFont(style.font());
  QPalette colors = label->palette();
  colors.setColor(QPalette::WindowText, color);
  label->setPalette(colors);
  return label;
}

QWidget* card(const QString& title, const std::optional<QString>& line, bool framed, QWidget* parent) {
  const AppColorTheme colors;
  const AppTextTheme text;
  auto* card = new QWidget(parent);
  card->setObjectName(QStringLiteral("notification"));
  card->setAttribute(Qt::WA_StyledBackground);
  // The style sheets select by this name, which keeps the background and border off the labels
  // inside.
  card->setStyleSheet(framed ? QStringLiteral("#notification { background: %1; border-left: 6px solid %2; "
                                              "border-radius: 8px; }")
                                   .arg(colors.white.name(), colors.error.name())
                             : QStringLiteral("#notification { background: %1; border-radius: 8px; }")
                                   .arg(colors.textPrimary.name()));
  const QColor ink = framed ? colors.textPrimary : colors.white;
  auto* layout = new QVBoxLayout(card);
  layout->setContentsMargins(20, 14, 20, 14);
  layout->addWidget(plainLabel(title, text.semibold17, ink, card));
  if (line && !line->isEmpty()) {
    layout->addWidget(plainLabel(*line, text.regular15, framed ? colors.textSecondary : ink, card));
  }
  return card;
}

} // namespace

NotificationHost::NotificationHost(QWidget* window, std::chrono::milliseconds shownFor)
    : QObject(window), window_(window) {
  hideTimer_.setSingleShot(true);
  hideTimer_.setInterval(shownFor);
  QObject::connect(&hideTimer_, &QTimer::timeout, this, [this] {
    if (card_) {
      card_->deleteLater();
      card_ = nullptr;
    }
  });
  window_->installEventFilter(this);
}

void NotificationHost::showError(const ErrorModel& error) {
  const ErrorTexts texts = errorTexts(error, l10nOf(window_));
  showCard(card(texts.title, texts.line, true, window_));
}

void NotificationHost::showText(const QString& text) {
  if (text.isEmpty()) {
    return;
  }
  showCard(card(text, std::nullopt, false, window_));
}

void NotificationHost::showCard(QWidget* newCard) {
  if (card_) {
    // The old card goes on a later turn of the event loop, while card_ already points to the new
    // one.
    card_->deleteLater();
  }
  card_ = newCard;
  place();
  card_->show();
  card_->raise();
  // Starting a running timer begins its interval anew, so a replacing card gets its full time.
  hideTimer_.start();
}

bool NotificationHost::eventFilter(QObject* watched, QEvent* event) {
  if (watched == window_ && event->type() == QEvent::Resize) {
    place();
  }
  // The filter only watches; the window still handles its own events.
  return false;
}

void NotificationHost::place() {
  if (!card_) {
    return;
  }
  // At most 560 wide, with 16 left on each side: a window of 400 gives 368, one of 1080 gives 560.
  // The width is fixed before adjustSize(), so that the wrapped text decides the height.
  const int width = std::min(560, window_->width() - 32);
  card_->setFixedWidth(std::max(width, 0));
  card_->adjustSize();
  card_->move((window_->width() - card_->width()) / 2, window_->height() - card_->height() - 24);
}
