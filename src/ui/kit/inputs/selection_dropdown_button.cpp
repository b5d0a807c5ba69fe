/*
 * Stacks a painted header, a list box that grows in place below it and an error line. The outer
 * widget holds the items and the chosen indexes and pushes them into the header and the rows,
 * which report taps back through callbacks and clicked signals. A tap on the header toggles the
 * list or, in picker mode, starts a coroutine that awaits the owner's picker. A tapped row is
 * stored, signalled and validated, in that order; in single mode the list then closes and the
 * focus moves on. Chosen values are positions in the item list, so rows and items must keep the
 * same order.
 */
#include "ui/kit/inputs/selection_dropdown_button.h"

#include "core/async/spawn.h"
#include "ui/kit/inputs/focus_chain.h"
#include "ui/kit/inputs/raw_checkbox.h"
#include "ui/kit/layout/scroll_into_view.h"
#include "ui/kit/widget_tasks.h"
#include "ui/theming/app_color_theme.h"
#include "ui/theming/app_text_theme.h"
#include "ui/theming/color_from_string.h"
#include "ui/theming/icon_glyphs.h"

#include <QAbstractButton>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <algorithm>

namespace {

constexpr ScreenClassChoice<int> kHeight{.fallback = 76, .mobile = 52, .terminal = 152};
constexpr ScreenClassChoice<int> kRadius{.fallback = 24, .mobile = 12};
constexpr ScreenClassChoice<int> kSides{.fallback = 16, .mobile = 10, .terminal = 32};
constexpr ScreenClassChoice<int> kListGap{.fallback = 24, .mobile = 12};
constexpr ScreenClassChoice<int> kCheckSize{.fallback = 18, .terminal = 36};
constexpr ScreenClassChoice<int> kLeadingGap{.fallback = 12, .terminal = 24};
constexpr int kChevronSize = 18;
// Width kept free at the header's right end; the smaller chevron glyph is painted in this box.
constexpr int kChevronColumn = 26;
constexpr int kFocusSide = 3;
constexpr int kErrorGap = 6;
constexpr int kOpenMs = 300;
// A long list (every country) scrolls inside this many rows instead of stretching the page.
constexpr int kMostRowsShown = 6;

struct Colors {
  QColor fill;
  QColor accent;
  QColor secondary;
  QColor tertiary;
};

// Takes each colour from the panel where it sets one, else from the theme. The opacity applies to
// the fill alone, also when the fill is the theme's own.
Colors colorsOf(const Look& look) {
  const AppColorTheme theme;
  return {applyOpacity(look.panel.inputBackground.value_or(theme.surface), look.panel.inputOpacity),
          look.panel.accent.value_or(theme.accent), look.panel.secondaryText.value_or(theme.textPrimary),
          look.panel.tertiaryText.value_or(theme.textSecondary)};
}

// Draws the leading symbol, 12 apart from the text, then the text cut with an ellipsis.
void drawItem(QPainter& painter, QRectF box, const SelectionItem& item, const QFont& font, const QColor& ink,
              int leadingGap) {
  painter.setFont(font);
  painter.setPen(ink);
  const QFontMetrics metrics(font);
  if (!item.leading.isEmpty()) {
    const int width = metrics.horizontalAdvance(item.leading);
    painter.drawText(box, Qt::AlignLeft | Qt::AlignVCenter, item.leading);
    // The label gets only what the symbol leaves: in a box 200 wide, a symbol of 30 and a gap of
    // 12 leave 158, and the elision below is measured against that.
    box.setLeft(box.left() + width + leadingGap);
  }
  painter.drawText(box, Qt::AlignLeft | Qt::AlignVCenter,
                   metrics.elidedText(item.label, Qt::ElideRight, static_cast<int>(box.width())));
}

// The header box: the label (as placeholder or caption), the choice and the chevron.
class Header : public QWidget {
public:
  explicit Header(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
  }

