/*
 * Holds what one searchable choice has to show: its options, the progress of the search and its
 * errors.
 */
#pragma once

#include "core/domain/checkout_form/checkout_rich_select_item.h"
#include "core/domain/error/error_model.h"
#include "state/state_status.h"

#include <QList>

#include <optional>

// The options of one searchable choice, as last loaded.
struct CheckoutRichSelectState {
  // No value means that no search has succeeded yet; an empty list is a search that found nothing.
  std::optional<QList<CheckoutRichSelectItem>> items;
  StateStatus status = StateStatus::initial;
  std::optional<QList<ErrorModel>> errors; // failures only

  // Compares the status too, so a reload with an unchanged list still differs from the success
  // before it.
  bool operator==(const CheckoutRichSelectState&) const = default;

  static CheckoutRichSelectState initial() { return {}; }
  static CheckoutRichSelectState loading(std::optional<QList<CheckoutRichSelectItem>> items);
  static CheckoutRichSelectState success(std::optional<QList<CheckoutRichSelectItem>> items);
  static CheckoutRichSelectState failure(QList<ErrorModel> errors,
                                         std::optional<QList<CheckoutRichSelectItem>> items);
};
