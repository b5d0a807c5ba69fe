/*
 * Builds, on first use, the one table that ties each enum value to its two strings, and hands
 * every caller that same instance by reference.
 */
#include "state/check_in/check_in_next_action.h"

template <> const EnumTable<CheckInNextAction>& enumTable<CheckInNextAction>() {
  using E = CheckInNextAction;
  static const EnumTable<CheckInNextAction> table(QStringLiteral("CheckInNextAction"),
                                                  {
                                                      {E::service, "service", "service"},
                                                      {E::time, "time", "time"},
                                                  });
  return table;
}
