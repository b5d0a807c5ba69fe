/*
 * Lays out a title, a subtitle and an e-mail field in a scrolling column and keeps them in step
 * with the panel, the language and the look. setPanel stores the panel, shows or hides the field
 * and has updateTexts choose the title; a language change runs updateTexts too, on the stored
 * panel. The next button and the field's own signal both end in submitted, after which the owner
 * calls validate and reads email. The class sends nothing itself.
 */
#include "ui/pages/check_in/check_in_entry.h"

#include "ui/kit/inputs/form.h"
#include "ui/kit/inputs/labeled_text_field.h"
#include "ui/kit/inputs/text_input_next_action.h"
#include "ui/kit/localization/localization_scope.h"
#include "ui/kit/localization/retranslation.h"
#include "ui/theming/app_color_theme.h"
#include "ui/theming/app_text_theme.h"
#include "ui/utilities/validators.h"

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {
constexpr ScreenClassChoice<int> kSidePadding{64, 16, {}, {}, 128};
// Room for the texts and the field alone: setLook adds the padding of both sides, so the first
// values allow a column of 720 + 2 * 64 = 848.
constexpr ScreenClassChoice<int> kColumnWidth{720, 560, {}, {}, 1440};
constexpr ScreenClassChoice<int> kSubtitleGap{16, 8, {}, {}, 32};
constexpr ScreenClassChoice<int> kFormGap{48, 24, {}, {}, 96};

void setTextColor(QLabel* label, const QColor& color) {
  QPalette colors = label->palette();
  colors.setColor(QPalette::WindowText, color);
  label->setPalette(colors);
}

QLabel* centredLabel(QWidget* parent) {
  auto* label = new QLabel(parent);
  label->setTextFormat(Qt::PlainText);
  label->setWordWrap(true);
  label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  return label;
}
} // namespace

// Members are initialised in the order of their declaration, so column_ must stay declared ahead
// of the labels, the gap and the field that take it as parent.
CheckInEntry::CheckInEntry(bool isCheckIn, const Look& look, QWidget* parent)
    : QScrollArea(parent), isCheckIn_(isCheckIn), look_(look), column_(new QWidget),
      title_(centredLabel(column_)), subtitle_(centredLabel(column_)), gap_(new QWidget(column_)),
      email_(new LabeledTextField(look, false, column_)), next_(new TextInputNextAction(look)),
      form_(new Form(this)) {
  setFrameShape(QFrame::NoFrame);
  setWidgetResizable(true);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  viewport()->setAutoFillBackground(false);
  column_->setAutoFillBackground(false);
  auto* layout = new QVBoxLayout(column_);
  layout->setSpacing(0);
  // This stretch and its twin below the field centre the block while there is height to spare; on
  // a short screen they shrink to nothing and the area scrolls.
  layout->addStretch(1);
  layout->addWidget(title_);
  layout->addWidget(subtitle_);
  layout->addWidget(gap_);
  layout->addWidget(email_);
  layout->addStretch(1);
  setWidget(column_);

  email_->setFormatters({lowerCaseFormatter});
  email_->setNextAction(next_);
  if (auto* line = qobject_cast<QLineEdit*>(email_->editor())) {
    line->setInputMethodHints(Qt::ImhEmailCharactersOnly | Qt::ImhNoAutoUppercase);
  }
  form_->add(email_);
  connect(next_, &TextInputNextAction::clicked, this, [this] {
    if (!next_->isLoading()) {
      Q_EMIT submitted();
    }
  });
  // Return is passed on even while the button shows progress; CheckInPage::startEmailCheckIn drops
  // it by its mode.
  connect(email_, &LabeledTextField::submitted, this, &CheckInEntry::submitted);
  connect(email_, &LabeledTextField::textChanged, this, [this](const QString& text) {
    // An emptied field is no mistake yet, so a message shown for the earlier text goes.
    if (text.isEmpty()) {
      form_->reset();
    }
    Q_EMIT emailEdited(text);
  });
  retranslateWith(this, [this](const L10n& l10n) {
    email_->setLabel(l10n.email());
    email_->setValidator(
        [message = l10n.incorrectEmail()](const QString& text) { return validateEmail(text, message); });
    updateTexts();
  });
  // Without a panel the gap and the field are hidden, so the form first appears when the owner
  // passes a panel that allows interaction.
  setPanel(std::nullopt);
  setLook(look);
}

void CheckInEntry::setPanel(const std::optional<DisplayPanel>& panel) {
  panel_ = panel;
  const bool typing = panel_ && panel_->allowInteraction;
  gap_->setVisible(typing);
  email_->setVisible(typing);
  updateTexts();
}

void CheckInEntry::updateTexts() {
  const L10n l10n = l10nOf(this);
  const bool interaction = panel_ && panel_->allowInteraction;
  // Check-out has one title whatever the panel says. For check-in, interaction is asked first, so
  // a panel that allows it and also displays bookings gets the plain check-in title.
  if (!isCheckIn_) {
    title_->setText(l10n.checkOutBookingTitle());
  } else if (interaction) {
    title_->setText(l10n.checkInTitle());
  } else if (panel_ && panel_->allowDisplayBooking()) {
    title_->setText(l10n.checkInRegistrationNoInteractionTitle());
  } else {
    title_->setText(l10n.checkInNoInteractionTitle());
  }
  subtitle_->setText(isCheckIn_ ? l10n.checkInSubtitle() : l10n.checkOutBookingSubtitle());
}

void CheckInEntry::setLook(const Look& look) {
  look_ = look;
  const AppTextTheme text;
  const TextStyle titleStyle = look.isPhone()      ? text.semibold24
                               : look.isTerminal() ? scale(text.semibold34)
                                                   : text.semibold34;
  const TextStyle subtitleStyle = look.isPhone()      ? text.regular17
                                  : look.isTerminal() ? scale(text.regular20)
                                                      : text.regular20;
  title_->setFont(titleStyle.font());
  subtitle_->setFont(subtitleStyle.font());
  const AppColorTheme colors;
  setTextColor(title_, look.panel.secondaryText.value_or(colors.textPrimary));
  setTextColor(subtitle_, look.panel.tertiaryText.value_or(colors.textSecondary));
  const int side = kSidePadding.choose(look.screen);
  column_->layout()->setContentsMargins(side, 0, side, 0);
  column_->setMaximumWidth(kColumnWidth.choose(look.screen) + 2 * side);
  column_->layout()->setAlignment(Qt::AlignHCenter);
  setAlignment(Qt::AlignHCenter);
  // The layout's spacing is 0, so the space between title and subtitle is the subtitle's own top
  // margin.
  subtitle_->setContentsMargins(0, kSubtitleGap.choose(look.screen), 0, 0);
  gap_->setFixedHeight(kFormGap.choose(look.screen));
}

void CheckInEntry::setBusy(bool busy) {
  next_->setLoading(busy);
}

QString CheckInEntry::email() const {
  return email_->text();
}

bool CheckInEntry::validate() {
  return form_->validate();
}

void CheckInEntry::resetForm() {
  if (QWidget* focused = email_->editor(); focused->hasFocus()) {
    focused->clearFocus();
  }
  form_->reset();
}

void CheckInEntry::clear() {
  email_->setText(QString());
  resetForm();
}
