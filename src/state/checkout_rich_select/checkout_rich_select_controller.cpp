/*
 * Searches the options of a checkout choice, at once or after a typing pause, and publishes each
 * step as a state. A search takes its number before it waits; if a newer number exists afterwards,
 * or the holder was closed, its answer is dropped.
 */
#include "state/checkout_rich_select/checkout_rich_select_controller.h"

#include "core/async/spawn.h"

CheckoutRichSelectController::CheckoutRichSelectController(ServiceContext services, HttpClientSettings http,
                                                           QString optionsUrl, TimerDurations durations)
    : StateHolder(CheckoutRichSelectState::initial()), api_(services, std::move(http)),
      optionsUrl_(std::move(optionsUrl)) {
  debounceTimer_.setSingleShot(true);
  debounceTimer_.setInterval(durations.optionSearchDebounce);
  connect(&debounceTimer_, &QTimer::timeout, this, [this] { spawn(fetchOptions(pendingQuery_)); });
}

QCoro::Task<> CheckoutRichSelectController::fetchOptions(QString q) {
  // Keeps the controller alive across the wait below, which requires that a shared_ptr owns it.
  auto self = shared_from_this();
  if (isClosed() || optionsUrl_.isEmpty()) {
    co_return;
  }
  const quint64 search = ++latestSearch_;
  // Carries the last list along, so it stays available while the search runs.
  publish(CheckoutRichSelectState::loading(state().items));

  const Result<QList<CheckoutRichSelectItem>> loaded = co_await api_.fetchCheckoutOptions(optionsUrl_, q);
  if (isClosed() || search != latestSearch_) {
    co_return;
  }
  if (loaded.data) {
    publish(CheckoutRichSelectState::success(loaded.data));
    co_return;
  }
  publish(CheckoutRichSelectState::failure(
      loaded.isFailure() ? loaded.errors() : QList{ErrorModel::local(ErrorType::generalError)},
      state().items));
}

void CheckoutRichSelectController::debounceFetchOptions(QString q) {
  if (isClosed()) {
    return;
  }
  pendingQuery_ = std::move(q);
  // Starting a running timer begins the full wait again, so only the last text of a burst is
  // fetched.
  debounceTimer_.start();
}

void CheckoutRichSelectController::close() {
  debounceTimer_.stop();
  StateHolder::close();
}
