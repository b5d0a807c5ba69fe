/*
 * Writes, reads and deletes user data through short-lived services that share one access object,
 * and checks the outcome against the store itself. What is known about a value lives in that
 * shared access, so a new service on it answers like the old one, while a service on a fresh
 * access stands for a restarted program. A second, direct connection to the store changes or reads
 * entries without the access noticing. The store is emptied before each test, and the last test
 * destroys the keyring, so the order of the tests matters.
 */
#include "core/services/storage/user_data_service.h"
#include "support/lost_keyring.h"
#include "support/run_task.h"

#include <QRegularExpression>
#include <QTest>

Q_DECLARE_METATYPE(Locale)

// Runs against the real Secret Service that the test wrapper starts for this program alone.
class UserDataServiceIntegrationTest : public QObject {
  Q_OBJECT
  std::shared_ptr<UserDataAccess> access_ = std::make_shared<UserDataAccess>();
  // A new service at each call: what a later call still knows can only come from the shared access
  // or from the store, not from the service.
  UserDataService storage() const { return UserDataService(access_); }
  // A writer the terminal never has: what a service reads after it shows whether it asked the store.
  const KeychainStore outside_{};

private Q_SLOTS:
  // Qt Test runs this before each test function and each data row. It goes through the shared
  // access, so what that remembers from the test before is cleared along with the store.
  void init() { QVERIFY(!runTask(storage().deleteAll()).isFailure()); }

  void aValueSurvivesANewService() {
    QVERIFY(!runTask(storage().setToken(QStringLiteral("t-1"))).isFailure());
    QCOMPARE(runTask(storage().getToken()), std::optional<QString>(QStringLiteral("t-1")));
  }

  void nothingStoredReadsAsNone() {
    QCOMPARE(runTask(storage().getValue(UserDataKeys::language)), std::nullopt);
  }

  void anEmptyOrAbsentValueKeepsTheStoredOne() {
    const UserDataService storage = this->storage();
    QVERIFY(!runTask(storage.setToken(QStringLiteral("kept"))).isFailure());
    // Both writes report success although they change nothing; deleteToken() is the way to remove
    // a value.
    QVERIFY(!runTask(storage.setToken(QString())).isFailure());
    QVERIFY(!runTask(storage.setValue(UserDataKeys::token, std::nullopt)).isFailure());
    QCOMPARE(runTask(storage.getToken()), std::optional<QString>(QStringLiteral("kept")));
  }

  void deletingRemovesOneValueAndDeletingAllRemovesEvery() {
    const UserDataService storage = this->storage();
    QVERIFY(!runTask(storage.setToken(QStringLiteral("t"))).isFailure());
    QVERIFY(!runTask(storage.setValue(UserDataKeys::language, QStringLiteral("de"))).isFailure());
    QVERIFY(!runTask(storage.deleteToken()).isFailure());
    QCOMPARE(runTask(storage.getToken()), std::nullopt);
    QCOMPARE(runTask(storage.getValue(UserDataKeys::language)), std::optional<QString>(QStringLiteral("de")));

    QVERIFY(!runTask(storage.deleteAll()).isFailure());
    QCOMPARE(runTask(this->storage().getValue(UserDataKeys::language)), std::nullopt);
    // Read past the access, because a remembered absence alone would satisfy the line above even
    // if the entry were still stored.
    QCOMPARE(runTask(outside_.read(storageName(UserDataKeys::language))).value, std::nullopt);
    QVERIFY(!runTask(storage.deleteToken()).isFailure()); // nothing to delete is no failure
  }

