/*
 * Builds the records a search goes through. Loading and failure take the items as well, so the
 * caller can keep the last list, while errors are set by failure alone.
 */
#include "state/checkout_rich_select/checkout_rich_select_state.h"

CheckoutRichSelectState CheckoutRichSelectState::loading(std::optional<QList<CheckoutRichSelectItem>> items) {
  // The braces fill the fields in their declared order.
  return CheckoutRichSelectState{std::move(items), StateStatus::request, std::nullopt};
}

CheckoutRichSelectState CheckoutRichSelectState::success(std::optional<QList<CheckoutRichSelectItem>> items) {
  return CheckoutRichSelectState{std::move(items), StateStatus::success, std::nullopt};
}

CheckoutRichSelectState CheckoutRichSelectState::failure(QList<ErrorModel> errors,
                                                         std::optional<QList<CheckoutRichSelectItem>> items) {
  return CheckoutRichSelectState{std::move(items), StateStatus::failure, std::move(errors)};
}
