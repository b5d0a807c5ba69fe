#pragma once

#include "core/domain/error/error_model.h"
#include "core/webapi/http_exchange.h"

#include <QList>

// The errors of a failed exchange: one per entry of a JSON:API error list, or the one error of a
// body with a "message", or, when the body says nothing usable, one error titled with the client's
// words. Every error's type comes from the failure kind and the status, never from the body.
QList<ErrorModel> errorsForFailure(const ExchangeOutcome& outcome);

// The status a failed exchange reports: the answer's, 400 when none came.
int failureStatus(const ExchangeOutcome& outcome);
