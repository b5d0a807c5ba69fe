/*
 * Pins the English and US English wording character by character. One table holds the expected
 * plain texts of both variants, and a data-driven test compares each row with what lookupL10n()
 * gives for en and en_US. A second test counts the table's keys against the size of the enum, so a
 * new key needs a row before the tests pass again. Texts with arguments stay outside the table:
 * they are called in both variants with sample values and must give one shared result. A change of
 * wording therefore has to be made here too.
 */
#include "l10n/l10n.h"

#include <QTest>

// The English and US English texts are the system's own: they must read exactly so, odd spellings
// included.
class L10nEnglishTest : public QObject {
  Q_OBJECT
private:
  // The views point at the string literals in rows(), which last as long as the program, so a Row
  // may be copied and kept.
  struct Row {
    L10nTextKey key;
    QStringView english;
    // A row with only two values expects the same text in both variants: open must read Open in en
    // and en_US. The row of incorrectEmail gives a third value and so expects "email-address" in
    // en but "email address" in en_US. This member has to stay below english, because members are
    // initialised in the order they are declared.
    QStringView usEnglish = english;
  };

  // Serves both the exact comparison and the coverage count. The using enum makes the bare names
  // below mean keys; inside this function open and select are therefore not the C library
  // functions of those names.
  static QList<Row> rows() {
    using enum L10nTextKey;
    // A third text stands only where US English departs from English. These are the same sixteen
    // keys that the completeness test lists for en_US, so a text that gains or loses its US
    // wording has to be changed in both places. Spaces at the end and odd spellings are part of
    // the expected text, so they must survive any reformatting of the table.
    return {
        {appName, u"torvi check-in"},
        {hello, u"👋 Hello"},
        {torviDisplayWelcomeMessage, u"I am the torvi check-in app - pair me to your admin page"},
        {viewInstructions, u"View instructions"},
        {selectDisplayOrCreate, u"Select \"Pair Display\"", u"Select \"Pair App\""},
        {enterOrScanCode, u"Enter 6 digit code", u"Enter the code and adjust the settings"},
        {open, u"Open"},
        {pageAutoUpdate,
         u"Page will auto update after pairing with admin side. If it is not refreshing, scroll down to "
         u"refresh page",
         u"Page will auto-update after pairing with the admin side. If it is not refreshing, scroll down to "
         u"refresh the page"},
        {regenerate, u"Regenerate"},
        {poweredByTorvi, u"Powered by torvi"},
        {loading, u"Loading..."},
        {mainWelcomeSubtitle, u"Start your check-in here"},
        {tapToStart, u"Tap anywhere to start"},
        {selectYourLanguage, u"Select your language"},
        {selectYourCheckIn, u"Select your Check-In"},
        {withAppointment, u"With Appointment"},
        {withoutAppointment, u"Without Appointment"},
        {other, u"Other"},
        {selectCheckInOrCheckOut, u"Would you like to check in or out?"},
        {checkIn, u"Check-in"},
        {checkOut, u"Check-Out"},
        {checkInTitle, u"Enter your email or scan your QR code"},
        {checkInSubtitle, u"When you have booked in advance, you can scan the QR code that is attached to "
                          u"the booking confirmation mail or your personal QR code."},
        {checkInNoInteractionTitle, u"Scan your QR-Code to check-in"},
        {checkInRegistrationNoInteractionTitle,
         u"Scan your QR-Code to check-in to book the next available slot "},
        {checkOutBookingTitle, u"Please check out before you leave"},
        {checkOutBookingSubtitle,
         u"To release the capacity again, we ask you to check out. To do this, scan the QR code you received "
         u"with your booking confirmation or enter your email address."},
        {email, u"Email"},
        {incorrectEmail, u"Please enter a valid email-address", u"Please enter a valid email address"},
        {successCheckInTitle, u"Successfully checked in"},
        {successCheckInSubtitle, u"Thank you for your visit. You will be picked up shortly."},
        {checkOutSuccessTitle, u"Successfully checked-out"},
        {checkInFailed, u"Check-in failed"},
        {checkOutFailureTitle, u"Check-out failed"},
        {checkInScanInvalid, u"Your booking was canceled or rejected and cannot be checked-in."},
        {checkInScanNotAllowed, u"Your booking cannot be check-in at this terminal."},
        {checkInScanScanned, u"Your booking was already checked-in."},
        {checkInScanTooEarly, u"You are too early for check-in"},
        {checkInScanTooLate, u"Your booking already started and cannot be checked-in any longer."},
        {checkInScanUnpaid, u"Your booking was not paid."},
        {badgePrintingTitle, u"Your visitor badge is printing", u"Your badge is printing"},
        {badgePrintedTitle, u"Visitor badge is printed", u"Badge is printed"},
        {badgePrintFailedTitle, u"Visitor badge is failed to print", u"Badge is failed to print"},
        {ticketPrintingTitle, u"Your visitor ticket is printing", u"Your ticket is printing"},
        {ticketPrintedTitle, u"Visitor ticket is printed", u"Ticket is printed"},
        {ticketPrintFailedTitle, u"Visitor ticket is failed to print", u"Ticket is failed to print"},
        {printLabelAgain, u"Print label again"},
        {printTicketAgain, u"Print ticket again"},
        {backToStart, u"Back to Start"},
        {trackStatus, u"TRACK STATUS"},
        {yourTickerNumber, u"TICKET NUMBER"},
        {resource, u"Resource"},
        {select, u"Select"},
        {viewAll, u"View all"},
        {chooseVisitType, u"Choose your reason for visit"},
        {continueStr, u"Continue"},
        {chooseTimePeriod, u"How long would you like to stay?"},
        {hostSelectTitle, u"Who would you like to visit?"},
        {host, u"Host"},
        {search, u"Search"},
        {enterEmailAddress, u"Enter a valid email address"},
        {formsTitle, u"Please fill in the following fields"},
        {proceed, u"Proceed"},
        {mobileNumber, u"Mobile number"},
        {pleaseCheckYourInput, u"Please check your input"},
        {wrongZipCode, u"ZIP Code and Country do not match"},
        {signDocumentTitle, u"Please review & agree the following",
         u"Please review & agree to the following"},
        {addSignatureHint, u"Sign here with your finger"},
        {clear, u"Clear"},
        {signAndAgree, u"Sign & agree"},
        {agree, u"Agree"},
        {sendCopyByEmail, u"Send me a copy by email"},
        {checkoutConfirmation, u"Please check your selection"},
        {summary, u"Summary"},
        {personalInformation, u"Personal Information"},
        {services, u"Services"},
        {confirm, u"Confirm"},
        {cancel, u"Cancel"},
        {confirmGoBack, u"Return to start? Progress will be lost"},
        {add, u"Add"},
        {settings, u"Settings"},
        {enterSettingsCode, u"Enter code to open settings"},
        {createSettingsCode, u"Create code to enter settings"},
        {wrongSettingsCode, u"Wrong code. Please try another."},
        {cameraLocation, u"Camera location"},
        {cameraLocationDescription, u"Help users understand location of you camera to scan QR Code"},
        {topCenter, u"Top center"},
        {topRight, u"Top right"},
        {topLeft, u"Top left"},
        {bottomCenter, u"Bottom center"},
        {bottomRight, u"Bottom right"},
        {bottomLeft, u"Bottom left"},
        {rightCenter, u"Right center"},
        {leftCenter, u"Left center"},
        {noScanner, u"No Scanner"},
        {displayName, u"Display name"},
        {enterDisplayName, u"Enter display name"},
        {workTime, u"Work time"},
        {from, u"From"},
        {to, u"To"},
        {saved, u"Saved"},
        {reset, u"Reset"},
        {resetDisplay, u"Reset display"},
        {resetDisplayConfirmationTitle, u"All data will be deleted"},
        {resetDisplayConfirmationSubtitle, u"This action cannot be undone"},
        {printers, u"Printers"},
        {noPrinterConnected, u"No printer connected"},
        {connectViaIp, u"Connect via IP"},
        {bluetooth, u"Bluetooth"},
        {usb, u"USB"},
        {wifi, u"Wi-Fi"},
        {active, u"Active"},
        {disabled, u"Disabled"},
        {enableWirelessMethodTitle, u"Seems like you want to connect printer only by USB-C"},
        {enableWirelessMethodSubtitle, u"Enable at least one wireless method to scan printers"},
        {noInternetTitle, u"No internet connection"},
        {noInternetSubtitle, u"Make sure that Wi-Fi or mobile data is turned on, then try again"},
        {refresh, u"Refresh"},
        {reauthenticateTitle, u"Please re-authenticate this display in the admin panel"},
        {generalErrorTitle, u"Something went wrong!"},
        {noResourceConnectedTitle, u"No resource connected"},
        {noResourceConnectedSubtitle, u"Please connect one or more resources in the admin area."},
        {outOfOrder, u"Out of order"},
        {outOfService, u"Temporarily out of service"},
        {notAvailable, u"Resource is not available"},
        {connectionTimeoutTitle,
         u"The request took longer than expected. Please check your internet connection and try again"},
        {receiveTimeoutTitle,
         u"The request took longer than expected. Please check your internet connection and try again"},
        {qrCodeScanErrorTitle, u"QR code scanning"},
        {invalidScanErrorMessage, u"The scanned code is invalid"},
        {scanAlreadyScannedMessage, u"The code is already scanned"},
        {scanResourceNotAllowedMessage, u"The resource is not allowed"},
        {scanTooEarlyMessage, u"The booking cannot be checked in or checked-out, yet",
         u"The booking cannot be checked in or checked out yet"},
        {scanTooLateMessage, u"The booking cannot be checked in or checked-out already",
         u"The booking cannot be checked in or checked out anymore"},
        {unpaidScanErrorMessage, u"The booking was not paid and cannot be checked in, yet",
         u"The booking was not paid and cannot be checked in yet"},
        {failedToPrint, u"Printing failed due to a printer error"},
        {noConnectedPrinter, u"We couldn’t find a connected printer"},
        {resourceUnavailable, u"Resource is unavailable"},
        {checkInNotAllowed, u"No check-in available"},
        {noEmailRegistrationErrorTitle, u"Incorrect e-mail address", u"Incorrect email address"},
        {noEmailRegistrationErrorSubtitle, u"There is no registration with this e-mail address",
         u"There is no registration with this email address"},
        {cz, u"Czech"},
        {de, u"German"},
        {deFormal, u"German (formal)"},
        {en, u"English"},
        {us, u"English (US)"},
        {sp, u"Spanish"},
        {fr, u"French"},
        {hu, u"Hungarian"},
        {it, u"Italian"},
        {nl, u"Dutch"},
        {no, u"Norwegian"},
        {pl, u"Polish"},
        {pt, u"Portuguese"},
        {ro, u"Romanian"},
        {ru, u"Russian"},
        {tr, u"Turkish"},
        {ua, u"Ukrainian"},
        {customDomain, u"Custom domain"},
        {domainIncorrect, u"The domain is incorrect"},
        {timePickerCancel, u"Cancel"},
        {timePickerOk, u"OK"},
    };
  }

private Q_SLOTS:
  // Rows are named after their key, so a failure names the text and a single one can be run on its
  // own.
  void textsReadExactly_data() {
    // The key travels as its number and is cast back in the test. Name and type of each column
    // have to match the QFETCH there, and the values streamed below have to follow the order of
    // the columns.
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("english");
    QTest::addColumn<QString>("usEnglish");
    for (const Row& row : rows()) {
      // The columns hold QString, so the views are turned into strings of that type here; a
      // streamed value has to have exactly the type of its column.
      QTest::newRow(l10nKeyName(row.key).toUtf8().constData())
          << static_cast<int>(row.key) << row.english.toString() << row.usEnglish.toString();
    }
  }

