/*
 * Checks the plain functions behind the outcome pages: which document a booking prints, whether a
 * reprint is offered, and the titles, subtitles and countdown label. Each test is a table of
 * inputs and expected results, and its body is a single comparison. The functions get the panel,
 * error, print status, texts and current time as arguments, so no page, server or running clock is
 * needed. The expected texts are written out in English, so a changed wording in L10n has to be
 * changed here too.
 */
#include "ui/pages/check_in/check_in_failure_page.h"
#include "ui/pages/check_in/success_page.h"
#include "ui/pages/check_in/ticket_document.h"
#include "ui/pages/check_in/ticket_printing.h"

#include "l10n/l10n.h"

#include <QTest>

// Each type used as a table column is made known to Qt's meta-type system, which addColumn and
// QFETCH rely on.
Q_DECLARE_METATYPE(std::optional<DisplayPanel>)
Q_DECLARE_METATYPE(std::optional<BookingOrder>)
Q_DECLARE_METATYPE(std::optional<TicketDocument>)
Q_DECLARE_METATYPE(ErrorModel)
Q_DECLARE_METATYPE(StateStatus)

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

namespace {

// A fixed moment, 16 December 2026 at 09:00 UTC. Scan times are built relative to it and it is
// passed in as the current time, so the ages in the texts do not depend on when the test runs.
const TimePoint kNow =
    TimePoint(std::chrono::sys_days(std::chrono::year(2026) / 12 / 16).time_since_epoch() + 9h);

// The id is made from the resource, so two tiles of one resource share it, such as "tile-r1". Only
// their order in the list and their template tell them apart.
DisplayItem tile(const QString& resourceId, std::optional<QString> templateId) {
  DisplayItem item;
  item.id = u"tile-"_s + resourceId;
  item.resourceId = resourceId;
  item.documentTemplateId = std::move(templateId);
  return item;
}

// The main and the secondary tiles stay in separate lists, because the search for a document
// treats them differently.
DisplayPanel panelWith(QList<DisplayItem> tiles, QList<DisplayItem> secondary = {}) {
  DisplayPanel panel;
  panel.id = u"panel-1"_s;
  panel.widgets = std::move(tiles);
  panel.secondaryWidgets = std::move(secondary);
  return panel;
}

// With a parent id the booking stands for one on a child resource, whose tile is looked up under
// the parent.
BookingOrder bookingOn(const QString& resourceId, std::optional<QString> parentId = std::nullopt) {
  BookingOrder booking;
  booking.id = u"b-1"_s;
  booking.number = u"N-1"_s;
  Resource resource;
  resource.id = resourceId;
  resource.parentId = std::move(parentId);
  booking.resource = resource;
  return booking;
}

// Title and detail are filled with words that no expected text contains, so a subtitle that passes
// the server's text on fails its row.
ErrorModel scanError(ErrorType type, std::optional<ScanMeta> meta = std::nullopt) {
  ErrorModel error = ErrorModel::local(type);
  error.title = u"The server's own words"_s;
  error.detail = u"never shown"_s;
  error.scanMeta = std::move(meta);
  return error;
}

} // namespace

class OutcomeTextsTest : public QObject {
  Q_OBJECT
private Q_SLOTS:
  void theTemplateComesFromTheFirstMainTileOfTheResourceOrItsParent_data() {
    QTest::addColumn<std::optional<DisplayPanel>>("panel");
    QTest::addColumn<std::optional<BookingOrder>>("booking");
    QTest::addColumn<std::optional<TicketDocument>>("expected");
    const std::optional<TicketDocument> seven = TicketDocument{u"b-1"_s, u"t-7"_s};
    const DisplayPanel plain = panelWith({tile(u"r1"_s, u"t-7"_s)});
    QTest::newRow("own tile") << std::optional(plain) << std::optional(bookingOn(u"r1"_s)) << seven;
    // The child's own tile comes first and has a template, yet t-7 is expected: a parent's id
    // replaces the resource's own in the search and is not just a fallback.
    QTest::newRow("parent's tile, not the resource's own")
        << std::optional(panelWith({tile(u"child"_s, u"t-1"_s), tile(u"r1"_s, u"t-7"_s)}))
        << std::optional(bookingOn(u"child"_s, u"r1"_s)) << seven;
    // The first match ends the search even when it names no template; the t-7 behind it is not
    // used.
    QTest::newRow("first matching tile without template wins")
        << std::optional(panelWith({tile(u"r1"_s, std::nullopt), tile(u"r1"_s, u"t-7"_s)}))
        << std::optional(bookingOn(u"r1"_s)) << std::optional<TicketDocument>();
    QTest::newRow("first matching tile's template")
        << std::optional(panelWith({tile(u"r1"_s, u"t-7"_s), tile(u"r1"_s, u"t-8"_s)}))
        << std::optional(bookingOn(u"r1"_s)) << seven;
    // The only main tile belongs to r2. The one for r1 is in the secondary list, so the booking
    // has no document.
    QTest::newRow("secondary tiles are not searched")
        << std::optional(panelWith({tile(u"r2"_s, u"t-2"_s)}, {tile(u"r1"_s, u"t-7"_s)}))
        << std::optional(bookingOn(u"r1"_s)) << std::optional<TicketDocument>();
    QTest::newRow("no panel") << std::optional<DisplayPanel>() << std::optional(bookingOn(u"r1"_s))
                              << std::optional<TicketDocument>();
    QTest::newRow("no booking") << std::optional(plain) << std::optional<BookingOrder>()
                                << std::optional<TicketDocument>();
    // A booking without a resource gives nothing to match a tile with.
    BookingOrder withoutResource = bookingOn(u"r1"_s);
    withoutResource.resource.reset();
    QTest::newRow("no resource") << std::optional(plain) << std::optional(withoutResource)
                                 << std::optional<TicketDocument>();
    // The tile matches here, but the document is identified by the booking's id as well as the
    // template, so an empty id yields none.
    BookingOrder withoutId = bookingOn(u"r1"_s);
    withoutId.id.clear();
    QTest::newRow("no booking id") << std::optional(plain) << std::optional(withoutId)
                                   << std::optional<TicketDocument>();
  }

