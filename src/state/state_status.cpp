#include "state/state_status.h"

template <> const EnumTable<StateStatus>& enumTable<StateStatus>() {
  static const EnumTable<StateStatus> table(QStringLiteral("StateStatus"),
                                            {
                                                {StateStatus::initial, "initial", "initial"},
                                                {StateStatus::request, "request", "request"},
                                                {StateStatus::success, "success", "success"},
                                                {StateStatus::failure, "failure", "failure"},
                                            });
  return table;
}
