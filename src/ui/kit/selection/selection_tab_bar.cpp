/*
 * Draws a row of pill buttons and fills the current one. setTabs() rebuilds the pills from the
 * labels, and from then on an index means the same tab in labels_, in the row and in
 * tabRequested(). A press only emits tabRequested(); the fill moves when setCurrent() is called.
 * Texts come from label(), which is also registered with retranslateWith(), and colours and sizes
 * from restyle().
 */
#include "ui/kit/selection/selection_tab_bar.h"

#include "ui/kit/localization/localization_scope.h"
#include "ui/kit/localization/retranslation.h"
#include "ui/theming/app_color_theme.h"
#include "ui/theming/app_text_theme.h"
#include "ui/theming/color_from_string.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>

namespace {
constexpr ScreenClassChoice<int> kTabHeight{.fallback = 48, .mobile = 36, .terminal = 96};
constexpr ScreenClassChoice<int> kTabPadding{.fallback = 20, .mobile = 14, .terminal = 40};
constexpr ScreenClassChoice<int> kTabGap{.fallback = 8, .mobile = 6, .terminal = 16};

// One pill; its colours are set by the bar.
class PillTab : public QAbstractButton {
public:
  explicit PillTab(QWidget* parent) : QAbstractButton(parent) {
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::PointingHandCursor);
  }

  void style(const TextStyle& text, int height, int padding, const QColor& fill, const QColor& ink) {
    setFont(text.font());
    fill_ = fill;
    ink_ = ink;
    padding_ = padding;
    setFixedHeight(height);
    // sizeHint() depends on the font and the padding, so the layout has to ask again even when the
    // height stays the same.
    updateGeometry();
    update();
  }

  QSize sizeHint() const override {
    // A text 60 pixels wide with a padding of 20 gives a pill 100 pixels wide.
    return {QFontMetrics(font()).horizontalAdvance(text()) + 2 * padding_, height()};
  }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath pill;
    pill.addRoundedRect(QRectF(rect()), height() / 2.0, height() / 2.0);
    painter.fillPath(pill, fill_);
    painter.setPen(ink_);
    painter.setFont(font());
    painter.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, text());
  }

private:
  QColor fill_;
  QColor ink_;
  int padding_ = 0;
};
} // namespace

SelectionTabBar::SelectionTabBar(const Look& look, QWidget* parent)
    : QWidget(parent), look_(look), row_(new QHBoxLayout(this)) {
  row_->setContentsMargins(0, 0, 0, 0);
  // Stays behind the pills, which setTabs() inserts from index 0, and so keeps them packed at the
  // start of the row.
  row_->addStretch();
  retranslateWith(this, [this](const L10n& l10n) { label(l10n); });
}

void SelectionTabBar::label(const L10n& l10n) {
  const QList<QAbstractButton*> pills = tabs();
  for (qsizetype i = 0; i < pills.size(); ++i) {
    pills.at(i)->setText(labels_.at(i).value_or(l10n.viewAll()));
    pills.at(i)->updateGeometry();
  }
}

void SelectionTabBar::setTabs(const QList<std::optional<QString>>& labels) {
  // Deleting a widget also takes it out of the layout, so the new pills count from index 0 again.
  // labels_ must be replaced before label() runs, since that reads one entry per pill.
  qDeleteAll(tabs());
  labels_ = labels;
  for (qsizetype i = 0; i < labels.size(); ++i) {
    auto* tab = new PillTab(this);
    row_->insertWidget(static_cast<int>(i), tab);
    connect(tab, &QAbstractButton::clicked, this, [this, i] { Q_EMIT tabRequested(static_cast<int>(i)); });
  }
  label(l10nOf(this));
  current_ = 0;
  restyle();
}

QList<QAbstractButton*> SelectionTabBar::tabs() const {
  QList<QAbstractButton*> pills;
  for (int i = 0; i < row_->count(); ++i) {
    // The stretch has no widget, so the cast gives null and it is skipped.
    if (auto* tab = qobject_cast<QAbstractButton*>(row_->itemAt(i)->widget())) {
      pills << tab;
    }
  }
  return pills;
}

void SelectionTabBar::setCurrent(int index) {
  current_ = index;
  restyle();
}

void SelectionTabBar::setLook(const Look& look) {
  look_ = look;
  restyle();
}

void SelectionTabBar::restyle() {
  const AppColorTheme theme;
  const AppTextTheme text;
  const std::optional<ScreenClass> screen = look_.screen;
  const QColor accent = applyOpacity(look_.panel.accent.value_or(theme.accent), look_.panel.inputOpacity);
  const QColor chosenInk = isDark(accent) ? theme.white : theme.textPrimary;
  const QColor otherInk = look_.panel.secondaryText.value_or(theme.textPrimary);
  row_->setSpacing(kTabGap.choose(screen));
  const QList<QAbstractButton*> pills = tabs();
  for (qsizetype i = 0; i < pills.size(); ++i) {
    const bool chosen = i == current_;
    // setTabs() puts only PillTab buttons in the row, so the static cast holds; qobject_cast would
    // need Q_OBJECT, which PillTab lacks.
    static_cast<PillTab*>(pills.at(i))
        ->style(forScreen(text.semibold17, text.semibold14, screen), kTabHeight.choose(screen),
                kTabPadding.choose(screen), chosen ? accent : QColor(Qt::transparent),
                chosen ? chosenInk : otherInk);
  }
}
