/*
 * Lays out an icon circle and two labels as one centred group, and turns that group from a row
 * into a column on a phone held upright. The constructor builds the layout once; setLook then
 * passes the look to the circle, styles the labels and ends in arrange, which resizeEvent also
 * calls. The active flag is set at construction and decides both the status text, in retext, and
 * the status colour, in setLook. A language change goes through changeEvent to retext and leaves
 * the styling alone.
 */
#include "ui/kit/settings/connection_type_widget.h"

#include "ui/kit/localization/localization_scope.h"
#include "ui/kit/text/label_style.h"
#include "ui/theming/app_color_theme.h"
#include "ui/theming/app_text_theme.h"

#include <QBoxLayout>
#include <QEvent>
#include <QLabel>
#include <QPainter>

namespace {

const ScreenClassChoice<int> kCircle{.fallback = 60, .mobile = 40, .terminal = 120};
const ScreenClassChoice<int> kIconSize{.fallback = 20, .mobile = 17, .terminal = 40};
const ScreenClassChoice<int> kGap{.fallback = 20, .terminal = 40};
const ScreenClassChoice<int> kLineGap{.fallback = 8, .mobile = 4, .terminal = 4};
const AppTextTheme kText;

// The filled circle with the icon in the middle.
class IconCircle : public QWidget {
public:
  IconCircle(char32_t icon, QWidget* parent) : QWidget(parent), icon_(icon) {}
  // The equal fixed width and height make the ellipse drawn over rect() a true circle. This has to
  // run before the first paint, because painting uses the icons pointer of the stored look.
  void setLook(const Look& look) {
    look_ = look;
    setFixedSize(kCircle.choose(look.screen), kCircle.choose(look.screen));
    update();
  }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const AppColorTheme colors;
    painter.setPen(Qt::NoPen);
    painter.setBrush(inputFill(look_.panel));
    painter.drawEllipse(rect());
    look_.icons->paint(painter, rect(), icon_, kIconSize.choose(look_.screen),
                       look_.panel.secondaryText.value_or(colors.textPrimary));
  }

private:
  char32_t icon_;
  Look look_;
};

} // namespace

ConnectionTypeWidget::ConnectionTypeWidget(char32_t icon, bool isActive, const Look& look, QWidget* parent)
    : QWidget(parent), active_(isActive), circle_(new IconCircle(icon, this)),
      name_(plainLabel(this, Qt::AlignLeft)), status_(plainLabel(this, Qt::AlignLeft)) {
  auto* texts = new QVBoxLayout;
  texts->setContentsMargins(0, 0, 0, 0);
  texts->addWidget(name_);
  texts->addWidget(status_);
  auto* layout = new QBoxLayout(QBoxLayout::LeftToRight, this);
  layout->setContentsMargins(0, 0, 0, 0);
  // The stretches at both ends keep the group in the middle of the spare space, in a row as well
  // as in a column. arrange finds the text column by its place in this order (stretch 0, circle 1,
  // texts 2), so a change here needs the index there changed too.
  layout->addStretch(1);
  layout->addWidget(circle_, 0, Qt::AlignCenter);
  layout->addLayout(texts);
  layout->addStretch(1);
  retext();
  // Comes after the layout is installed, since setLook ends in arrange, which uses that layout and
  // its items without checking for null.
  setLook(look);
}

void ConnectionTypeWidget::setLook(const Look& look) {
  look_ = look;
  // The header knows the circle just as a QWidget, as its class is local to this file. The cast
  // holds because the constructor creates an IconCircle here.
  static_cast<IconCircle*>(circle_)->setLook(look);
  const AppColorTheme colors;
  styleLabel(name_, forScreen(kText.semibold20, kText.semibold17, look.screen),
             look.panel.secondaryText.value_or(colors.textPrimary));
  styleLabel(status_, forScreen(kText.semibold17, kText.semibold14, look.screen),
             active_ ? look.panel.accent.value_or(colors.accent)
                     : look.panel.tertiaryText.value_or(colors.textSecondary));
  arrange();
}

void ConnectionTypeWidget::setName(const QString& name) {
  name_->setText(name);
}

void ConnectionTypeWidget::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::LanguageChange) {
    retext();
  }
}

void ConnectionTypeWidget::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  arrange();
}

void ConnectionTypeWidget::retext() {
  const L10n l10n = l10nOf(this);
  status_->setText(active_ ? l10n.active() : l10n.disabled());
}

void ConnectionTypeWidget::arrange() {
  const QWidget* screen = window();
  // The shape of the whole window decides, not that of this widget: a phone window 400 wide and
  // 800 high stacks the parts, the same window turned to 800 by 400 puts them in a row.
  const bool stacked = look_.isPhone() && screen->height() > screen->width();
  auto* layout = static_cast<QBoxLayout*>(this->layout());
  layout->setDirection(stacked ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
  layout->setSpacing(kGap.choose(look_.screen));
  auto* texts = static_cast<QVBoxLayout*>(layout->itemAt(2)->layout());
  texts->setSpacing(kLineGap.choose(look_.screen));
  const Qt::Alignment align = stacked ? Qt::AlignHCenter : Qt::AlignLeft;
  for (QLabel* label : {name_, status_}) {
    label->setAlignment(align | Qt::AlignVCenter);
  }
}
