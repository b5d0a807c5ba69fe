/*
 * Puts one page of the checkout form into a real app window and makes the components to fill it.
 * build() writes the answers into the flow, takes the last page off the navigator and pushes a new
 * scroll area with a fresh renderer. The free functions at the end make components that can be
 * passed through one another to add options and rules.
 */
#include "support/checkout_form_fixture.h"

#include "state/session/session_controller.h"
#include "ui/app/navigator.h"
#include "ui/pages/checkout/forms_page.h"

#include "support/json_fixture.h"

#include <QJsonValue>

// The app is declared before the flow, so its context exists when the flow is made and is
// destroyed after it.
CheckoutFormFixture::CheckoutFormFixture()
    : app({}), flow(std::make_shared<CheckInController>(Resource{}, app.context().session(),
                                                        app.context().services(), HttpClientSettings{})) {
  app.window().resize(800, 1200);
  app.window().show();
}

CheckoutFormFixture::~CheckoutFormFixture() {
  // Runs while the app's session and services are still there.
  flow->close();
}

CheckoutComponentRenderer* CheckoutFormFixture::build(const QList<CheckoutComponent>& components,
                                                      const QJsonObject& answers, const CheckoutForm& form,
                                                      bool personalization) {
  // The answers go in before the renderer is made, so it starts from them. Nothing here clears the
  // answers of an earlier build().
  for (auto answer = answers.begin(); answer != answers.end(); ++answer) {
    flow->setValue(answer.key(), answer.value(), CheckInController::Publishing::quiet);
  }
  // The first call has no page to take away.
  if (page) {
    app.navigator().pop();
  }
  page = new QScrollArea;
  page->setWidgetResizable(true);
  // As the forms page has it: a tap beside the fields leaves the focus where it is.
  page->setFocusPolicy(Qt::NoFocus);
  Look look;
  look.screen = ScreenClass::tablet;
  look.icons = app.context().icons();
  renderer = new CheckoutComponentRenderer(
      app.context(), flow, form, components,
      {.padding = {24, 12, 24, 12}, .showPersonalizationGroups = personalization}, look);
  // The scroll area takes ownership of the renderer.
  page->setWidget(renderer);
  app.navigator().push(page, FormsPage::routeName());
  return renderer;
}

void CheckoutFormFixture::showPanelInZone(const QString& zone) {
  QJsonObject panel = loadJsonFixture(QStringLiteral("core/domain/display_panel/fixtures/panel.json"));
  panel.insert(QStringLiteral("timezone"), zone);
  app.context().session()->updateDisplay(DisplayPanel::fromJson(panel));
}

CheckoutComponent formComponent(CheckoutComponentType type, const QString& key,
                                QList<CheckoutComponent> children) {
  CheckoutComponent component;
  component.type = type;
  component.key = key;
  // The key doubles as the label, so a test can use one word for both.
  component.label = key;
  if (!children.isEmpty()) {
    component.components = std::move(children);
  }
  return component;
}

CheckoutComponent withOptions(CheckoutComponent component, const QStringList& labels) {
  QList<CheckoutComponentOption> options;
  for (const QString& label :
       labels.isEmpty() ? QStringList{QStringLiteral("A"), QStringLiteral("B")} : labels) {
    // The label "Yes" gets the value "yes"; labels that differ only in case would share a value.
    options.append({label, QJsonValue(label.toLower()), std::nullopt});
  }
  component.options = options;
  return component;
}

CheckoutComponent withRules(CheckoutComponent component, const QStringList& rules) {
  component.validation = rules;
  return component;
}