  // Looks up both variants for each row, even one without a US text of its own. Such a row must
  // read as in English, so a US text added by mistake fails here.
  void textsReadExactly() {
    QFETCH(int, key);
    QFETCH(QString, english);
    QFETCH(QString, usEnglish);
    QCOMPARE(lookupL10n(Locale(u"en")).text(static_cast<L10nTextKey>(key)), english);
    // Reached only when the English text matched, because QCOMPARE leaves the function on a
    // failure. One run may therefore show just the first of two wrong texts.
    QCOMPARE(lookupL10n(Locale(u"en", u"US")).text(static_cast<L10nTextKey>(key)), usEnglish);
  }

  // Collects the keys in a set, so a key with two rows counts once and cannot make up for one that
  // has none.
  void everyTextButTheDomainsHasARow() {
    QSet<L10nTextKey> covered;
    for (const Row& row : rows())
      covered.insert(row.key);
    // The table leaves these two out, so they are added by hand to let the count reach the full
    // number. The completeness test checks that they read the same in all locales.
    covered << L10nTextKey::euCloud << L10nTextKey::euCloudPlus;
    // Comparing sizes is enough: the set holds distinct keys, so it can only be as large as the
    // enum if none is missing. The cast brings the constant to the type of size().
    QCOMPARE(covered.size(), qsizetype(kL10nTextKeyCount));
  }