  std::function<void()> activated;
  std::function<void(Qt::FocusReason)> focusArrived;
  Look look;
  QString label;
  std::optional<SelectionItem> choice;

protected:
  void paintEvent(QPaintEvent*) override {
    const AppColorTheme theme;
    const AppTextTheme text;
    const Colors colors = colorsOf(look);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double radius = kRadius.choose(look.screen);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), radius, radius);
    painter.fillPath(shape, colors.fill);
    if (hasFocus()) {
      // A pen is centred on its path, so the outline is pulled in by half its width, 1.5 on each
      // side. Otherwise the widget's edge would cut off the outer half of the ring.
      const double half = kFocusSide / 2.0;
      painter.setPen(QPen(colors.accent, kFocusSide));
      painter.drawRoundedRect(QRectF(rect()).adjusted(half, half, -half, -half), radius, radius);
    }
    const int sides = kSides.choose(look.screen);
    QRectF content = QRectF(rect()).adjusted(sides, 0, -sides - kChevronColumn, 0);
    const QFont value = forScreen(text.regular24, text.regular17, look.screen).font();
    if (!choice) {
      painter.setFont(value);
      painter.setPen(colors.tertiary);
      painter.drawText(
          content, Qt::AlignLeft | Qt::AlignVCenter,
          QFontMetrics(value).elidedText(label, Qt::ElideRight, static_cast<int>(content.width())));
    } else {
      const QFont caption = forScreen(text.regular15, text.regular15, look.screen).font();
      const int captionHeight = QFontMetrics(caption).height();
      const int valueHeight = QFontMetrics(value).height();
      // Caption and value are centred as one block: in a header 76 high, lines of 18 and 28 put
      // the caption at 15 and the value at 33.
      const double top = (height() - captionHeight - valueHeight) / 2.0;
      painter.setFont(caption);
      painter.setPen(colors.tertiary);
      const QRectF captionBox(content.left(), top, content.width(), captionHeight);
      painter.drawText(
          captionBox, Qt::AlignLeft | Qt::AlignVCenter,
          QFontMetrics(caption).elidedText(label, Qt::ElideRight, static_cast<int>(content.width())));
      drawItem(painter, QRectF(content.left(), top + captionHeight, content.width(), valueHeight), *choice,
               value, colors.secondary, kLeadingGap.choose(look.screen));
    }
    if (look.icons) {
      const QRectF chevron(width() - sides - kChevronColumn, 0, kChevronColumn, height());
      look.icons->paint(painter, chevron, IconGlyph::chevronDown, kChevronSize, theme.textPrimary,
                        IconFont::Style::solid);
    }
  }

  // Acts on release, and only inside the header, so a press can be abandoned by dragging off it.
  void mouseReleaseEvent(QMouseEvent* event) override {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && activated) {
      activated();
    }
  }

  void keyPressEvent(QKeyEvent* event) override {
    if ((event->key() == Qt::Key_Space || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        activated) {
      activated();
      return;
    }
    // Other keys go to the base class, which leaves them unaccepted so that the parent widgets can
    // handle them.
    QWidget::keyPressEvent(event);
  }

  // Repaints for the focus ring and passes the reason on, since the owner reacts to traversal
  // only.
  void focusInEvent(QFocusEvent* event) override {
    update();
    if (focusArrived) {
      focusArrived(event->reason());
    }
  }

  void focusOutEvent(QFocusEvent*) override { update(); }
};

// One choice of the open list: the item and, at its end, the check mark of the chosen item or the
// tick box of a multiple choice.
class ChoiceRow : public QAbstractButton {
public:
  ChoiceRow(const SelectionItem& item, bool multiple, QWidget* parent)
      : QAbstractButton(parent), item_(item), box_(multiple ? new RawCheckbox({}, this) : nullptr) {
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
    // Not what is painted, as paintEvent reads item_; it makes the label readable through the
    // button that rows() hands out.
    setText(item.label);
  }

  // The only way a row's state changes: a tap does not alter the row itself, but goes through the
  // control's setChosen, which comes back here with the new state.
  void restyle(const Look& look, bool chosen) {
    look_ = look;
    chosen_ = chosen;
    setFixedHeight(kHeight.choose(look.screen));
    if (box_) {
      box_->setLook(look);
      box_->setChecked(chosen);
    }
    // The side margin depends on the look, so the box is placed again here and not just on a
    // resize.
    placeBox();
    update();
  }

protected:
  void resizeEvent(QResizeEvent*) override { placeBox(); }

