/*
 * Closes a flow before releasing this pointer to it; a null pointer stays null.
 */
#include "support/close_flow.h"

#include "state/check_in/check_in_controller.h"

void closeFlow(std::shared_ptr<CheckInController>& flow) {
  if (flow) {
    flow->close();
  }
  flow.reset();
}