  void aValueOrAbsenceOnceKnownIsNotReadAgain() {
    QVERIFY(!runTask(storage().setToken(QStringLiteral("written"))).isFailure());
    // This read finds nothing, and that absence is now remembered just as the written token is.
    QCOMPARE(runTask(storage().getValue(UserDataKeys::language)), std::nullopt);
    QCOMPARE(runTask(outside_.write(storageName(UserDataKeys::token), QStringLiteral("outside"))),
             std::nullopt);
    QCOMPARE(runTask(outside_.write(storageName(UserDataKeys::language), QStringLiteral("fr"))),
             std::nullopt);

    // The store now holds "outside" and "fr", so an answer of "written" and of none can only come
    // from memory.
    QCOMPARE(runTask(storage().getToken()), std::optional<QString>(QStringLiteral("written")));
    QCOMPARE(runTask(storage().getValue(UserDataKeys::language)), std::nullopt);
    // The next process knows nothing yet and asks the store.
    const UserDataService restarted(std::make_shared<UserDataAccess>());
    QCOMPARE(runTask(restarted.getToken()), std::optional<QString>(QStringLiteral("outside")));
    QCOMPARE(runTask(restarted.getValue(UserDataKeys::language)),
             std::optional<QString>(QStringLiteral("fr")));
  }

  void accessesStartedTogetherRunInTheOrderTheyCameIn() {
    const UserDataService storage = this->storage();
    QVERIFY(!runTask(storage.setToken(QStringLiteral("first"))).isFailure());
    // Started without waiting: a store reached out of order would let the read see "second".
    auto read1 = storage.getToken();
    auto write = storage.setToken(QStringLiteral("second"));
    auto read2 = storage.getToken();
    // Awaited in another order than started: the results must follow the order of the calls, not
    // the order in which they are collected. The first read still gives "first" although the write
    // has finished by then.
    QCOMPARE(runTask(std::move(read2)), std::optional<QString>(QStringLiteral("second")));
    QCOMPARE(runTask(std::move(read1)), std::optional<QString>(QStringLiteral("first")));
    QVERIFY(!runTask(std::move(write)).isFailure());
  }

  void theRegionComesBackWithItsCustomHost() {
    const UserDataService storage = this->storage();
    // After init() nothing is stored, so this is the default region, without a host.
    QCOMPARE(runTask(storage.getDataHostRegion()),
             (DataHostRegionWrapper{DataHostRegion::euCloud, std::nullopt}));

    const DataHostRegionWrapper custom{DataHostRegion::custom, QStringLiteral("host.test:8443")};
    QVERIFY(!runTask(storage.setDataHostRegion(custom)).isFailure());
    QCOMPARE(runTask(this->storage().getDataHostRegion()), custom);

    // A cloud region without host keeps the custom host stored.
    QVERIFY(!runTask(storage.setDataHostRegion({DataHostRegion::euPlusCloud, std::nullopt})).isFailure());
    // Region and host are separate entries: a missing host is an absent value, which leaves the
    // stored one alone. The host therefore comes back even beside a region that was set without
    // it.
    QCOMPARE(runTask(storage.getDataHostRegion()),
             (DataHostRegionWrapper{DataHostRegion::euPlusCloud, QStringLiteral("host.test:8443")}));
  }

  void anUnknownRegionIsTheFirstCloud() {
    const UserDataService storage = this->storage();
    QVERIFY(!runTask(storage.setValue(UserDataKeys::dataHostRegion, QStringLiteral("eu_cloud"))).isFailure());
    QCOMPARE(runTask(storage.getDataHostRegion()).region, DataHostRegion::euCloud);
  }

  void recordsSurviveAsJson() {
    const UserDataService storage = this->storage();
    const PairingData pairing{QStringLiteral("panel-1"), QStringLiteral("s3cret")};
    QVERIFY(!runTask(storage.setPairingData(pairing)).isFailure());
    // The exact stored text is compared, since records already in a keyring have to stay readable.
    // QJsonObject sorts its keys, so "secret" comes before "uuid" whatever the order of the
    // members.
    QCOMPARE(runTask(storage.getValue(UserDataKeys::pairingData)),
             std::optional<QString>(QStringLiteral("{\"secret\":\"s3cret\",\"uuid\":\"panel-1\"}")));
    QCOMPARE(runTask(this->storage().getPairingData()), std::optional(pairing));

    // The members left empty have to come back empty as well, since the whole record is compared
    // below.
    const SavedPrinterDeviceModelInfo printer{
        PrinterDeviceModel{PrinterConnectionType::usb, PrinterSourceType::others, QStringLiteral("KioskPDF"),
                           std::nullopt, std::nullopt, std::nullopt},
        std::nullopt, std::nullopt};
    QVERIFY(!runTask(storage.setPrinterData(printer)).isFailure());
    QCOMPARE(runTask(storage.getPrinterData()), std::optional(printer));
    QVERIFY(!runTask(storage.deletePrinterData()).isFailure());
    QCOMPARE(runTask(storage.getPrinterData()), std::nullopt);
  }

