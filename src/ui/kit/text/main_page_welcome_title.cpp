/*
 * Stacks a title, a subtitle and a hint with an icon, parted by two spacer widgets of fixed
 * height. The texts are drawn from three stored values, the panel, the language code and the
 * localization, and updateTexts rebuilds all of them when one changes. updateStyle does the same
 * for fonts, colours and gaps from the look and the panel's text colour. A new panel therefore
 * needs both, a new locale only the texts and a new look only the style.
 */
#include "ui/kit/text/main_page_welcome_title.h"

#include "ui/kit/localization/retranslation.h"
#include "ui/kit/text/icon_text.h"
#include "ui/theming/app_text_theme.h"
#include "ui/theming/color_from_string.h"
#include "ui/theming/icon_glyphs.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {

constexpr ScreenClassChoice<int> kTitleGap{.fallback = 24, .mobile = 16, .terminal = 48};
constexpr ScreenClassChoice<int> kSubtitleGap{.fallback = 56, .mobile = 40, .terminal = 120};
constexpr ScreenClassChoice<int> kHintIconSize{.fallback = 36, .mobile = 24, .terminal = 72};

QLabel* headingLabel(int maxLines, QWidget* parent) {
  auto* label = new QLabel(parent);
  label->setTextFormat(Qt::PlainText);
  label->setAlignment(Qt::AlignCenter);
  label->setWordWrap(true);
  // Kept on the label itself, so that styleHeading can work out the height again whenever the font
  // changes.
  label->setProperty("maxLines", maxLines);
  return label;
}

// A heading keeps to its lines: the height of that many, the rest cut off.
void styleHeading(QLabel* label, const TextStyle& style, const QColor& color) {
  label->setFont(style.font());
  // With 3 lines and a line spacing of 30 the label may grow to 90 pixels; a shorter text still
  // takes less.
  label->setMaximumHeight(label->property("maxLines").toInt() * QFontMetrics(style.font()).lineSpacing());
  QPalette colors = label->palette();
  colors.setColor(QPalette::WindowText, color);
  label->setPalette(colors);
}

} // namespace

QString welcomeTitleOf(const std::optional<DisplayPanel>& panel, const QString& languageCode,
                       const L10n& l10n) {
  if (panel) {
    // A title that is found is returned as it is, even when empty; only a missing one leads on to
    // the localized welcome.
    if (auto title = panel->titleLoc.valueOrFirst(languageCode)) {
      return *title;
    }
  }
  // Both a missing panel and a panel without an organization give an empty name.
  return l10n.mainWelcomeTitle(panel && panel->organization ? panel->organization->name : QString());
}

QString welcomeSubtitleOf(const std::optional<DisplayPanel>& panel, const QString& languageCode,
                          const L10n& l10n) {
  if (panel) {
    if (auto subtitle = panel->subtitleLoc.valueOrFirst(languageCode)) {
      return *subtitle;
    }
  }
  return l10n.mainWelcomeSubtitle();
}

MainPageWelcomeTitle::MainPageWelcomeTitle(const Look& look, QWidget* parent)
    : QWidget(parent), look_(look), title_(headingLabel(6, this)), subtitle_(headingLabel(3, this)),
      hint_(new IconText(IconGlyph::handPointUp, this)), titleGap_(new QWidget(this)),
      subtitleGap_(new QWidget(this)) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(title_);
  column->addWidget(titleGap_);
  column->addWidget(subtitle_);
  column->addWidget(subtitleGap_);
  column->addWidget(hint_);
  retranslateWith(this, [this](const L10n& l10n) {
    // Kept because setPanel and setLocale rebuild the texts later, outside this callback.
    l10n_ = l10n;
    updateTexts();
  });
  updateStyle();
}

void MainPageWelcomeTitle::setPanel(const std::optional<DisplayPanel>& panel) {
  // An equal panel changes neither texts nor style, so the labels are not laid out again for it.
  if (panel == panel_) {
    return;
  }
  panel_ = panel;
  updateTexts();
  updateStyle();
}

void MainPageWelcomeTitle::setLocale(const Locale& locale) {
  if (locale.languageCode() == languageCode_) {
    return;
  }
  languageCode_ = locale.languageCode();
  updateTexts();
}

void MainPageWelcomeTitle::setLook(const Look& look) {
  look_ = look;
  updateStyle();
}

QString MainPageWelcomeTitle::title() const {
  return title_->text();
}

QString MainPageWelcomeTitle::subtitle() const {
  return subtitle_->text();
}

QString MainPageWelcomeTitle::hint() const {
  return hint_->text();
}

void MainPageWelcomeTitle::updateTexts() {
  title_->setText(welcomeTitleOf(panel_, languageCode_, l10n_));
  subtitle_->setText(welcomeSubtitleOf(panel_, languageCode_, l10n_));
  hint_->setText(l10n_.tapToStart());
}

void MainPageWelcomeTitle::updateStyle() {
  const AppTextTheme text;
  // Black is the fallback passed along for a missing panel or one without a text colour.
  const QColor ink = *colorFromString(panel_ ? panel_->textColor : std::nullopt, QColor(Qt::black));
  const TextStyle small = forScreen(text.semibold28, text.semibold20, look_.screen);
  styleHeading(title_, forScreen(text.semibold100, text.semibold44, look_.screen), ink);
  // The subtitle shares the hint's text style but is drawn in the ink at 0.7 opacity, while the
  // hint keeps the full ink.
  styleHeading(subtitle_, small, applyOpacity(ink, 0.7));
  hint_->setStyle(small, ink, ink, kHintIconSize.choose(look_.screen), 8, look_.icons);
  titleGap_->setFixedHeight(kTitleGap.choose(look_.screen));
  subtitleGap_->setFixedHeight(kSubtitleGap.choose(look_.screen));
}