  // The table reads through text(key), while callers may use a named getter. This samples a few
  // getters, so one that is tied to the wrong key shows up.
  void gettersReadTheirKeys() {
    const L10n english = lookupL10n(Locale(u"en"));
    QCOMPARE(english.appName(), u"torvi check-in");
    QCOMPARE(english.topCenter(), u"Top center");
    QCOMPARE(english.noScanner(), u"No Scanner");
    QCOMPARE(english.continueStr(), u"Continue");
    // A getter must also follow the variant: in en the same one gives "agree the following",
    // without the "to".
    QCOMPARE(lookupL10n(Locale(u"en", u"US")).signDocumentTitle(), u"Please review & agree to the following");
  }

  // Repeats some details of the table on purpose as rules of their own, so they still hold if a
  // tidied text is copied into both the product and the table.
  void oddCharactersStay() {
    const L10n english = lookupL10n(Locale(u"en"));
    // The space at the end belongs to the text and would be lost by trimming.
    QVERIFY(english.checkInRegistrationNoInteractionTitle().endsWith(u"slot "));
    // 0x2019 is the curly apostrophe in "couldn’t". The check after it rules out a straight one,
    // which looks much the same in many fonts.
    QVERIFY(english.noConnectedPrinter().contains(QChar(0x2019)));
    QVERIFY(!english.noConnectedPrinter().contains(u'\''));
  }

