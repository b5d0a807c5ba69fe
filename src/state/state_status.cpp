/*
 * Maps each StateStatus to its name through one table, built on the first call and returned by
 * reference from then on; a status added to the enum needs a row here too.
 */
#include "state/state_status.h"

template <> const EnumTable<StateStatus>& enumTable<StateStatus>() {
  using E = StateStatus;
  static const EnumTable<StateStatus> table(QStringLiteral("StateStatus"),
                                            {
                                                {E::initial, "initial", "initial"},
                                                {E::request, "request", "request"},
                                                {E::success, "success", "success"},
                                                {E::failure, "failure", "failure"},
                                            });
  return table;
}