  void theTemplateComesFromTheFirstMainTileOfTheResourceOrItsParent() {
    QFETCH(std::optional<DisplayPanel>, panel);
    QFETCH(std::optional<BookingOrder>, booking);
    QFETCH(std::optional<TicketDocument>, expected);
    QCOMPARE(ticketDocumentFor(panel, booking), expected);
  }

  void theCountdownLabelShowsWholeSecondsBetweenZeroAndAThousand_data() {
    QTest::addColumn<qint64>("leftMs");
    QTest::addColumn<QString>("expected");
    // The number is padded to two digits, so 5 seconds read "05".
    QTest::newRow("just set") << qint64(5000) << u"Back to Start (05)"_s;
    // 4999 ms are 4 whole seconds; rounding would give "05" again.
    QTest::newRow("cut toward zero") << qint64(4999) << u"Back to Start (04)"_s;
    QTest::newRow("two digits") << qint64(15000) << u"Back to Start (15)"_s;
    // The page may stay past its deadline, for example while it is covered, so a negative rest is
    // shown as "00" and not as a minus.
    QTest::newRow("passed") << qint64(-3500) << u"Back to Start (00)"_s;
    // 5,000,000 ms are 5000 seconds, which are capped at 1000. Two digits are a minimum width, not
    // a limit.
    QTest::newRow("far off") << qint64(5'000'000) << u"Back to Start (1000)"_s;
  }

  void theCountdownLabelShowsWholeSecondsBetweenZeroAndAThousand() {
    QFETCH(qint64, leftMs);
    QFETCH(QString, expected);
    QCOMPARE(backToStartLabel(L10n(), std::chrono::milliseconds(leftMs)), expected);
  }

  void theSuccessTitleFollowsFlowDocumentAndPrint_data() {
    QTest::addColumn<bool>("isCheckIn");
    QTest::addColumn<bool>("hasDocument");
    QTest::addColumn<StateStatus>("status");
    QTest::addColumn<QString>("expected");
    // Check-out ignores both the document and the print: even a failed print leaves its title as
    // it is.
    QTest::newRow("check-out") << false << true << StateStatus::failure << u"Successfully checked-out"_s;
    // Without a document the print status means nothing, so the failure is not mentioned.
    QTest::newRow("check-in, no document")
        << true << false << StateStatus::failure << u"Successfully checked in"_s;
    QTest::newRow("printed") << true << true << StateStatus::success << u"Visitor badge is printed"_s;
    // Only a failure changes the wording; a print that has not begun already reads as printed. The
    // title therefore cannot serve as proof that the print is done.
    QTest::newRow("not printed yet") << true << true << StateStatus::initial << u"Visitor badge is printed"_s;
    QTest::newRow("print failed") << true << true << StateStatus::failure
                                  << u"Visitor badge is failed to print"_s;
  }

  void theSuccessTitleFollowsFlowDocumentAndPrint() {
    QFETCH(bool, isCheckIn);
    QFETCH(bool, hasDocument);
    QFETCH(StateStatus, status);
    QFETCH(QString, expected);
    QCOMPARE(successTitle(isCheckIn, hasDocument, status, L10n()), expected);
  }