  // The operations take different arguments, so they do not fit a column. Each row calls its
  // operation while the data is built and stores the two results as strings, which leaves the test
  // itself only comparisons.
  void operationsJoinTheirPieces_data() {
    QTest::addColumn<QString>("english");
    QTest::addColumn<QString>("usEnglish");
    QTest::addColumn<QString>("expected");
    const L10n en = lookupL10n(Locale(u"en"));
    const L10n us = lookupL10n(Locale(u"en", u"US"));
    // The operation parameter is auto because each row passes a lambda of its own type, called at
    // once with each variant. There is one expected text for the two, so an operation that read
    // differently in en_US could not be added through this helper.
    const auto both = [&](const char* name, auto operation, QStringView expected) {
      QTest::newRow(name) << operation(en) << operation(us) << expected.toString();
    };
    const QString acme = QStringLiteral("Acme");
    both(
        "mainWelcomeTitle", [&](const L10n& l) { return l.mainWelcomeTitle(acme); }, u"Welcome to Acme");
    // With an empty name the space before it stays: the pieces are joined as they are, with no
    // trimming and no text for a missing name.
    both(
        "mainWelcomeTitle empty", [](const L10n& l) { return l.mainWelcomeTitle({}); }, u"Welcome to ");
    both(
        "checkOutSuccessSubtitle", [&](const L10n& l) { return l.checkOutSuccessSubtitle(acme); },
        u"Thank you for visiting Acme");
    both(
        "checkOutSuccessSubtitle empty", [](const L10n& l) { return l.checkOutSuccessSubtitle({}); },
        u"Thank you for visiting ");
    // The argument is a finished duration, in the form that minutesShort(5) gives further down.
    // The text around it adds the space and the full stop.
    both(
        "checkInScanScannedTime",
        [](const L10n& l) { return l.checkInScanScannedTime(QStringLiteral("5m")); },
        u"Your booking was already checked-in 5m.");
    // Here the argument stands in the middle, so both the words before it and those after it are
    // pinned.
    both(
        "checkInScanTooEarlyTime",
        [](const L10n& l) { return l.checkInScanTooEarlyTime(QStringLiteral("5m")); },
        u"You are too early for check-in, please come back 5m before your booking");
    both(
        "selectResourceCategory",
        [](const L10n& l) { return l.selectResourceCategory(QStringLiteral("Room")); }, u"Select your Room");
    // The long form puts a space between number and unit; minutesShort, further down, writes 5m
    // without one.
    both(
        "minutesSelectDuration", [](const L10n& l) { return l.minutesSelectDuration(45); }, u"45 min");
    both(
        "hoursSelectDuration", [](const L10n& l) { return l.hoursSelectDuration(2); }, u"2 h");
    // Hours come as a number but minutes as text, so the caller decides how the minutes are
    // padded.
    both(
        "hoursMinutesSelectDuration",
        [](const L10n& l) { return l.hoursMinutesSelectDuration(1, QStringLiteral("30")); }, u"1 h 30 min");
    // The zero must survive: read as a number, 05 would come out as "2 h 5 min".
    both(
        "hoursMinutesSelectDuration 05",
        [](const L10n& l) { return l.hoursMinutesSelectDuration(2, QStringLiteral("05")); }, u"2 h 05 min");
    // The short forms attach the unit directly, so 40 gives 40s.
    both(
        "secondsShort", [](const L10n& l) { return l.secondsShort(40); }, u"40s");
    both(
        "minutesShort", [](const L10n& l) { return l.minutesShort(5); }, u"5m");
    // The minutes are the first argument though they stand last in the text, and the hours bring
    // their own colon: "30" and "01:" give 01:30h. Swapped, the same two would give 3001:h, and as
    // both are strings the compiler would not object.
    both(
        "hoursMinutesShort",
        [](const L10n& l) { return l.hoursMinutesShort(QStringLiteral("30"), QStringLiteral("01:")); },
        u"01:30h");
    // Padding is again up to the caller: 05 and 02: are joined as given, and only the h is added.
    both(
        "hoursMinutesShort 05",
        [](const L10n& l) { return l.hoursMinutesShort(QStringLiteral("05"), QStringLiteral("02:")); },
        u"02:05h");
    // The time is inserted as the caller wrote it. This row and the next differ only in the word
    // "tomorrow", so a mix-up of the two operations shows.
    both(
        "availableFromTime", [](const L10n& l) { return l.availableFromTime(QStringLiteral("09:30")); },
        u"Available from 09:30");
    both(
        "availableFromTomorrowTime",
        [](const L10n& l) { return l.availableFromTomorrowTime(QStringLiteral("09:30")); },
        u"Available from tomorrow 09:30");
  }

