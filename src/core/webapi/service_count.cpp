/*
 * Tallies repeated ids once in a shared helper, then writes the tally as a JSON object or as query
 * entries.
 */
#include "core/webapi/service_count.h"

namespace {
// A linear search instead of a map keeps the order of first choice: b, a, b gives (b, 2), (a, 1).
// No ids give an empty list.
QList<std::pair<QString, int>> counted(const QStringList& serviceIds) {
  QList<std::pair<QString, int>> counts;
  for (const QString& id : serviceIds) {
    auto found =
        std::find_if(counts.begin(), counts.end(), [&id](const auto& entry) { return entry.first == id; });
    if (found == counts.end()) {
      counts.append({id, 1});
    } else {
      ++found->second;
    }
  }
  return counts;
}
} // namespace

namespace ServiceCount {

QJsonObject object(const QStringList& serviceIds) {
  QJsonObject counts;
  for (const auto& [id, count] : counted(serviceIds)) {
    counts.insert(id, count);
  }
  return counts;
}

QueryEntries queryEntries(const QStringList& serviceIds) {
  QueryEntries entries;
  for (const auto& [id, count] : counted(serviceIds)) {
    // Id 7 chosen twice gives service_id[7] = 2.
    entries.append({QStringLiteral("service_id[%1]").arg(id), count});
  }
  return entries;
}

} // namespace ServiceCount
