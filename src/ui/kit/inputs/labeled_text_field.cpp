/*
 * Builds a text input from a painted box, one editor, a floating label and an error line. The
 * constructor sets exactly one of line_ and multi_, and the other methods branch on which it is.
 * Edits from either editor arrive in onEdited, which refreshes the label and emits textChanged.
 * Changes of look, label, prefix or next action go through restyle, which recomputes insets, fonts
 * and colours and ends in updateLabel. Editing does not touch the error line: a message stays
 * until validate or clearError runs.
 */
#include "ui/kit/inputs/labeled_text_field.h"

#include "ui/kit/inputs/text_input_next_action.h"
#include "ui/kit/layout/scroll_into_view.h"
#include "ui/theming/app_color_theme.h"
#include "ui/theming/app_text_theme.h"
#include "ui/theming/color_from_string.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace {

constexpr ScreenClassChoice<int> kHeightWithoutLabel{.fallback = 92, .mobile = 64, .terminal = 184};
constexpr ScreenClassChoice<int> kHeightWithLabel{.fallback = 76, .mobile = 52, .terminal = 152};
constexpr ScreenClassChoice<int> kHeightMultiline{.fallback = 188, .mobile = 164, .terminal = 396};
constexpr ScreenClassChoice<int> kInsetSides{.fallback = 16, .mobile = 10, .terminal = 32};
constexpr ScreenClassChoice<int> kInsetWithoutLabel{.fallback = 32, .mobile = 12, .terminal = 64};
constexpr ScreenClassChoice<int> kInsetTopWithLabel{.fallback = 16, .mobile = 9, .terminal = 32};
constexpr ScreenClassChoice<int> kInsetBottomWithLabel{.fallback = 20, .mobile = 9, .terminal = 40};
constexpr ScreenClassChoice<int> kSideBox{.fallback = 46, .mobile = 22, .terminal = 92};
constexpr ScreenClassChoice<int> kNextActionMargin{.fallback = 16, .mobile = 10, .terminal = 32};
constexpr ScreenClassChoice<int> kRadius{.fallback = 24, .mobile = 12};
constexpr int kFocusSide = 3;
constexpr int kErrorGap = 6;

// Changes one role on a copy of the palette and sets it back, so the widget's other colours are
// kept.
void setColor(QWidget* widget, QPalette::ColorRole role, const QColor& color) {
  QPalette colors = widget->palette();
  colors.setColor(role, color);
  widget->setPalette(colors);
}

// The filled, rounded box; its outline is the accent side while the editor has focus.
class FieldBox : public QWidget {
public:
  explicit FieldBox(QWidget* parent) : QWidget(parent) {}

  QColor fill;
  QColor focusSide;
  int radius = 24;
  // Read at paint time for its focus, so whoever sets it must also repaint the box when that focus
  // changes; the field's event filter does so.
  QWidget* editor = nullptr;

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), radius, radius);
    painter.fillPath(shape, fill);
    if (editor && editor->hasFocus()) {
      // A pen straddles its path: the outline, 3 wide, runs 1.5 inside the edge, otherwise its
      // outer half would be clipped by the widget.
      const double half = kFocusSide / 2.0;
      painter.setPen(QPen(focusSide, kFocusSide));
      painter.drawRoundedRect(QRectF(rect()).adjusted(half, half, -half, -half), radius, radius);
    }
  }
};

} // namespace