  void theSuccessSubtitleIsThePanelsMessageInTheLanguageElseItsFirst_data() {
    QTest::addColumn<bool>("isCheckIn");
    QTest::addColumn<std::optional<DisplayPanel>>("panel");
    QTest::addColumn<QString>("expected");
    DisplayPanel messages = panelWith({});
    // German stands first while the test asks for "en", so a function that took the first message
    // would return "Danke!". The tags must come back unchanged, since the function hands the
    // message on as it is.
    messages.successLoc = {{u"de"_s, u"Danke!"_s}, {u"en"_s, u"Thanks <b>a lot</b>"_s}};
    DisplayPanel otherLanguage = panelWith({});
    // No message in "en" exists, so the first one is taken, whatever its language.
    otherLanguage.successLoc = {{u"fr"_s, u"Merci"_s}};
    DisplayPanel organization = panelWith({});
    organization.organization = Organization{};
    organization.organization->name = u"Stadtbibliothek"_s;
    QTest::newRow("the language's message") << true << std::optional(messages) << u"Thanks <b>a lot</b>"_s;
    QTest::newRow("only another language") << true << std::optional(otherLanguage) << u"Merci"_s;
    QTest::newRow("no message") << true << std::optional(panelWith({}))
                                << u"Thank you for your visit. You will be picked up shortly."_s;
    // A missing panel and a panel without messages lead to the same built-in sentence.
    QTest::newRow("no panel") << true << std::optional<DisplayPanel>()
                              << u"Thank you for your visit. You will be picked up shortly."_s;
    QTest::newRow("check-out") << false << std::optional(organization)
                               << u"Thank you for visiting Stadtbibliothek"_s;
    // The name is simply left empty, which keeps the space at the end. The panel's own messages
    // are not used for check-out.
    QTest::newRow("check-out without organization")
        << false << std::optional(messages) << u"Thank you for visiting "_s;
  }

  void theSuccessSubtitleIsThePanelsMessageInTheLanguageElseItsFirst() {
    QFETCH(bool, isCheckIn);
    QFETCH(std::optional<DisplayPanel>, panel);
    QFETCH(QString, expected);
    QCOMPARE(successSubtitle(isCheckIn, panel, u"en"_s, L10n()), expected);
  }

  void aReprintIsOfferedOnlyForAnAlreadyCheckedInBookingWithADocument_data() {
    QTest::addColumn<bool>("hasDocument");
    QTest::addColumn<ErrorModel>("error");
    QTest::addColumn<bool>("isCheckIn");
    QTest::addColumn<bool>("offered");
    // The only row with an offer; the rows below each break one condition. The last uses an error
    // without a type, which must not pass for an already scanned ticket.
    QTest::newRow("already checked in") << true << scanError(ErrorType::scanAlreadyScanned) << true << true;
    QTest::newRow("no document") << false << scanError(ErrorType::scanAlreadyScanned) << true << false;
    QTest::newRow("check-out") << true << scanError(ErrorType::scanAlreadyScanned) << false << false;
    QTest::newRow("another error") << true << scanError(ErrorType::scanTooEarly) << true << false;
    QTest::newRow("no type") << true << ErrorModel{} << true << false;
  }

  void aReprintIsOfferedOnlyForAnAlreadyCheckedInBookingWithADocument() {
    QFETCH(bool, hasDocument);
    QFETCH(ErrorModel, error);
    QFETCH(bool, isCheckIn);
    QFETCH(bool, offered);
    QCOMPARE(reprintOffered(hasDocument, error, isCheckIn), offered);
  }

  void theFailureTitleFollowsTheReprint_data() {
    QTest::addColumn<bool>("reprinted");
    QTest::addColumn<StateStatus>("status");
    QTest::addColumn<bool>("queueTicket");
    QTest::addColumn<bool>("isCheckIn");
    QTest::addColumn<QString>("expected");
    // The queue ticket chooses the noun: with one the text says "ticket", without one "badge".
    QTest::newRow("ticket failed") << true << StateStatus::failure << true << true
                                   << u"Visitor ticket is failed to print"_s;
    QTest::newRow("badge failed") << true << StateStatus::failure << false << true
                                  << u"Visitor badge is failed to print"_s;
    QTest::newRow("ticket printed") << true << StateStatus::success << true << true
                                    << u"Visitor ticket is printed"_s;
    // As with the success title, any status tested here other than failure reads as printed once a
    // reprint was made.
    QTest::newRow("badge printed") << true << StateStatus::initial << false << true
                                   << u"Visitor badge is printed"_s;
    // Before any reprint the print status is ignored: this row has a failure and the next a
    // success, and both get the plain title of their flow.
    QTest::newRow("check-in") << false << StateStatus::failure << true << true << u"Check-in failed"_s;
    QTest::newRow("check-out") << false << StateStatus::success << false << false << u"Check-out failed"_s;
  }

