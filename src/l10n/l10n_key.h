/*
 * Generates the key enums, and what is built on them, from two lists, so that these cannot drift
 * apart. Each use passes a small macro as X, which is expanded once per key: here that makes the
 * enums and their counts, in L10n the getters, and in l10n_key.cpp the names and argument names.
 * An enumerator's value is its place in the list, and L10nTable uses it directly as an array
 * index. One new X line thus gives a text key its enumerator, getter, name and table slot; its
 * wording comes from the locale tables.
 */
#pragma once

#include <QList>
#include <QStringView>

#include <cstddef>

// Every text of the terminal under its fixed key. The order is the order of the locale tables; a
// text key becomes a getter of L10n and an operation key an L10n operation of the same name.
// timePickerCancel and timePickerOk label the time picker's buttons, which Qt translates for too
// few of our languages.
// clang-format off
#define KIOSK_L10N_TEXT_KEYS(X) \
  X(appName) \
  X(hello) \
  X(torviDisplayWelcomeMessage) \
  X(viewInstructions) \
  X(selectDisplayOrCreate) \
  X(enterOrScanCode) \
  X(open) \
  X(pageAutoUpdate) \
  X(regenerate) \
  X(poweredByTorvi) \
  X(loading) \
  X(mainWelcomeSubtitle) \
  X(tapToStart) \
  X(selectYourLanguage) \
  X(selectYourCheckIn) \
  X(withAppointment) \
  X(withoutAppointment) \
  X(other) \
  X(selectCheckInOrCheckOut) \
  X(checkIn) \
  X(checkOut) \
  X(checkInTitle) \
  X(checkInSubtitle) \
  X(checkInNoInteractionTitle) \
  X(checkInRegistrationNoInteractionTitle) \
  X(checkOutBookingTitle) \
  X(checkOutBookingSubtitle) \
  X(email) \
  X(incorrectEmail) \
  X(successCheckInTitle) \
  X(successCheckInSubtitle) \
  X(checkOutSuccessTitle) \
  X(checkInFailed) \
  X(checkOutFailureTitle) \
  X(checkInScanInvalid) \
  X(checkInScanNotAllowed) \
  X(checkInScanScanned) \
  X(checkInScanTooEarly) \
  X(checkInScanTooLate) \
  X(checkInScanUnpaid) \
  X(badgePrintingTitle) \
  X(badgePrintedTitle) \
  X(badgePrintFailedTitle) \
  X(ticketPrintingTitle) \
  X(ticketPrintedTitle) \
  X(ticketPrintFailedTitle) \
  X(printLabelAgain) \
  X(printTicketAgain) \
  X(backToStart) \
  X(trackStatus) \
  X(yourTickerNumber) \
  X(resource) \
  X(select) \
  X(viewAll) \
  X(chooseVisitType) \
  X(continueStr) \
  X(chooseTimePeriod) \
  X(hostSelectTitle) \
  X(host) \
  X(search) \
  X(enterEmailAddress) \
  X(formsTitle) \
  X(proceed) \
  X(mobileNumber) \
  X(pleaseCheckYourInput) \
  X(wrongZipCode) \
  X(signDocumentTitle) \
  X(addSignatureHint) \
  X(clear) \
  X(signAndAgree) \
  X(agree) \
  X(sendCopyByEmail) \
  X(checkoutConfirmation) \
  X(summary) \
  X(personalInformation) \
  X(services) \
  X(confirm) \
  X(cancel) \
  X(confirmGoBack) \
  X(add) \
  X(settings) \
  X(enterSettingsCode) \
  X(createSettingsCode) \
  X(wrongSettingsCode) \
  X(cameraLocation) \
  X(cameraLocationDescription) \
  X(topCenter) \
  X(topRight) \
  X(topLeft) \
  X(bottomCenter) \
  X(bottomRight) \
  X(bottomLeft) \
  X(rightCenter) \
  X(leftCenter) \
  X(noScanner) \
  X(displayName) \
  X(enterDisplayName) \
  X(workTime) \
  X(from) \
  X(to) \
  X(saved) \
  X(reset) \
  X(resetDisplay) \
  X(resetDisplayConfirmationTitle) \
  X(resetDisplayConfirmationSubtitle) \
  X(printers) \
  X(noPrinterConnected) \
  X(connectViaIp) \
  X(bluetooth) \
  X(usb) \
  X(wifi) \
  X(active) \
  X(disabled) \
  X(enableWirelessMethodTitle) \
  X(enableWirelessMethodSubtitle) \
  X(noInternetTitle) \
  X(noInternetSubtitle) \
  X(refresh) \
  X(reauthenticateTitle) \
  X(generalErrorTitle) \
  X(noResourceConnectedTitle) \
  X(noResourceConnectedSubtitle) \
  X(outOfOrder) \
  X(outOfService) \
  X(notAvailable) \
  X(connectionTimeoutTitle) \
  X(receiveTimeoutTitle) \
  X(qrCodeScanErrorTitle) \
  X(invalidScanErrorMessage) \
  X(scanAlreadyScannedMessage) \
  X(scanResourceNotAllowedMessage) \
  X(scanTooEarlyMessage) \
  X(scanTooLateMessage) \
  X(unpaidScanErrorMessage) \
  X(failedToPrint) \
  X(noConnectedPrinter) \
  X(resourceUnavailable) \
  X(checkInNotAllowed) \
  X(noEmailRegistrationErrorTitle) \
  X(noEmailRegistrationErrorSubtitle) \
  X(cz) \
  X(de) \
  X(deFormal) \
  X(en) \
  X(us) \
  X(sp) \
  X(fr) \
  X(hu) \
  X(it) \
  X(nl) \
  X(no) \
  X(pl) \
  X(pt) \
  X(ro) \
  X(ru) \
  X(tr) \
  X(ua) \
  X(customDomain) \
  X(domainIncorrect) \
  X(euCloud) \
  X(euCloudPlus) \
  X(timePickerCancel) \
  X(timePickerOk)

