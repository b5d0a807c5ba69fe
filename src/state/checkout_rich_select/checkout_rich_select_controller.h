#pragma once

#include "core/foundation/timer_durations.h"
#include "core/webapi/json_api_client.h"
#include "state/checkout_rich_select/checkout_rich_select_state.h"
#include "state/state_holder.h"

#include <QObject>
#include <QString>
#include <QTimer>

// The options of one searchable choice of a checkout form (the host a visitor comes to see), loaded
// from the address the form names for it. Belongs to one page and is closed with it.
class CheckoutRichSelectController
    : public QObject,
      public StateHolder<CheckoutRichSelectController, CheckoutRichSelectState> {
  Q_OBJECT
public:
  // An empty address means the choice has no options to load: nothing is ever fetched.
  CheckoutRichSelectController(ServiceContext services, HttpClientSettings http, QString optionsUrl,
                               TimerDurations durations);

  // Loads the options matching `q`. When searches overlap only the one started last publishes its
  // answer, so a slow earlier answer never replaces a newer list.
  QCoro::Task<> fetchOptions(QString q);
  // fetchOptions(q) once the search text has stayed unchanged for the debounce time; a newer text
  // in the meantime replaces it.
  void debounceFetchOptions(QString q);

  // Drops a pending search; nothing is published afterwards.
  void close();

Q_SIGNALS:
  void stateChanged(const CheckoutRichSelectState& previous, const CheckoutRichSelectState& current);

private:
  JsonApiClient api_;
  const QString optionsUrl_;
  QTimer debounceTimer_;
  QString pendingQuery_;
  // The newest search; the answer of any older one is dropped.
  quint64 latestSearch_ = 0;
};
