#pragma once

#include "state/check_in/check_in_controller.h"
#include "ui/pages/checkout/form/checkout_component_renderer.h"

#include "support/test_app.h"

#include <QJsonObject>
#include <QList>
#include <QScrollArea>
#include <QStringList>

#include <memory>

// A page of the checkout form as the forms page holds it: a scroll area on the navigator with one
// renderer in it, on a real flow holder of its own (no server is asked).
struct CheckoutFormFixture {
  CheckoutFormFixture();
  ~CheckoutFormFixture();

  // A new renderer in place of the last one, over the answers given (written quietly first).
  CheckoutComponentRenderer* build(const QList<CheckoutComponent>& components,
                                   const QJsonObject& answers = {}, const CheckoutForm& form = {},
                                   bool personalization = false);
  CheckoutFieldControl* control(const QString& key) const { return renderer->control(key); }
  // The session shows a panel of the fixture with this zone.
  void showPanelInZone(const QString& zone);

  TestApp app;
  std::shared_ptr<CheckInController> flow;
  QScrollArea* page = nullptr;
  CheckoutComponentRenderer* renderer = nullptr;
};

CheckoutComponent formComponent(CheckoutComponentType type, const QString& key,
                                QList<CheckoutComponent> children = {});
// Options valued by their labels in lower case: A ("a") and B ("b") unless others are given.
CheckoutComponent withOptions(CheckoutComponent component, const QStringList& labels = {});
CheckoutComponent withRules(CheckoutComponent component, const QStringList& rules);
