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

// Start times every quarter of an hour, from the one that is running now until eight hours later,
// all of them free.
FakeAnswer answerStartIntervals(const RecordedRequest& request);

// The end times of the asked start for the asked service of one of the resources: one per booking
// interval from its shortest to its longest duration.
FakeAnswer answerEndIntervals(const QJsonArray& resources, const RecordedRequest& request);

// Opening periods that cover the whole asked span for every asked resource: the demo is always open.
FakeAnswer answerAvailability(const RecordedRequest& request);
