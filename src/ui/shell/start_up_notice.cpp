/*
 * Builds a filled page around one centred, wrapping label, which the text getter and setter work
 * on directly.
 */
#include "ui/shell/start_up_notice.h"

#include "ui/theming/app_color_theme.h"
#include "ui/theming/app_text_theme.h"

#include <QLabel>
#include <QPalette>
#include <QVBoxLayout>

StartUpNotice::StartUpNotice(const QString& text, QWidget* parent) : QWidget(parent) {
  setAutoFillBackground(true);
  QPalette colors = palette();
  colors.setColor(QPalette::Window, AppColorTheme{}.white);
  colors.setColor(QPalette::WindowText, AppColorTheme{}.textPrimary);
  setPalette(colors);
  auto* label = new QLabel(text, this);
  // The notice is the label's parent and deletes it, so this pointer stays valid for the notice's
  // whole life.
  label_ = label;
  // Without this Qt guesses the format, and a message containing tags would be drawn as markup.
  label->setTextFormat(Qt::PlainText);
  label->setWordWrap(true);
  label->setFont(AppTextTheme{}.semibold34.font());
  label->setAlignment(Qt::AlignCenter);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(48, 48, 48, 48);
  layout->addWidget(label);
}

QString StartUpNotice::text() const {
  return label_->text();
}

void StartUpNotice::setText(const QString& text) {
  label_->setText(text);
}