  // Three stages at which decoding can fail: the text does not parse, it parses but is no object,
  // or the object lacks a member.
  void aStoredRecordThatDoesNotDecodeIsDeleted_data() {
    QTest::addColumn<QString>("stored");
    QTest::newRow("not JSON") << QStringLiteral("{uuid: panel");
    QTest::newRow("a list") << QStringLiteral("[1]");
    QTest::newRow("secret missing") << QStringLiteral("{\"uuid\":\"panel-1\"}");
  }

  void aStoredRecordThatDoesNotDecodeIsDeleted() {
    QFETCH(QString, stored);
    const UserDataService storage = this->storage();
    QVERIFY(!runTask(storage.setToken(QStringLiteral("kept"))).isFailure());
    QVERIFY(!runTask(storage.setValue(UserDataKeys::pairingData, stored)).isFailure());
    // Has to be announced before the read that causes it. Qt Test also fails the test if the
    // warning does not come, so this line checks that the loss is logged.
    QTest::ignoreMessage(
        QtWarningMsg, QRegularExpression(QStringLiteral("Stored UserDataKeys.pairingData does not decode")));
    QCOMPARE(runTask(storage.getPairingData()), std::nullopt);
    // The raw entry is gone too, so the absence above is more than a failed decode reported as
    // none.
    QCOMPARE(runTask(storage.getValue(UserDataKeys::pairingData)), std::nullopt);
    // Only the broken entry goes.
    QCOMPARE(runTask(storage.getToken()), std::optional<QString>(QStringLiteral("kept")));
  }

  void aLanguageComesBackWithoutItsCountry_data() {
    QTest::addColumn<Locale>("chosen");
    QTest::addColumn<Locale>("restored");
    QTest::newRow("formal German") << Locale(u"de", u"DE") << Locale(u"de");
    QTest::newRow("US English") << Locale(u"en", u"US") << Locale(u"en");
    QTest::newRow("Czech") << Locale(u"cs") << Locale(u"cs");
  }

  void aLanguageComesBackWithoutItsCountry() {
    QFETCH(Locale, chosen);
    QFETCH(Locale, restored);
    QVERIFY(!runTask(storage().setLanguage(chosen)).isFailure());
    // Only the language part is restored: de with DE comes back as plain de, and cs, which had no
    // country, is unchanged.
    QCOMPARE(runTask(storage().getLanguage()), std::optional(restored));
  }

  void keysAreStoredUnderTheirNames() {
    // The entry name in the store is the bare key, while log messages use the form with the type
    // in front. Renaming a key would leave values stored under the old name unread.
    QCOMPARE(storageName(UserDataKeys::customHostUrl), QStringLiteral("customHostUrl"));
    QCOMPARE(enumTable<UserDataKeys>().textForm(UserDataKeys::pairingData),
             QStringLiteral("UserDataKeys.pairingData"));
  }

  // Last: the keyring, once its folder is gone, stays gone for the rest of this run.
  void aWriteTheStoreDidNotConfirmIsForgotten() {
    const UserDataService storage = this->storage();
    // Makes the access remember "old", so that a stale answer would be possible after the failed
    // write.
    QVERIFY(!runTask(storage.setToken(QStringLiteral("old"))).isFailure());
    QVERIFY(loseTheKeyring());
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression(QStringLiteral("Writing UserDataKeys.token failed")));
    QVERIFY(runTask(storage.setToken(QStringLiteral("new"))).isFailure());
    // Neither the old text nor the new is claimed: the store, which holds nothing now, is asked.
    QCOMPARE(runTask(this->storage().getToken()), std::nullopt);
  }
};

QTEST_GUILESS_MAIN(UserDataServiceIntegrationTest)
#include "user_data_service_integration_test.moc"
