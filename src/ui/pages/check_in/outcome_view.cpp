/*
 * Builds two alternative columns, the outcome and the printing notice, and keeps both in one
 * stacked layout, so switching between them is a change of the current widget and leaves the
 * outcome's texts in place. The constructor makes both columns first and applies the look last,
 * because setLook reaches into the icon, labels, spacers and button row that the builders create.
 * Adding a button applies the stored look again, since the padding depends on how many buttons
 * there are. The ticket widget exists only when a booking with a queue ticket was passed, and then
 * follows the session's data region.
 */
#include "ui/pages/check_in/outcome_view.h"

#include "state/session/session_controller.h"
#include "ui/app/app_context.h"
#include "ui/app/state_binding.h"
#include "ui/kit/buttons/extended_button.h"
#include "ui/kit/feedback/loading_indicator.h"
#include "ui/kit/text/label_style.h"
#include "ui/kit/text/ticket_details.h"
#include "ui/theming/app_color_theme.h"
#include "ui/theming/app_text_theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace {

constexpr ScreenClassChoice<int> kIconSize{96, 64, {}, {}, 192};
constexpr ScreenClassChoice<int> kGap{24, 16, {}, {}, 48};
// These end up as a maximum width, so 9999 in effect lets the column fill a narrower page.
constexpr ScreenClassChoice<int> kColumnWidth{720, 9999, {}, {}, 1440};
constexpr ScreenClassChoice<int> kSideMargin{48, 24, {}, {}, 96};
constexpr ScreenClassChoice<int> kButtonPadding{48, 24, {}, {}, 96};

// One glyph of the icon font, centred in its square.
class Glyph : public QWidget {
public:
  Glyph(char32_t glyph, QWidget* parent) : QWidget(parent), glyph_(glyph) {}

  // Without a colour the accent is looked up at paint time, so an icon with no colour of its own
  // follows later look changes while a fixed one keeps its colour.
  void setGlyph(char32_t glyph, std::optional<QColor> color) {
    glyph_ = glyph;
    fixedColor_ = color;
    update();
  }

  void setLook(const Look& look, int size) {
    icons_ = look.icons;
    accent_ = look.panel.accent.value_or(AppColorTheme().accent);
    size_ = size;
    setFixedSize(size, size);
    update();
  }

protected:
  void paintEvent(QPaintEvent*) override {
    // Nothing can be drawn before a look has brought the icon font; the square then stays blank.
    if (!icons_) {
      return;
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    icons_->paint(painter, rect(), glyph_, size_, fixedColor_.value_or(accent_));
  }

private:
  char32_t glyph_;
  std::optional<QColor> fixedColor_;
  QColor accent_;
  int size_ = 0;
  std::shared_ptr<const IconFont> icons_;
};

} // namespace

OutcomeView::OutcomeView(AppContext& app, const std::optional<BookingOrder>& ticket, const Look& look,
                         QWidget* parent)
    : QWidget(parent), app_(app), look_(look) {
  // The column keeps to its width in the middle of the page.
  auto* row = new QHBoxLayout(this);
  row->setSpacing(0);
  column_ = new QWidget(this);
  column_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  // The column takes 100 of 102 parts until it meets its maximum width. With 1020 px to share it
  // would get 1000; capped at 720, the remaining 300 go to the two stretches, 150 on each side.
  row->addStretch(1);
  row->addWidget(column_, 100);
  row->addStretch(1);
  stack_ = new QStackedLayout(column_);
  shown_ = buildShown(ticket);
  printing_ = buildPrinting();
  stack_->addWidget(shown_);
  stack_->addWidget(printing_);
  // This has to come after buildShown, which decides whether there is a ticket widget to update.
  if (ticket_) {
    bindState(
        this, *app_.session(), [](const SessionState& state) { return state.dataHostRegion; },
        [this](const DataHostRegionWrapper& region) {
          ticket_->setWebAuthority(app_.environment().webAuthorityOrNone(region));
        });
  }
  setLook(look);
}

