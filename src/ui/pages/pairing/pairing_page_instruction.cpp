/*
 * Builds two forms of the same help, a button and a row of steps, and lets the look decide which
 * one is visible. Both are made in the constructor and kept, so a new look only flips their
 * visibility. fitWidth measures the form that the stored look calls for, so it has to run again
 * when a new look swaps the two.
 */
#include "ui/pages/pairing/pairing_page_instruction.h"

#include "core/async/spawn.h"
#include "ui/app/app_context.h"
#include "ui/kit/buttons/extended_button.h"
#include "ui/kit/localization/localization_scope.h"
#include "ui/kit/localization/retranslation.h"
#include "ui/pages/pairing/pairing_instruction_action_sheet.h"
#include "ui/pages/pairing/pairing_step_number.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include <algorithm>

namespace {
constexpr int kStepGap = 16;
} // namespace

PairingPageInstruction::PairingPageInstruction(AppContext& app, const Look& look, QWidget* parent)
    : QWidget(parent), button_(new ExtendedButton(ExtendedButtonType::secondary, look, this)),
      row_(new QWidget(this)), look_(look) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(button_);
  column->addWidget(row_);

  button_->setExpand(true);
  retranslateWith(button_, [this](const L10n& l10n) { button_->setLabel(l10n.viewInstructions()); });
  // look_ is read at the click, not at construction, so the sheet opens with the look of that
  // moment.
  QObject::connect(button_, &QAbstractButton::clicked, this, [this, &app] {
    spawn(PairingInstructionActionSheet::show(app, look_, LocalizationScope::nearest(this)));
  });

  auto* steps = new QHBoxLayout(row_);
  steps->setContentsMargins(0, 0, 0, 0);
  steps->setSpacing(kStepGap);
  steps_ = makePairingSteps(app, false, look, row_);
  for (PairingStepNumber* step : steps_) {
    // Three equal columns, however long each step's words.
    step->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    steps->addWidget(step, 1, Qt::AlignTop);
  }
  setLook(look);
}

void PairingPageInstruction::fitWidth(int width) {
  int height = button_->sizeHint().height();
  if (!look_.isPhone()) {
    // Three steps have two gaps of 16 between them: a width of 632 leaves 600, so each column gets
    // 200.
    const int column =
        (width - kStepGap * static_cast<int>(steps_.size() - 1)) / static_cast<int>(steps_.size());
    height = 0;
    for (PairingStepNumber* step : steps_) {
      // The tallest step sets the height of the row.
      height = std::max(height, step->heightForWidth(column));
    }
  }
  setFixedSize(width, height);
}

void PairingPageInstruction::setLook(const Look& look) {
  look_ = look;
  button_->setVisible(look.isPhone());
  row_->setVisible(!look.isPhone());
}
