/*
 * Pairs each operation's key with a call and the strings its result should contain, so a test can
 * run through them all with any L10n.
 */
#include "support/l10n_operation_calls.h"

QList<L10nOperationCall> l10nOperationCalls() {
  // The arguments look like placeholders themselves: a second substitution pass over the result
  // would alter them, and they would no longer be found.
  const QString text = QStringLiteral("⟨%1 {name}⟩");
  const QString second = QStringLiteral("⟨{0}⟩");
  using enum L10nOperationKey;
  // The lambdas copy the texts they use, since they outlive this function. Each number is used
  // once, from 7301 to 7305, so one found in a result points to its operation.
  return {
      {mainWelcomeTitle, [=](const L10n& l) { return l.mainWelcomeTitle(text); }, {text}},
      {checkOutSuccessSubtitle, [=](const L10n& l) { return l.checkOutSuccessSubtitle(text); }, {text}},
      {checkInScanScannedTime, [=](const L10n& l) { return l.checkInScanScannedTime(text); }, {text}},
      {checkInScanTooEarlyTime, [=](const L10n& l) { return l.checkInScanTooEarlyTime(text); }, {text}},
      {selectResourceCategory, [=](const L10n& l) { return l.selectResourceCategory(text); }, {text}},
      {minutesSelectDuration, [](const L10n& l) { return l.minutesSelectDuration(7301); }, {u"7301"_qs}},
      {hoursSelectDuration, [](const L10n& l) { return l.hoursSelectDuration(7302); }, {u"7302"_qs}},
      {hoursMinutesSelectDuration,
       [=](const L10n& l) { return l.hoursMinutesSelectDuration(7303, text); },
       {u"7303"_qs, text}},
      {secondsShort, [](const L10n& l) { return l.secondsShort(7304); }, {u"7304"_qs}},
      {minutesShort, [](const L10n& l) { return l.minutesShort(7305); }, {u"7305"_qs}},
      {hoursMinutesShort, [=](const L10n& l) { return l.hoursMinutesShort(text, second); }, {text, second}},
      {availableFromTime, [=](const L10n& l) { return l.availableFromTime(text); }, {text}},
      {availableFromTomorrowTime, [=](const L10n& l) { return l.availableFromTomorrowTime(text); }, {text}},
  };
}