  void paintEvent(QPaintEvent*) override {
    const AppTextTheme text;
    const Colors colors = colorsOf(look_);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const int sides = kSides.choose(look_.screen);
    // Room for the check mark is kept in unchosen rows too, so a label is cut at the same place
    // before and after it is chosen. With sides of 16, a mark of 18 and a gap of 12, the text ends
    // 46 before the right edge.
    const int trailing = box_ ? box_->width() : kCheckSize.choose(look_.screen);
    const QRectF content =
        QRectF(rect()).adjusted(sides, 0, -sides - trailing - kLeadingGap.choose(look_.screen), 0);
    const QFont font = forScreen(text.regular20, text.regular17, look_.screen).font();
    drawItem(painter, content, item_, font, chosen_ ? colors.accent : colors.secondary,
             kLeadingGap.choose(look_.screen));
    if (!box_ && chosen_ && look_.icons) {
      const int size = kCheckSize.choose(look_.screen);
      look_.icons->paint(painter, QRectF(width() - sides - size, 0, size, height()), IconGlyph::check, size,
                         colors.accent, IconFont::Style::solid);
    }
  }

private:
  void placeBox() {
    if (box_) {
      box_->move(width() - kSides.choose(look_.screen) - box_->width(), (height() - box_->height()) / 2);
    }
  }

  SelectionItem item_;
  // Null unless the row belongs to a multiple choice, which is how the other methods tell the two
  // kinds apart. Qt's parent ownership deletes it.
  RawCheckbox* box_;
  Look look_;
  bool chosen_ = false;
};

// The open list's rounded box; a tap on it beside the rows closes the list.
class ListBox : public QWidget {
public:
  explicit ListBox(QWidget* parent) : QWidget(parent) {}

  std::function<void()> tappedBeside;
  QColor fill;
  int radius = 24;
  // Must equal the top margin of the box's layout, or the rows and the painted background drift
  // apart; setLook sets both together.
  int gap = 24;

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    // The gap is part of the widget but stays unpainted, so it opens and closes with the list, and
    // a press in it closes the list as well.
    shape.addRoundedRect(QRectF(rect()).adjusted(0, gap, 0, 0), radius, radius);
    painter.fillPath(shape, fill);
  }

  void mousePressEvent(QMouseEvent*) override {
    if (tappedBeside) {
      tappedBeside();
    }
  }
};

void setTextColor(QLabel* label, const QColor& color) {
  QPalette colors = label->palette();
  colors.setColor(QPalette::WindowText, color);
  label->setPalette(colors);
}

} // namespace

// Members are initialised in the order the class declares them: listBox_ has to stay declared
// before scroll_, which takes it as its parent.
SelectionDropdownButton::SelectionDropdownButton(Mode mode, const Look& look, QWidget* parent)
    : QWidget(parent), mode_(mode), look_(look), header_(new Header(this)), listBox_(new ListBox(this)),
      scroll_(new QScrollArea(listBox_)), errorLine_(new QLabel(this)),
      opening_(new QVariantAnimation(this)) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(header_);
  column->addWidget(listBox_);
  column->addWidget(errorLine_);
  errorLine_->setContentsMargins(0, kErrorGap, 0, 0);
  // Shows the validator's message literally, even if it contains markup.
  errorLine_->setTextFormat(Qt::PlainText);
  errorLine_->setWordWrap(true);
  errorLine_->hide();

  auto* boxLayout = new QVBoxLayout(listBox_);
  boxLayout->setContentsMargins(0, 0, 0, 0);
  boxLayout->addWidget(scroll_);
  scroll_->setFrameShape(QFrame::NoFrame);
  // The rows are tapped, not tabbed to: traversal goes from the header to the next control.
  scroll_->setFocusPolicy(Qt::NoFocus);
  scroll_->setWidgetResizable(true);
  scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll_->viewport()->setAutoFillBackground(false);
  scroll_->setStyleSheet(QStringLiteral("background: transparent;"));
  auto* rows = new QWidget;
  rows->setAttribute(Qt::WA_TranslucentBackground);
  rowsLayout_ = new QVBoxLayout(rows);
  rowsLayout_->setContentsMargins(0, 0, 0, 0);
  rowsLayout_->setSpacing(0);
  // Stays the last item of the layout: rows are inserted before it by index, and rows() skips it
  // because it has no widget.
  rowsLayout_->addStretch(1);
  scroll_->setWidget(rows);
  // The closed state is a maximum height of 0, from which the first opening animation starts.
  listBox_->setMaximumHeight(0);
  listBox_->hide();
  static_cast<ListBox*>(listBox_)->tappedBeside = [this] { setOpen(false); };

  auto* header = static_cast<Header*>(header_);
  header->activated = [this] { onHeaderActivated(); };
  header->focusArrived = [this](Qt::FocusReason reason) { onFocusArrived(reason); };
  opening_->setDuration(kOpenMs);
  opening_->setEasingCurve(QEasingCurve::InOutQuad);
  // Animating the maximum height lets the column layout move the error line along with the list.
  QObject::connect(opening_, &QVariantAnimation::valueChanged, this,
                   [this](const QVariant& height) { listBox_->setMaximumHeight(height.toInt()); });
  QObject::connect(opening_, &QVariantAnimation::finished, this, [this] {
    // The signal also arrives at the end of opening, so the box is hidden only if the last request
    // was to close.
    if (!open_) {
      listBox_->hide();
    }
  });
  // Comes last because it reaches into the header, the box's layout and rowsLayout_, which must
  // all exist by now.
  setLook(look);
}

