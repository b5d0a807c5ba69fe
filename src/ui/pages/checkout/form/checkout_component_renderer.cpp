/*
 * Builds a column of form controls and ties them to the flow's holder in both directions. The
 * constructor sends each component through add, which opens containers recursively and has the
 * other components made by makeControl and wired by addControl. Answers travel from a control into
 * the holder, and a published change of the result travels back through applyAnswers. controls_
 * and keys_ grow together, so one index means the same question in both.
 */
#include "ui/pages/checkout/form/checkout_component_renderer.h"

#include "state/check_in/check_in_controller.h"
#include "state/session/session_controller.h"
#include "ui/app/app_context.h"
#include "ui/app/navigator.h"
#include "ui/pages/checkout/form/checkout_checkbox.h"
#include "ui/pages/checkout/form/checkout_choice_field.h"
#include "ui/pages/checkout/form/checkout_date_field.h"
#include "ui/pages/checkout/form/checkout_field.h"
#include "ui/pages/checkout/form/checkout_phone_number_input.h"
#include "ui/pages/checkout/form/checkout_radio_select.h"
#include "ui/pages/checkout/form/checkout_text_field.h"
#include "ui/pages/web/web_view_route.h"
#include "ui/theming/app_color_theme.h"
#include "ui/theming/app_text_theme.h"

#include <QJsonArray>
#include <QLabel>
#include <QVBoxLayout>

namespace {

constexpr int kDividerThickness = 6;
const QString kRememberCustomer = QStringLiteral("meta.remember_customer");

// Decides how addControl stores the answers of a type; the listed ones are typed in, and
// publishing each keystroke would send the answers back through every control.
bool isQuiet(CheckoutComponentType type) {
  return type == CheckoutComponentType::text || type == CheckoutComponentType::textarea ||
         type == CheckoutComponentType::number || type == CheckoutComponentType::mobile;
}

QWidget* divider(QWidget* parent) {
  auto* line = new QWidget(parent);
  line->setFixedHeight(kDividerThickness);
  // Without this a plain child widget does not paint its own Window colour, and the line would not
  // show.
  line->setAutoFillBackground(true);
  QPalette colors = line->palette();
  colors.setColor(QPalette::Window, AppColorTheme().surface);
  line->setPalette(colors);
  return line;
}

} // namespace

// The flow parameter is moved into flow_, so the body has to use the member.
CheckoutComponentRenderer::CheckoutComponentRenderer(AppContext& app, std::shared_ptr<CheckInController> flow,
                                                     const CheckoutForm& form,
                                                     const QList<CheckoutComponent>& components,
                                                     Options options, const Look& look, QWidget* parent)
    : QWidget(parent), app_(app), flow_(std::move(flow)), form_(form), options_(options), look_(look) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  for (const CheckoutComponent& component : components) {
    add(component, column, options_.showPersonalizationGroups);
  }
  // A form shorter than its page stays at the top, each control at its own height.
  column->addStretch(1);
  // Connected only after the controls are made: a multi-select may store its first [] during the
  // loop above, and that must not refresh a half-built column. Changes of the state that leave the
  // result alone are passed over.
  QObject::connect(flow_.get(), &CheckInController::stateChanged, this,
                   [this](const CheckInState& previous, const CheckInState& current) {
                     if (previous.result != current.result) {
                       applyAnswers();
                     }
                   });
  setLook(look);
}

// Hidden components are dropped before the type is looked at, so a hidden container takes its
// children with it.
void CheckoutComponentRenderer::add(const CheckoutComponent& component, QVBoxLayout* column,
                                    bool showPersonalizationGroups) {
  if (component.hidden || component.key == kRememberCustomer) {
    return;
  }
  switch (component.type) {
  case CheckoutComponentType::row:
  case CheckoutComponentType::group:
    addContainer(component, column);
    return;
  case CheckoutComponentType::personalizationGroup:
    if (showPersonalizationGroups) {
      addContainer(component, column);
    }
    return;
  case CheckoutComponentType::divider:
    column->addWidget(divider(this));
    // A divider sets off what follows: twice the spacing a question has below it.
    column->addSpacing(2 * options_.padding.bottom());
    return;
  default:
    break;
  }
  // A type without a control yields null here and leaves no gap in the column.
  if (CheckoutFieldControl* control = makeControl(component)) {
    addControl(control, component, column);
  }
}

void CheckoutComponentRenderer::addContainer(const CheckoutComponent& component, QVBoxLayout* column) {
  if (component.description) {
    auto* description = new QLabel(*component.description, this);
    description->setTextFormat(Qt::PlainText);
    description->setWordWrap(true);
    description->setContentsMargins(options_.padding);
    column->addWidget(description);
    // Kept so that setLook can restyle it; the constructor calls setLook after the whole column is
    // built.
    descriptions_.append(description);
  }
  // A missing list counts as an empty one, so a container may have either kind of children, both
  // or none.
  const auto children = [](const std::optional<QList<CheckoutComponent>>& list) {
    return list.value_or(QList<CheckoutComponent>{});
  };
  // A row stands its children one below the other, like a group; all collapsable ones follow.
  for (const CheckoutComponent& child :
       children(component.components) + children(component.collapsableComponents)) {
    // Passing false keeps a personalization group inside another container out of the form even
    // when the option is on; only groups at the top of the component list can show.
    add(child, column, false);
  }
}

