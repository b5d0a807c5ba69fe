/*
 * Builds the fixed locale list on first use; en_US and de_DE are entries of their own beside plain
 * en and de.
 */
#include "core/beans/locale/locale.h"

const QList<Locale>& Locale::supportedLocales() {
  static const QList<Locale> locales = {
      Locale(u"cs"), Locale(u"de"), Locale(u"en"), Locale(u"en", u"US"), Locale(u"es"), Locale(u"de", u"DE"),
      Locale(u"fr"), Locale(u"hu"), Locale(u"it"), Locale(u"nl"),        Locale(u"no"), Locale(u"pl"),
      Locale(u"pt"), Locale(u"ro"), Locale(u"ru"), Locale(u"tr"),        Locale(u"uk")};
  return locales;
}
