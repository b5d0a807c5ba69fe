/*
 * Draws a numbered step and builds the three that explain pairing. A step stores its text as
 * spans: setSpans turns them into markup for the label, and text() joins them into plain words.
 * The first step has two sources, the session's region and the language, and both end in one
 * closure that reads the address from a shared string. The other two steps depend on the language
 * alone.
 */
#include "ui/pages/pairing/pairing_step_number.h"

#include "state/session/session_controller.h"
#include "ui/app/app_context.h"
#include "ui/app/state_binding.h"
#include "ui/kit/localization/localization_scope.h"
#include "ui/kit/localization/retranslation.h"
#include "ui/kit/text/label_style.h"
#include "ui/theming/app_color_theme.h"
#include "ui/theming/app_text_theme.h"

#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include <memory>

namespace {

constexpr ScreenClassChoice<int> kDiameter{32, {}, {}, {}, 64};
constexpr int kGap = 12;

TextStyle stepStyle(const Look& look) {
  const AppTextTheme text;
  return ScreenClassChoice<TextStyle>{text.semibold17, text.semibold14, {}, {}, text.semibold34}.choose(
      look.screen);
}

// The admin page of the region, "" when the installation names no authority for it.
QString adminAddress(const EnvironmentUtils& environment, const DataHostRegionWrapper& region) {
  // The exception ends here, so a region without an address still gets its step, with the words
  // alone.
  try {
    return environment.displayUrlForRegion(region);
  } catch (const EnvironmentError&) {
    return {};
  }
}

} // namespace

PairingStepNumber::PairingStepNumber(int number, bool centred, const Look& look, QWidget* parent)
    : QWidget(parent), number_(new QLabel(QString::number(number), this)), text_(new QLabel(this)) {
  const Qt::Alignment alignment = centred ? Qt::AlignHCenter : Qt::AlignLeft;
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(kGap);
  number_->setAlignment(Qt::AlignCenter);
  column->addWidget(number_, 0, alignment);
  // Markup only of our own making: every text in it is escaped.
  text_->setTextFormat(Qt::RichText);
  text_->setWordWrap(true);
  text_->setAlignment(alignment | Qt::AlignTop);
  column->addWidget(text_);
  column->addStretch(1);
  setLook(look);
}

void PairingStepNumber::setSpans(const QList<StepSpan>& spans) {
  // Equal spans leave the label untouched, so callers may set them again without a new layout.
  if (spans == spans_) {
    return;
  }
  spans_ = spans;
  QString html;
  // Escaping comes before the break is inserted. The other way round, the ampersand of the
  // inserted entity would be escaped too and the reader would see its code. So "a/b" becomes
  // "a/&#8203;b", where the entity is a space of no width.
  for (const StepSpan& span : spans_) {
    // An address may break after each "/" when its column is narrow.
    const QString escaped = span.text.toHtmlEscaped().replace(QLatin1Char('/'), QStringLiteral("/&#8203;"));
    // Both values go into one arg call, so a "%1" or "%2" inside the text is not taken for a
    // placeholder.
    html += span.color ? QStringLiteral("<span style=\"color:%1\">%2</span>").arg(span.color->name(), escaped)
                       : escaped;
  }
  text_->setText(html);
}

// Reads the spans rather than the label, whose text holds markup and invisible break points.
QString PairingStepNumber::text() const {
  QString plain;
  for (const StepSpan& span : spans_) {
    plain += span.text;
  }
  return plain;
}

void PairingStepNumber::setLook(const Look& look) {
  const AppColorTheme colors;
  const TextStyle style = stepStyle(look);
  styleLabel(number_, style, colors.textPrimary);
  styleLabel(text_, style, colors.textPrimary);
  const int diameter = kDiameter.choose(look.screen);
  // Equal sides keep the ellipse drawn around this label a circle.
  number_->setFixedSize(diameter, diameter);
  circle_ = colors.surface;
  update();
}

void PairingStepNumber::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(circle_);
  // The circle belongs to this widget, not to the label. A child paints after its parent, so the
  // number lands on top of it.
  painter.drawEllipse(QRectF(number_->geometry()));
}

QList<PairingStepNumber*> makePairingSteps(AppContext& app, bool centred, const Look& look, QWidget* parent) {
  auto* open = new PairingStepNumber(1, centred, look, parent);
  auto* select = new PairingStepNumber(2, centred, look, parent);
  auto* enter = new PairingStepNumber(3, centred, look, parent);
  // The address as the region gives it, the words as the scope does.
  auto address = std::make_shared<QString>();
  // Both closures below hold the address through a shared pointer, because they run after this
  // function has returned. A new language therefore reuses the last address, and a new region
  // finds the current words.
  auto showOpen = [open, address] {
    open->setSpans(
        {{l10nOf(open).open() + QLatin1Char(' ')}, {*address + QLatin1Char(' '), AppColorTheme().accent}});
  };
  const EnvironmentUtils& environment = app.environment();
  bindState(
      open, *app.session(), [](const SessionState& state) { return state.dataHostRegion; },
      [address, showOpen, &environment](const DataHostRegionWrapper& region) {
        *address = adminAddress(environment, region);
        showOpen();
      });
  retranslateWith(open, [showOpen](const L10n&) { showOpen(); });
  retranslateWith(select, [select](const L10n& l10n) { select->setSpans({{l10n.selectDisplayOrCreate()}}); });
  retranslateWith(enter, [enter](const L10n& l10n) { enter->setSpans({{l10n.enterOrScanCode()}}); });
  return {open, select, enter};
}