void SelectionDropdownButton::setLook(const Look& look) {
  look_ = look;
  const AppTextTheme text;
  auto* header = static_cast<Header*>(header_);
  header->look = look;
  header->setFixedHeight(kHeight.choose(look.screen));
  auto* box = static_cast<ListBox*>(listBox_);
  box->fill = colorsOf(look).fill;
  box->radius = kRadius.choose(look.screen);
  box->gap = kListGap.choose(look.screen);
  listBox_->layout()->setContentsMargins(0, box->gap, 0, 0);
  errorLine_->setFont(forScreen(text.regular17, text.regular17, look.screen).font());
  setTextColor(errorLine_, AppColorTheme().error);
  restyleRows();
  header_->update();
}

void SelectionDropdownButton::setLabel(const QString& label) {
  static_cast<Header*>(header_)->label = label;
  header_->update();
}

// An equal list keeps its rows. chosen_ is left as it is, so its indexes then mean places in the
// new list.
void SelectionDropdownButton::setItems(const QList<SelectionItem>& items) {
  if (items == items_) {
    return;
  }
  items_ = items;
  rebuildRows();
  showChoice();
}

// Emits no signal, so an owner can call it from its handler without a loop. After a tap the same
// list is already stored, and the owner's call returns at once.
void SelectionDropdownButton::setChosen(const QList<int>& chosen) {
  if (chosen == chosen_) {
    return;
  }
  chosen_ = chosen;
  showChoice();
  restyleRows();
}

void SelectionDropdownButton::showChoice() {
  // A single choice shows its row's symbol too; a multiple one joins the texts.
  auto& choice = static_cast<Header*>(header_)->choice;
  if (mode_ == Mode::picker) {
    choice = picked_;
  } else if (chosen_.isEmpty()) {
    choice.reset();
  } else if (mode_ == Mode::single) {
    // value() gives an empty item for an index outside the list, as when the choice is set before
    // the items; setItems then calls this method again and fills it in.
    choice = items_.value(chosen_.first());
  } else {
    choice = SelectionItem{choiceText(), QString()};
  }
  header_->update();
}

void SelectionDropdownButton::setPicked(const std::optional<SelectionItem>& picked) {
  picked_ = picked;
  showChoice();
}

// Follows the order of chosen_, not of the list: with items A, B, C and a choice of {2, 0} the
// text is "C, A".
QString SelectionDropdownButton::choiceText() const {
  QStringList texts;
  for (int index : chosen_) {
    texts.append(items_.value(index).label);
  }
  return texts.join(QStringLiteral(", "));
}

QString SelectionDropdownButton::headerText() const {
  const auto& choice = static_cast<Header*>(header_)->choice;
  const QString& label = static_cast<Header*>(header_)->label;
  return choice ? label + QStringLiteral(": ") + choice->label : label;
}

// The layout is the only record of the rows, and a row's place in the result is its item's index.
// The stretch has a null widget, for which the cast gives null.
QList<QAbstractButton*> SelectionDropdownButton::rows() const {
  QList<QAbstractButton*> found;
  for (int i = 0; i < rowsLayout_->count(); ++i) {
    if (auto* row = qobject_cast<QAbstractButton*>(rowsLayout_->itemAt(i)->widget())) {
      found.append(row);
    }
  }
  return found;
}

void SelectionDropdownButton::rebuildRows() {
  // rows() returns a separate list, so deleting a row, which also takes it out of the layout, does
  // not disturb the loop.
  for (QAbstractButton* row : rows()) {
    delete row;
  }
  for (int index = 0; index < items_.size(); ++index) {
    auto* row = new ChoiceRow(items_[index], mode_ == Mode::multiple, scroll_->widget());
    rowsLayout_->insertWidget(index, row);
    // The captured index stays right because a changed item list rebuilds all rows.
    QObject::connect(row, &QAbstractButton::clicked, this, [this, index] { onRowTapped(index); });
  }
  restyleRows();
}