LabeledTextField::LabeledTextField(const Look& look, bool multiline, QWidget* parent)
    : QWidget(parent), look_(look), multiline_(multiline), box_(new FieldBox(this)),
      floating_(new QLabel(box_)), errorLine_(new QLabel(this)) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(kErrorGap);
  column->addWidget(box_);
  column->addWidget(errorLine_);
  errorLine_->setTextFormat(Qt::PlainText);
  errorLine_->setWordWrap(true);
  errorLine_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  errorLine_->hide();
  floating_->setTextFormat(Qt::PlainText);
  // The label lies inside the box and must not take clicks itself.
  floating_->setAttribute(Qt::WA_TransparentForMouseEvents);

  auto* row = new QHBoxLayout(box_);
  row->setSpacing(0);
  auto* stack = new QVBoxLayout;
  stack->setContentsMargins(0, 0, 0, 0);
  stack->setSpacing(0);
  stack->addWidget(floating_);
  QWidget* editor = nullptr;
  if (multiline) {
    multi_ = new QPlainTextEdit(box_);
    multi_->setFrameShape(QFrame::NoFrame);
    // The viewport would otherwise paint its own background over the box's fill.
    multi_->viewport()->setAutoFillBackground(false);
    multi_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QObject::connect(multi_, &QPlainTextEdit::textChanged, this, &LabeledTextField::onEdited);
    editor = multi_;
  } else {
    line_ = new QLineEdit(box_);
    line_->setFrame(false);
    QObject::connect(line_, &QLineEdit::textChanged, this, &LabeledTextField::onEdited);
    // Only the single-line editor reports submission; in the multiline one Return starts a new
    // line.
    QObject::connect(line_, &QLineEdit::returnPressed, this, [this] { Q_EMIT submitted(text()); });
    editor = line_;
  }
  editor->setAttribute(Qt::WA_TranslucentBackground);
  editor->setAutoFillBackground(false);
  editor->setStyleSheet(QStringLiteral("background: transparent;"));
  // Feeds eventFilter, which keeps the label and the outline in step with the editor's focus.
  editor->installEventFilter(this);
  // The box's insets decide the room for the text, not the editor's own idea of its height.
  editor->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Ignored);
  // box_ is held as a plain QWidget because FieldBox is local to this file; the casts here and in
  // restyle rely on the constructor having made it a FieldBox.
  static_cast<FieldBox*>(box_)->editor = editor;
  stack->addWidget(editor, 1);
  row->addLayout(stack, 1);
  // Must come last: restyle uses the editor and the box's layout, so both have to exist.
  restyle();
}

QWidget* LabeledTextField::editor() const {
  return line_ ? static_cast<QWidget*>(line_) : multi_;
}

void LabeledTextField::setLook(const Look& look) {
  if (look == look_) {
    return;
  }
  look_ = look;
  restyle();
}

void LabeledTextField::setLabel(const QString& label) {
  label_ = label;
  floating_->setText(label);
  nameEditor();
  // Having a label or not changes the box's height and insets, so new text alone is not enough: on
  // the fallback sizes a single line goes from 92 to 76 high when it gets its first label.
  restyle();
}

void LabeledTextField::setHint(const QString& hint) {
  hint_ = hint;
  nameEditor();
  updateLabel();
}

void LabeledTextField::setFormatters(QList<InputFormatter> formatters) {
  formatters_ = std::move(formatters);
  if (line_) {
    // The line edit does not own its validator, so the validator is made its child. A multiline
    // field has none and applies formatters_ in onEdited instead.
    line_->setValidator(formatters_.isEmpty() ? nullptr : new FormatterValidator(formatters_, line_));
  }
}

void LabeledTextField::setReadOnly(bool readOnly) {
  if (line_) {
    line_->setReadOnly(readOnly);
  } else {
    multi_->setReadOnly(readOnly);
  }
}

void LabeledTextField::setPrefix(QWidget* prefix) {
  if (prefix_) {
    prefix_->deleteLater();
  }
  prefix_ = prefix;
  if (prefix) {
    // Index 0 puts the control ahead of the label and editor; inserting it also makes it a child
    // of the box.
    static_cast<QHBoxLayout*>(box_->layout())->insertWidget(0, prefix, 0, Qt::AlignCenter);
  }
  restyle();
}

void LabeledTextField::setNextAction(TextInputNextAction* action) {
  if (nextAction_) {
    nextAction_->deleteLater();
  }
  nextAction_ = action;
  if (action) {
    box_->layout()->addWidget(action);
    box_->layout()->setAlignment(action, Qt::AlignCenter);
  }
  // Besides the end margin, this hands the current look to the new button.
  restyle();
}

QString LabeledTextField::text() const {
  return line_ ? line_->text() : multi_->toPlainText();
}

void LabeledTextField::setText(const QString& text) {
  if (text == this->text()) {
    return;
  }
  if (line_) {
    line_->setText(text);
  } else {
    multi_->setPlainText(text);
  }
}

void LabeledTextField::onEdited() {
  if (multi_ && !formatters_.isEmpty()) {
    // A plain text edit has no validator: format in place and put the cursor back.
    const QString current = multi_->toPlainText();
    const QString kept = formatted(formatters_, current);
    if (kept != current) {
      QTextCursor cursor = multi_->textCursor();
      const int position = cursor.position();
      // Setting the text would emit the editor's textChanged and enter onEdited again. The blocker
      // ends with this block, so the field's own textChanged below still goes out, once for the
      // edit.
      const QSignalBlocker quiet(multi_);
      multi_->setPlainText(kept);
      // Replacing the whole text resets the cursor, so a fresh one is taken and moved. The
      // position is capped at the new length: 8 becomes 6 when formatting leaves 6 characters.
      cursor = multi_->textCursor();
      cursor.setPosition(std::min(position, static_cast<int>(kept.size())));
      multi_->setTextCursor(cursor);
    }
  }
  updateLabel();
  Q_EMIT textChanged(text());
}