// Each row holds an operation and its argument names, and a name's position is the index at which
// L10nTable::join looks up that argument. hoursMinutesShort lists minutes before hours, so its
// L10n method passes them that way round; swapping the two only here would put the minutes where a
// pattern says {hours}. Renaming an argument changes the placeholder that patterns must use.
// Unlike the getters, the L10n method of an operation is written by hand.
#define KIOSK_L10N_OPERATION_KEYS(X) \
  X(mainWelcomeTitle, u"name") \
  X(checkOutSuccessSubtitle, u"name") \
  X(checkInScanScannedTime, u"duration") \
  X(checkInScanTooEarlyTime, u"duration") \
  X(selectResourceCategory, u"category") \
  X(minutesSelectDuration, u"minutes") \
  X(hoursSelectDuration, u"hours") \
  X(hoursMinutesSelectDuration, u"hours", u"minutes") \
  X(secondsShort, u"seconds") \
  X(minutesShort, u"minutes") \
  X(hoursMinutesShort, u"minutes", u"hours") \
  X(availableFromTime, u"time") \
  X(availableFromTomorrowTime, u"time")
// clang-format on

#define KIOSK_L10N_ENUMERATOR(key, ...) key,
// Values run from 0 without gaps, which lets them index an array of kL10nTextKeyCount elements;
// giving a key a value of its own would break that. A key also becomes a method name in L10n, so a
// C++ keyword such as continue cannot be one.
enum class L10nTextKey { KIOSK_L10N_TEXT_KEYS(KIOSK_L10N_ENUMERATOR) };
// Numbered from 0 on its own, so a text key and an operation key can share a value; L10nEntry
// tells them apart by type.
enum class L10nOperationKey { KIOSK_L10N_OPERATION_KEYS(KIOSK_L10N_ENUMERATOR) };
#undef KIOSK_L10N_ENUMERATOR

// Each key contributes "+1", so a count expands to 0 +1 +1 and so on, a constant expression that
// can size an array.
#define KIOSK_L10N_ONE(key, ...) +1
inline constexpr std::size_t kL10nTextKeyCount = 0 KIOSK_L10N_TEXT_KEYS(KIOSK_L10N_ONE);
// The 13 operations listed above give 13.
inline constexpr std::size_t kL10nOperationKeyCount = 0 KIOSK_L10N_OPERATION_KEYS(KIOSK_L10N_ONE);
#undef KIOSK_L10N_ONE

// The member name of a key, for diagnostics and tests.
QStringView l10nKeyName(L10nTextKey key);
// The overload is chosen by the enum type.
QStringView l10nKeyName(L10nOperationKey key);

// The names of an operation's arguments in call order; a locale's pattern refers to them as "{name}".
QList<QStringView> l10nArgumentNames(L10nOperationKey key);