void SelectionDropdownButton::restyleRows() {
  const QList<QAbstractButton*> shown = rows();
  for (int index = 0; index < shown.size(); ++index) {
    static_cast<ChoiceRow*>(shown[index])->restyle(look_, chosen_.contains(index));
  }
  const int rowHeight = kHeight.choose(look_.screen);
  // Three rows of 76 give 228, while two hundred stop at six rows, 456, and scroll. An empty list
  // gives 0.
  scroll_->setFixedHeight(static_cast<int>(std::min<qsizetype>(items_.size(), kMostRowsShown)) * rowHeight);
  // A running animation sets the maximum height itself at each step; an open list at rest has to
  // be adjusted here when its rows or look change.
  if (open_ && opening_->state() != QAbstractAnimation::Running) {
    listBox_->setMaximumHeight(openHeight());
  }
}

// The gap above the box plus the visible rows: 24 and three rows of 76 make 252.
int SelectionDropdownButton::openHeight() const {
  return kListGap.choose(look_.screen) + scroll_->height();
}

void SelectionDropdownButton::setOpen(bool open) {
  if (mode_ == Mode::picker || open == open_) {
    return;
  }
  open_ = open;
  const int full = openHeight();
  // Needed before opening, as a closed box is hidden. Its maximum height is still 0 then, so
  // nothing flashes up.
  listBox_->show();
  opening_->stop();
  // Starts from the height reached so far: closing a list that has opened to 120 of 252 runs from
  // 120 to 0 instead of jumping to the full height first.
  opening_->setStartValue(listBox_->maximumHeight());
  opening_->setEndValue(open ? full : 0);
  opening_->start();
}

void SelectionDropdownButton::onHeaderActivated() {
  if (mode_ == Mode::picker) {
    spawn(whileAlive(this, runPicker()));
    return;
  }
  setOpen(!open_);
}

// A click on the header brings the focus too, but with another reason. Opening the list for it
// would be undone by the toggle when the button is released.
void SelectionDropdownButton::onFocusArrived(Qt::FocusReason reason) {
  if (reason != Qt::TabFocusReason && reason != Qt::BacktabFocusReason) {
    return;
  }
  if (mode_ == Mode::picker) {
    spawn(whileAlive(this, runPicker()));
  } else {
    setOpen(true);
  }
}

void SelectionDropdownButton::onRowTapped(int index) {
  if (mode_ == Mode::single) {
    // Stored before the signal and the validation, so that handlers reading chosen() and the
    // validator both see the new choice.
    setChosen({index});
    Q_EMIT chosenItem(index);
    validate();
    setOpen(false);
    // Happens whatever validate() returned, so a rejected choice also hands the focus on.
    moveFocusOn(header_);
    return;
  }
  QList<int> next = chosen_;
  if (next.contains(index)) {
    next.removeAll(index);
  } else {
    // A new tick goes to the end: ticking 1 in {0, 3} gives {0, 3, 1}, and unticking 0 then gives
    // {3, 1}.
    next.append(index);
  }
  setChosen(next);
  // Passes the local list, so an owner calling setChosen in its handler does not change it for the
  // handlers that follow.
  Q_EMIT chosenItemsChanged(next);
  validate();
}

QCoro::Task<> SelectionDropdownButton::runPicker() {
  // Keeps a second picker from starting while one is awaited, for example when a click follows a
  // focus arrival by Tab.
  if (picking_ || !picker_) {
    co_return;
  }
  picking_ = true;
  const bool picked = co_await whileAlive(this, picker_());
  // Cleared before the result is looked at, so a dismissed picker can be opened again. Dismissal
  // neither validates nor moves the focus.
  picking_ = false;
  if (!picked) {
    co_return;
  }
  // Checks picked_, which the owner must have set before its picker resolves to true.
  validate();
  moveFocusOn(header_);
}

bool SelectionDropdownButton::hasValue() const {
  return mode_ == Mode::picker ? picked_.has_value() : !chosen_.isEmpty();
}

// Without a validator the field counts as valid. An empty message is still an error, because the
// presence of a value decides and not its text. Returns true when there is no error.
bool SelectionDropdownButton::validate() {
  error_ = validator_ ? validator_(hasValue()) : std::nullopt;
  errorLine_->setText(error_.value_or(QString()));
  errorLine_->setVisible(error_.has_value());
  if (error_) {
    scrollIntoView(this);
  }
  return !error_;
}

// Does not ask the validator, so the next validate() can bring the message back.
void SelectionDropdownButton::clearError() {
  error_.reset();
  errorLine_->hide();
}
