/*
 * Fills a page with white and centres its route name in large type, using the app's own theme
 * values.
 */
#include "support/placeholder_page.h"

#include "ui/theming/app_color_theme.h"
#include "ui/theming/app_text_theme.h"

#include <QLabel>
#include <QPalette>
#include <QVBoxLayout>

PlaceholderPage::PlaceholderPage(const QString& routeName, QWidget* parent) : QWidget(parent) {
  // A child widget leaves its background unpainted by default, so the palette colour would not
  // show.
  setAutoFillBackground(true);
  QPalette colors = palette();
  colors.setColor(QPalette::Window, AppColorTheme{}.white);
  setPalette(colors);
  auto* title = new QLabel(routeName, this);
  // Keeps a name that looks like markup from being rendered as rich text.
  title->setTextFormat(Qt::PlainText);
  title->setFont(AppTextTheme{}.semibold34.font());
  title->setAlignment(Qt::AlignCenter);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(title);
}
