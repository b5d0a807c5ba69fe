#pragma once

#include "support/fake_platform/fake_answer.h"
#include "support/fake_platform/recorded_request.h"

#include <QJsonArray>
#include <QString>

// How the demo platform answers what changes with the time and with earlier scans.

// The server's verdict on a posted scan of one of the bookings, which a valid scan changes: a check-in
// is valid once ("scanned" after that), a check-out only after the check-in and once; a booking on a
// resource the scan does not allow is "resource_not_allowed"; an unknown code is not found.
FakeAnswer answerScan(QJsonArray& bookings, const QString& panelId, const RecordedRequest& request);

// Opening periods that cover the whole asked span for every asked resource: the demo is always open.
FakeAnswer answerAvailability(const RecordedRequest& request);