  void theFailureTitleFollowsTheReprint() {
    QFETCH(bool, reprinted);
    QFETCH(StateStatus, status);
    QFETCH(bool, queueTicket);
    QFETCH(bool, isCheckIn);
    QFETCH(QString, expected);
    QCOMPARE(failureTitle(reprinted, status, queueTicket, isCheckIn, L10n()), expected);
  }

  void theFailureSubtitleNamesTheReasonByKind_data() {
    QTest::addColumn<ErrorModel>("error");
    QTest::addColumn<QString>("expected");
    // A negative age puts the scan after kNow, as happens when the clocks of server and terminal
    // differ.
    const auto scannedAgo = [](std::chrono::seconds ago) {
      return ScanMeta{DateTime::utc(kNow - ago), std::nullopt};
    };
    // Takes the raw JSON value, so rows can hold fractions, texts and numbers far out of range.
    const auto advance = [](QJsonValue minutes) { return ScanMeta{std::nullopt, minutes}; };
    QTest::newRow("invalid") << scanError(ErrorType::scanInvalid)
                             << u"Your booking was canceled or rejected and cannot be checked-in."_s;
    QTest::newRow("unpaid") << scanError(ErrorType::scanUnpaid) << u"Your booking was not paid."_s;
    QTest::newRow("too late") << scanError(ErrorType::scanTooLate)
                              << u"Your booking already started and cannot be checked-in any longer."_s;
    QTest::newRow("not here") << scanError(ErrorType::scanResourceNotAllowed)
                              << u"Your booking cannot be check-in at this terminal."_s;
    // 90 seconds give "1m": only the largest unit is shown, and the remaining 30 seconds are
    // dropped.
    QTest::newRow("scanned 90 s ago") << scanError(ErrorType::scanAlreadyScanned, scannedAgo(90s))
                                      << u"Your booking was already checked-in 1m."_s;
    // The scan lies 30 seconds ahead, and its age is held at zero instead of going negative.
    QTest::newRow("scanned in the future") << scanError(ErrorType::scanAlreadyScanned, scannedAgo(-30s))
                                           << u"Your booking was already checked-in 0s."_s;
    // Empty meta and no meta at all, as in the next row, both lead to the sentence without an age.
    QTest::newRow("scanned, no time")
        << scanError(ErrorType::scanAlreadyScanned, ScanMeta{}) << u"Your booking was already checked-in."_s;
    QTest::newRow("scanned, no meta")
        << scanError(ErrorType::scanAlreadyScanned) << u"Your booking was already checked-in."_s;
    // From an hour on the advance is written as hours and minutes: 90 minutes become 01:30h.
    QTest::newRow("too early by 90 min")
        << scanError(ErrorType::scanTooEarly, advance(90))
        << u"You are too early for check-in, please come back 01:30h before your booking"_s;
    // The fraction is cut, not rounded, so 30.7 gives 30. Below an hour the short form in minutes
    // is used.
    QTest::newRow("too early by 30.7 min")
        << scanError(ErrorType::scanTooEarly, advance(30.7))
        << u"You are too early for check-in, please come back 30m before your booking"_s;
    // An advance that is not a number is treated like a missing one, and the sentence ends early.
    QTest::newRow("too early by a text")
        << scanError(ErrorType::scanTooEarly, advance(u"soon"_s)) << u"You are too early for check-in"_s;
    // The advance is capped at 10,000,000 minutes, which are 166666 hours and 40 minutes. Without
    // a cap, turning 1e300 into an integer would be undefined.
    QTest::newRow("too early by a huge number")
        << scanError(ErrorType::scanTooEarly, advance(1e300))
        << u"You are too early for check-in, please come back 166666:40h before your booking"_s;
    QTest::newRow("too early, no advance")
        << scanError(ErrorType::scanTooEarly) << u"You are too early for check-in"_s;
    QTest::newRow("no registration") << scanError(ErrorType::noEmailRegistration)
                                     << u"Incorrect e-mail address"_s;
    QTest::newRow("no check-in") << scanError(ErrorType::checkInNotAllowed) << u"No check-in available"_s;
    // Kinds without a sentence of their own fall back to the text for an invalid code.
    QTest::newRow("another kind") << scanError(ErrorType::resourceUnavailable)
                                  << u"The scanned code is invalid"_s;
    // An error without a kind gets the same fallback, and its own title and detail are not shown.
    QTest::newRow("no kind") << ErrorModel{u"Title"_s, u"Detail"_s, std::nullopt, std::nullopt}
                             << u"The scanned code is invalid"_s;
  }

  void theFailureSubtitleNamesTheReasonByKind() {
    QFETCH(ErrorModel, error);
    QFETCH(QString, expected);
    QCOMPARE(failureSubtitle(error, kNow, L10n()), expected);
  }
};

// Only functions that return values are tested, so an application object without a GUI is enough
// and no display is needed.
QTEST_GUILESS_MAIN(OutcomeTextsTest)
#include "outcome_texts_test.moc"
