/*
 * Fills a drop-down with one row per country and pairs rows with countries by position alone: the
 * constructor adds the rows in the order of countries_, and later passes walk both lists by the
 * same index. Labels come from retext() and sizes, colours and the check mark from restyle(), so
 * either can run again without rebuilding a row. A click goes out through chosen() and then closes
 * the menu. The box is placed from the field's rectangle as it was at construction.
 */
#include "ui/pages/checkout/form/phone_country_menu.h"

#include "ui/kit/buttons/drop_down_row.h"
#include "ui/kit/localization/localization_scope.h"
#include "ui/theming/app_color_theme.h"
#include "ui/theming/app_text_theme.h"
#include "ui/theming/icon_glyphs.h"
#include "ui/utilities/countries_utils.h"

#include <QVBoxLayout>

#include <algorithm>

namespace {

const ScreenClassChoice<int> kRowHeight{.fallback = 76, .mobile = 52, .terminal = 152};
const ScreenClassChoice<int> kSidePadding{.fallback = 16, .terminal = 32};
const ScreenClassChoice<int> kCheck{.fallback = 18, .terminal = 36};
const ScreenClassChoice<int> kRadius{.fallback = 24, .mobile = 12};
const ScreenClassChoice<int> kOverlap{.fallback = 24, .mobile = 12};

} // namespace

PhoneCountryMenu::PhoneCountryMenu(Navigator& navigator, const Look& look,
                                   const PhoneNumberMaskParserCountry& current, const QRect& field,
                                   std::chrono::milliseconds untouched)
    : DropDownRoute(navigator, look, untouched), countries_(CountriesUtils::countries()), current_(current),
      field_(field) {
  for (const PhoneNumberMaskParserCountry& country : countries_) {
    auto* row = new DropDownRow(rows()->parentWidget());
    // The country is captured by value, so each row keeps its own. chosen() goes out before
    // dismiss(), so directly connected listeners hear of the choice before closing begins.
    QObject::connect(row, &QAbstractButton::clicked, this, [this, country] {
      Q_EMIT chosen(country);
      dismiss();
    });
    rows()->addWidget(row);
  }
  // The rows exist only from here on. Called in a constructor, both resolve to this class's
  // versions.
  retext();
  restyle();
}

QList<DropDownRow*> PhoneCountryMenu::countryRows() const {
  return box()->findChildren<DropDownRow*>();
}

QRect PhoneCountryMenu::boxGeometry(int wantedHeight) const {
  // QRect::bottom() lies one pixel inside the field, hence the + 1. With the fallback overlap, a
  // field from 100 with height 76 ends at 176, so the box starts at 152. The clamp keeps the start
  // inside the menu.
  const int top = std::clamp(field_.bottom() + 1 - kOverlap.choose(look().screen), 0, height());
  // The box is cut to the room left: from 152 in a height of 800 it gets at most 648.
  return {field_.left(), top, field_.width(), std::min(wantedHeight, height() - top)};
}

void PhoneCountryMenu::retext() {
  const Locale locale = l10nOf(this).locale();
  const QList<DropDownRow*> shown = countryRows();
  for (qsizetype index = 0; index < shown.size() && index < countries_.size(); ++index) {
    const PhoneNumberMaskParserCountry& country = countries_[index];
    // The code may be a comma-separated list; its first entry names the country, so "AB, CD" is
    // looked up as "AB".
    const QString firstCode = country.isoCode.section(u',', 0, 0).trimmed();
    shown[index]->setText(QStringLiteral("%1 (%2)").arg(CountriesUtils::countryNameByCode(locale, firstCode),
                                                        country.phoneCode));
  }
}

void PhoneCountryMenu::restyle() {
  const AppColorTheme theme;
  const AppTextTheme text;
  const std::optional<ScreenClass> screen = look().screen;
  const QColor accent = look().panel.accent.value_or(theme.accent);
  DropDownRowMetrics metrics;
  metrics.height = kRowHeight.choose(screen);
  metrics.sidePadding = kSidePadding.choose(screen);
  metrics.trailingSize = kCheck.choose(screen);
  metrics.style = forScreen(text.regular20, text.regular17, screen);
  metrics.icons = look().icons;
  const QList<DropDownRow*> shown = countryRows();
  for (qsizetype index = 0; index < shown.size() && index < countries_.size(); ++index) {
    const bool current = countries_[index] == current_;
    // One metrics object serves all rows, so the text colour must be set anew on each pass.
    metrics.textColor = current ? accent : look().panel.secondaryText.value_or(theme.textPrimary);
    shown[index]->setMetrics(metrics);
    shown[index]->setTrailing(current ? std::optional<char32_t>(IconGlyph::check) : std::nullopt, accent);
  }
  setBoxShape(look().panel.inputBackground.value_or(theme.surface), kRadius.choose(screen));
}
