#pragma once

#include "core/domain/checkout_form/checkout_component.h"
#include "core/foundation/clock.h"
#include "ui/pages/checkout/form/checkout_field_control.h"

#include <QCoro/QCoroTask>

#include <QDate>
#include <QPointer>
#include <QTimeZone>

class Navigator;
class SelectionDropdownButton;

// The date and datetime components: a drop-down without a list that opens a picker. A date is
// stored as "yyyy-MM-dd"; a date-time as ISO 8601 with the offset of the panel's zone (the device's
// when the panel names none), and it is shown and picked as that zone's wall clock.
class CheckoutDateField : public CheckoutFieldControl {
  Q_OBJECT
public:
  // panelZone: the panel's zone name, empty (or unknown to the zone database) for the device's.
  CheckoutDateField(const CheckoutComponent& component, const QJsonObject& values, const Look& look,
                    Navigator& navigator, const Clock& clock, const QString& panelZone,
                    QWidget* parent = nullptr);

  void setLook(const Look& look) override;
  void applyAnswers(const QJsonObject& values) override;
  bool validate(const QJsonObject& values) override;
  std::optional<QString> error() const override;

  SelectionDropdownButton* dropdown() const { return dropdown_; }
  // The last date the picker offers: the current day with the rule "before:today", else 2100-01-01.
  QDate lastDate() const;

protected:
  void changeEvent(QEvent* event) override;

private:
  bool withTime() const { return component_.type == CheckoutComponentType::datetime; }
  void show(const QJsonObject& values);
  QCoro::Task<bool> pick();
  void setPickedAnswer(const QString& answer);

  CheckoutComponent component_;
  Look look_;
  QPointer<Navigator> navigator_;
  const Clock& clock_;
  QTimeZone zone_;
  QString zoneName_;
  QJsonObject values_;
  SelectionDropdownButton* dropdown_;
};