QWidget* OutcomeView::buildShown(const std::optional<BookingOrder>& ticket) {
  auto* shown = new QWidget(column_);
  auto* column = new QVBoxLayout(shown);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  // Gaps are widgets collected in gaps_ instead of fixed layout spacing, so setLook can change
  // their height with the screen class.
  const auto gap = [this, shown] {
    auto* spacer = new QWidget(shown);
    gaps_.append(spacer);
    return spacer;
  };
  icon_ = new Glyph(0, shown);
  title_ = plainLabel(shown);
  subtitle_ = plainLabel(shown);
  buttonRow_ = new QWidget(shown);
  auto* row = new QHBoxLayout(buttonRow_);
  row->setContentsMargins(0, 0, 0, 0);
  // Two stretches with nothing between them yet: addButton inserts before the second one, which
  // keeps the buttons centred.
  row->addStretch(1);
  row->addStretch(1);

  column->addStretch(1);
  column->addWidget(icon_, 0, Qt::AlignHCenter);
  column->addWidget(gap());
  column->addWidget(title_);
  // The extra gap is added together with the ticket; otherwise the title and the subtitle would
  // stand two gaps apart.
  if (ticket && ticket->queueTicket) {
    ticket_ = new TicketDetails(*ticket, look_, shown);
    column->addWidget(gap());
    column->addWidget(ticket_);
  }
  column->addWidget(gap());
  column->addWidget(subtitle_);
  column->addWidget(gap());
  column->addWidget(buttonRow_);
  column->addStretch(1);
  return shown;
}

QWidget* OutcomeView::buildPrinting() {
  auto* printing = new QWidget(column_);
  auto* column = new QVBoxLayout(printing);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  spinner_ = new LoadingIndicator(look_, printing);
  printingGap_ = new QWidget(printing);
  printingTitle_ = plainLabel(printing);
  column->addStretch(1);
  column->addWidget(spinner_, 0, Qt::AlignHCenter);
  column->addWidget(printingGap_);
  column->addWidget(printingTitle_);
  column->addStretch(1);
  return printing;
}

void OutcomeView::setIcon(char32_t glyph, std::optional<QColor> color) {
  // The header knows the icon as a plain QWidget because Glyph is local to this file; the cast
  // holds as long as buildShown makes it a Glyph.
  static_cast<Glyph*>(icon_)->setGlyph(glyph, color);
}

void OutcomeView::setTitle(const QString& title) {
  title_->setText(title);
}

void OutcomeView::setSubtitle(const QString& subtitle) {
  subtitle_->setText(subtitle);
}

void OutcomeView::addButton(ExtendedButton* button) {
  auto* row = static_cast<QBoxLayout*>(buttonRow_->layout());
  button->setParent(buttonRow_);
  // Inserting before the closing stretch keeps the order given: with two stretches the first
  // button goes to index 1, the next to index 2.
  row->insertWidget(row->count() - 1, button);
  buttons_.append(button);
  setLook(look_);
}

void OutcomeView::setPrinting(const std::optional<QString>& title, bool withIndicator) {
  // An empty title still counts as a title and shows the printing view; only a missing one returns
  // to the outcome, and it clears the old printing text too.
  printingTitle_->setText(title.value_or(QString()));
  spinner_->setVisible(withIndicator);
  stack_->setCurrentWidget(title ? printing_ : shown_);
}

void OutcomeView::setLook(const Look& look) {
  look_ = look;
  const AppColorTheme colors;
  const AppTextTheme text;
  const QColor titleColor = look.panel.secondaryText.value_or(colors.textPrimary);
  const TextStyle titleStyle = forScreen(text.semibold34, text.semibold24, look.screen);
  static_cast<Glyph*>(icon_)->setLook(look, kIconSize.choose(look.screen));
  styleLabel(title_, titleStyle, titleColor);
  styleLabel(subtitle_, forScreen(text.regular20, text.regular17, look.screen),
             look.panel.tertiaryText.value_or(colors.textSecondary));
  styleLabel(printingTitle_, titleStyle, titleColor);
  const int gap = kGap.choose(look.screen);
  for (QWidget* spacer : gaps_) {
    spacer->setFixedHeight(gap);
  }
  printingGap_->setFixedHeight(gap);
  // A phone is too narrow for two buttons side by side: they stand one above the other, full width.
  auto* row = static_cast<QBoxLayout*>(buttonRow_->layout());
  row->setDirection(look.isPhone() ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
  row->setSpacing(gap);
  // The padding is shared out among the buttons: 48 becomes 24 each for two. The lower bound of 1
  // avoids a division by zero when the constructor applies the look before any button exists.
  const int padding = kButtonPadding.choose(look.screen) / std::max<qsizetype>(1, buttons_.size());
  for (ExtendedButton* button : buttons_) {
    button->setPadding(QMargins(padding, 0, padding, 0));
    button->setExpand(look.isPhone());
  }
  const int side = kSideMargin.choose(look.screen);
  column_->setMaximumWidth(kColumnWidth.choose(look.screen));
  layout()->setContentsMargins(side, 0, side, 0);
}

QString OutcomeView::title() const {
  return title_->text();
}

QString OutcomeView::subtitle() const {
  return subtitle_->text();
}

bool OutcomeView::isPrintingShown() const {
  return stack_->currentWidget() == printing_;
}

QString OutcomeView::printingTitle() const {
  return printingTitle_->text();
}

bool OutcomeView::isTicketShown() const {
  return ticket_ != nullptr;
}
