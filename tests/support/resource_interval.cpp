/*
 * Builds one bookable interval as the JSON object the platform lists, with fixed values except for
 * its times and availability.
 */
#include "support/resource_interval.h"

#include <QJsonArray>

using namespace Qt::StringLiterals;

QJsonObject resourceInterval(const QDateTime& start, const QDateTime& end, bool available) {
  // The flag sets `available` alone; the remaining number stays 1 even for a taken interval.
  return {{u"unit"_s, u"minute"_s},
          {u"available"_s, available},
          {u"number_available"_s, 1},
          {u"remaining_number_available"_s, 1},
          {u"quota"_s, 1},
          {u"resource_ids"_s, QJsonArray{12}},
          {u"messages"_s, QJsonArray{}},
          {u"start_date"_s, start.toString(Qt::ISODate)},
          {u"end_date"_s, end.toString(Qt::ISODate)}};
}