  // Holding both variants to one expected text also shows that en_US changes none of these
  // operations, in line with the sixteen names in the completeness test, which are all plain
  // texts.
  void operationsJoinTheirPieces() {
    QFETCH(QString, english);
    QFETCH(QString, usEnglish);
    QFETCH(QString, expected);
    QCOMPARE(english, expected);
    QCOMPARE(usEnglish, expected);
  }

  // Arguments may hold names from outside, so anything in them that looks like a placeholder has
  // to come out unchanged. Filling in the arguments by repeated replacement, as chained
  // QString::arg() calls do, can replace a marker that an earlier argument brought in.
  void argumentsAreInsertedAsTheyAre() {
    const L10n english = lookupL10n(Locale(u"en"));
    QCOMPARE(english.mainWelcomeTitle(QStringLiteral("%1 {name} {0}")), u"Welcome to %1 {name} {0}");
    // The second argument comes first in the result, so %2 stands before {hours}. Neither is
    // expanded, and the h is the only character the text adds.
    QCOMPARE(english.hoursMinutesShort(QStringLiteral("{hours}"), QStringLiteral("%2")), u"%2{hours}h");
  }
};

// Supplies a main() without an application object, which is enough here because the tests only
// look up and compare texts.
QTEST_APPLESS_MAIN(L10nEnglishTest)
#include "l10n_english_test.moc"