bool LabeledTextField::validate() {
  // Without a validator the field is valid. What counts is whether a value came back, not its
  // content, so even an empty message makes the field invalid.
  error_ = validator_ ? validator_(text()) : std::nullopt;
  errorLine_->setText(error_.value_or(QString()));
  errorLine_->setVisible(error_.has_value());
  if (error_) {
    ::scrollIntoView(this);
  }
  return !error_;
}

void LabeledTextField::clearError() {
  error_.reset();
  errorLine_->clear();
  errorLine_->hide();
}

bool LabeledTextField::eventFilter(QObject* watched, QEvent* event) {
  // Qt switches the focus widget before it sends these events, so hasFocus already gives the new
  // state in updateLabel and in the repaint. The event is only observed and still reaches the
  // editor.
  if (watched == editor() && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
    updateLabel();
    box_->update();
  }
  return QWidget::eventFilter(watched, event);
}

void LabeledTextField::nameEditor() {
  // The label is drawn beside the editor, not by it; without one the hint says what goes in.
  editor()->setAccessibleName(label_.isEmpty() ? hint_ : label_);
}

void LabeledTextField::updateLabel() {
  // With the label "Name" and the hint "First and last", an empty field at rest hides the floating
  // label and shows "Name" as placeholder; on focus "Name" floats and the hint becomes the
  // placeholder. Text that is present keeps the label floating without focus.
  const bool floating = !label_.isEmpty() && (editor()->hasFocus() || !text().isEmpty());
  floating_->setVisible(floating);
  // At rest the label stands where the text will be; floating, the hint takes that place.
  const QString placeholder = label_.isEmpty() || floating ? hint_ : label_;
  if (line_) {
    line_->setPlaceholderText(placeholder);
  } else {
    multi_->setPlaceholderText(placeholder);
  }
}

void LabeledTextField::restyle() {
  const AppColorTheme theme;
  const AppTextTheme text;
  const std::optional<ScreenClass> screen = look_.screen;
  const bool labelled = !label_.isEmpty();
  auto* box = static_cast<FieldBox*>(box_);
  box->fill = applyOpacity(look_.panel.inputBackground.value_or(theme.surface), look_.panel.inputOpacity);
  box->focusSide = look_.panel.accent.value_or(theme.accent);
  box->radius = kRadius.choose(screen);
  // A multiline box has the same height with or without a label; only its insets differ.
  const int height = multiline_ ? kHeightMultiline.choose(screen)
                                : (labelled ? kHeightWithLabel : kHeightWithoutLabel).choose(screen);
  box_->setFixedHeight(height);
  const int sides = kInsetSides.choose(screen);
  // The floating label takes a line of its own inside the box, so the insets around a labelled
  // single line shrink to keep the text's descenders inside the fixed height.
  const bool squeezed = labelled && !multiline_;
  // On the fallback sizes a labelled single line gets 16 / 4 = 4 above and 20 / 2 = 10 below,
  // which leaves 62 of the 76 for label and text. The division is in integers: on mobile 9 / 4
  // gives 2 and 9 / 2 gives 4.
  const int top =
      labelled ? kInsetTopWithLabel.choose(screen) / (squeezed ? 4 : 1) : kInsetWithoutLabel.choose(screen);
  const int bottom = labelled ? kInsetBottomWithLabel.choose(screen) / (squeezed ? 2 : 1)
                              : kInsetWithoutLabel.choose(screen);
  box_->layout()->setContentsMargins(sides, top, nextAction_ ? kNextActionMargin.choose(screen) : sides,
                                     bottom);

  const QColor ink = look_.panel.secondaryText.value_or(theme.textPrimary);
  const QColor quiet = look_.panel.tertiaryText.value_or(theme.textSecondary);
  QWidget* input = editor();
  input->setFont(forScreen(text.regular24, text.regular17, screen).font());
  setColor(input, QPalette::Text, ink);
  setColor(input, QPalette::PlaceholderText, quiet);
  floating_->setFont(forScreen(text.regular15, text.regular15, screen).font());
  setColor(floating_, QPalette::WindowText, quiet);
  errorLine_->setFont(forScreen(text.regular17, text.regular17, screen).font());
  setColor(errorLine_, QPalette::WindowText, theme.error);
  const int side = kSideBox.choose(screen);
  // Both controls are held by QPointer, so one deleted elsewhere reads as null here and is
  // skipped.
  if (prefix_) {
    prefix_->setFixedSize(side, side);
  }
  if (nextAction_) {
    nextAction_->setLook(look_);
  }
  updateLabel();
  box_->update();
}