CheckoutFieldControl* CheckoutComponentRenderer::makeControl(const CheckoutComponent& component) {
  const CheckoutForm& form = form_;
  const QJsonObject& values = flow_->state().result;
  // Handed to the radio, checkbox and mobile controls only; the others get no such flag and have
  // just the component to go by.
  const bool ruleRequired = CheckoutField::hasRule(component, QStringLiteral("required"));
  switch (component.type) {
  case CheckoutComponentType::text:
  case CheckoutComponentType::textarea:
  case CheckoutComponentType::number:
    return new CheckoutTextField(component, form, values, look_, this);
  case CheckoutComponentType::select:
  case CheckoutComponentType::country:
    return new CheckoutChoiceField(component, values, look_, this);
  case CheckoutComponentType::multiSelect:
    // Gives an untouched question the same stored form as one whose last row was unpicked.
    if (!CheckoutField::selectedValue(component, values)) {
      flow_->setValue(component.key, QJsonArray());
    }
    return new CheckoutChoiceField(component, values, look_, this);
  case CheckoutComponentType::date:
  case CheckoutComponentType::datetime: {
    const std::optional<DisplayPanel>& panel = app_.session()->state().displayPanel;
    // The navigator is dereferenced here, so it must exist before a form with a date question is
    // built. The checkbox link below looks for it only at the tap.
    return new CheckoutDateField(component, values, look_, *app_.navigator(), app_.clock(),
                                 panel ? panel->timezone : QString(), this);
  }
  case CheckoutComponentType::radio:
    return new CheckoutRadioSelect(component, values, ruleRequired, look_, this);
  case CheckoutComponentType::checkbox: {
    auto* checkbox = new CheckoutCheckbox(component, values, ruleRequired, look_, this);
    // A link with another scheme, such as http or mailto, or with none at all is dropped without a
    // message.
    QObject::connect(checkbox, &CheckoutCheckbox::linkActivated, this,
                     [this](const QString& title, const QUrl& url) {
                       // Server HTML may link anywhere; the kiosk opens web pages over https only.
                       if (url.scheme() == QStringLiteral("https") && url.isValid() && app_.navigator()) {
                         app_.navigator()->push(webViewRoute(app_, title, url));
                       }
                     });
    return checkbox;
  }
  case CheckoutComponentType::mobile:
    return new CheckoutPhoneNumberInput(component, form, values, ruleRequired, look_, app_.navigator(), this);
  default:
    return nullptr;
  }
}

// Both lists are appended to here and nowhere else, which keeps their indexes matched for
// control().
void CheckoutComponentRenderer::addControl(CheckoutFieldControl* control, const CheckoutComponent& component,
                                           QVBoxLayout* column) {
  control->setContentsMargins(options_.padding);
  column->addWidget(control);
  controls_.append(control);
  keys_.append(component.key);
  // Copied for the lambdas, which outlive the caller's component reference.
  const QString key = component.key;
  const CheckInController::Publishing publishing =
      isQuiet(component.type) ? CheckInController::Publishing::quiet : CheckInController::Publishing::publish;
  QObject::connect(
      control, &CheckoutFieldControl::answered, this,
      [this, key, publishing](const QJsonValue& value) { flow_->setValue(key, value, publishing); });
  // A removal uses the same publishing mode as an answer, so clearing a typed text is as quiet as
  // typing it.
  QObject::connect(control, &CheckoutFieldControl::answerRemoved, this,
                   [this, key, publishing] { flow_->removeValue(key, publishing); });
}

// Restyles only the texts the renderer draws itself, the container descriptions. The panel's
// secondary text colour wins, and the theme's is used when the panel sets none.
void CheckoutComponentRenderer::setLook(const Look& look) {
  look_ = look;
  const QColor description = look.panel.secondaryText.value_or(AppColorTheme().textSecondary);
  const QFont font = forScreen(AppTextTheme().regular17, AppTextTheme().regular17, look.screen).font();
  for (const QPointer<QLabel>& label : descriptions_) {
    if (label) {
      label->setFont(font);
      QPalette colors = label->palette();
      colors.setColor(QPalette::WindowText, description);
      label->setPalette(colors);
    }
  }
}

void CheckoutComponentRenderer::applyAnswers() {
  // A copy, so that all controls are given the same answers even if the holder changes during the
  // loop.
  const QJsonObject values = flow_->state().result;
  for (const QPointer<CheckoutFieldControl>& control : controls_) {
    if (control) {
      control->applyAnswers(values);
    }
  }
}

// Does not stop at the first failure, because each failing control has to show its own message. If
// the first and third of three controls fail, the third is checked before the first, and the first
// is the one left in view. A form without controls passes.
bool CheckoutComponentRenderer::validateAll() {
  const QJsonObject values = flow_->state().result;
  bool valid = true;
  // Bottom to top, so that the topmost failing control is the last to scroll into view.
  for (auto control = controls_.rbegin(); control != controls_.rend(); ++control) {
    if (*control && !(*control)->validate(values)) {
      valid = false;
    }
  }
  return valid;
}

// Gives null for an unknown key and for a control already destroyed; if two components share a
// key, the upper one is returned.
CheckoutFieldControl* CheckoutComponentRenderer::control(const QString& key) const {
  const qsizetype index = keys_.indexOf(key);
  return index < 0 ? nullptr : controls_.value(index).data();
}
