#pragma once

#include "phone_number_mask_parser/phone_number_mask_parser_country.h"
#include "ui/modals/drop_down_route.h"

#include <QList>
#include <QRect>

class DropDownRow;

// The mobile-number field's country menu: every country of the phone table with its calling code,
// as wide as the field and just below its flag; the current one in the accent with a check mark.
// A choice is reported and closes the menu.
class PhoneCountryMenu : public DropDownRoute {
  Q_OBJECT
public:
  // field: the field's place in the navigator.
  PhoneCountryMenu(Navigator& navigator, const Look& look, const PhoneNumberMaskParserCountry& current,
                   const QRect& field, std::chrono::milliseconds untouched = kUntouched);

  QList<DropDownRow*> countryRows() const;

Q_SIGNALS:
  void chosen(const PhoneNumberMaskParserCountry& country);

protected:
  QRect boxGeometry(int wantedHeight) const override;
  void restyle() override;
  void retext() override;

private:
  QList<PhoneNumberMaskParserCountry> countries_;
  PhoneNumberMaskParserCountry current_;
  QRect field_;
};
