/*
 * Covers decoding a display panel from JSON, its answers about booking, its copies, equality and
 * text form, and encoding it again. Many tests take a small object that decodes and insert the key
 * under test, so a result can be traced to that key; others load a full fixture. A data function
 * feeds the test that has its name without the _data ending. Decoding fails by throwing
 * DecodeError, whose kind separates a wrong JSON type, malformed text and an unsupported value.
 */
#include "core/domain/device/pairing_data.h"
#include "core/domain/display_panel/display_panel.h"
#include "core/domain/display_panel/panel_locale_converter.h"
#include "core/domain/display_panel/time_of_day_converter.h"
#include "core/domain/json/decode_error.h"

#include "support/json_fixture.h"

#include <QJsonArray>
#include <QTest>

// QTest handles column values through their meta types, which lets these types serve as data
// columns below.
Q_DECLARE_METATYPE(DecodeError::Kind)
Q_DECLARE_METATYPE(std::optional<Locale>)
Q_DECLARE_METATYPE(std::optional<TimeOfDay>)
Q_DECLARE_METATYPE(WidgetsPerPage)

namespace {
// Enough for a panel to decode; absent keys take the defaults checked in
// fillsDefaultsForMissingKeys. The pairing test relies on the id and secret given here.
QJsonObject minimalPanel() {
  return {{"id", "p1"}, {"name", "Lobby"}, {"timezone", "Europe/Berlin"}, {"secret", "s1"}};
}

// The object is taken by value, so the caller's one stays as it was. A key that already exists is
// overwritten.
QJsonObject with(QJsonObject object, const QString& key, const QJsonValue& value) {
  object.insert(key, value);
  return object;
}

// An undefined flag leaves the key out, which is a different case from false. The resource id
// follows from the tile id: "a2" gives "r-a2".
QJsonObject tile(const QString& id, const QJsonValue& allowBooking) {
  QJsonObject object{{"id", id}, {"resourceId", "r-" + id}};
  if (!allowBooking.isUndefined()) {
    object.insert("allowBooking", allowBooking);
  }
  return object;
}

// Returns an optional so that it compares directly with optional fields. It always holds a value,
// so the tests may dereference it.
std::optional<Locale> locale(const char* language, const char* country = "") {
  return Locale(QString::fromLatin1(language), QString::fromLatin1(country));
}
} // namespace

class DisplayPanelTest : public QObject {
  Q_OBJECT
private Q_SLOTS:
  void decodesTheServersPanelWhole() {
    const auto panel =
        DisplayPanel::fromJson(loadJsonFixture("core/domain/display_panel/fixtures/panel.json"));

    QCOMPARE(panel.id, QStringLiteral("9b2f6c1e-4d3a-4f7e-9a51-0c8e2d7b6a10"));
    QCOMPARE(panel.pairingCode, std::nullopt);
    QCOMPARE(panel.brightness, 20.0);
    QCOMPARE(panel.widgets.size(), 3);
    QCOMPARE(panel.widgets[0].serviceIds, QStringList({"svc-visit", "svc-delivery"}));
    QVERIFY(!panel.widgets[0].allowBooking);
    QVERIFY(panel.widgets[1].allowBooking);
    // A missing list and an empty one stay distinct: this tile has no list at all, while the next
    // one has a list without entries.
    QCOMPARE(panel.widgets[1].serviceIds, std::nullopt);
    QCOMPARE(panel.widgets[2].serviceIds, QStringList());
    QCOMPARE(panel.secondaryWidgets[0].resourceId, QStringLiteral("res-parking"));
    QCOMPARE(panel.activeFrom, (TimeOfDay{8, 30}));
    QCOMPARE(panel.maxWidgetsPerPage, WidgetsPerPage::count6);
    QCOMPARE(panel.deviceInfo->batteryLevel, 87);
    // A language that is missing or has no text becomes an empty string here, so the comparison
    // fails cleanly instead of reading an empty optional.
    QCOMPARE(panel.titleLoc.value("de").value_or(QString()), QStringLiteral("Willkommen"));
    QCOMPARE(panel.containerColor, std::nullopt);
    QCOMPARE(panel.scannerPosition, DisplayScannerPosition::bottomCenter);
    QVERIFY(panel.allowInteraction);
    QVERIFY(!panel.allowOffSchedule);
    QCOMPARE(panel.availableLocales, (QList<Locale>{*locale("de"), *locale("en"), *locale("de", "DE")}));
    QCOMPARE(panel.defaultLocale, locale("de", "DE"));
    QCOMPARE(panel.scannerType, ScannerType::camera);

    const Organization& organization = *panel.organization;
    QCOMPARE(organization.email, QStringLiteral("help@acme.example"));
    QCOMPARE(organization.location->latitude, 52.52);
    // Despite its name, the field holds the decoded bytes, not the base64 text.
    QCOMPARE(organization.logo->base64, QByteArray::fromBase64("iVBORw0KGgo="));
    QCOMPARE(organization.logo->width, 640.0);
    QCOMPARE(organization.negativeLogo, std::nullopt);
    QVERIFY(panel.backgroundImage->isVideo);
    QCOMPARE(panel.backgroundImage->base64, std::nullopt);
    QCOMPARE(panel.logo->id, QStringLiteral("img-panel-logo"));
    QCOMPARE(panel.startLogo, std::nullopt);

    // A second, separate decode must compare equal, so equality has to go by content through the
    // nested parts as well.
    QCOMPARE(DisplayPanel::fromJson(loadJsonFixture("core/domain/display_panel/fixtures/panel.json")), panel);
  }

  void failsWholeOnOneBadPart_data() {
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<DecodeError::Kind>("kind");
    QTest::addColumn<QString>("message"); // empty: any message
    QTest::newRow("missing secret") << "missing_secret" << DecodeError::Kind::type << "";
    // The value has the right JSON type but is not a supported one, hence the argument kind. The
    // message quotes the value and lists the accepted ones.
    QTest::newRow("unknown scanner type") << "unknown_scanner_type" << DecodeError::Kind::argument
                                          << "`usb` is not one of the supported values: none, camera, hid";
    QTest::newRow("bad base64 preview") << "bad_base64_preview" << DecodeError::Kind::format << "";
    QTest::newRow("location without city") << "location_without_city" << DecodeError::Kind::type << "";
  }

  void failsWholeOnOneBadPart() {
    QFETCH(QString, fixture);
    QFETCH(DecodeError::Kind, kind);
    QFETCH(QString, message);
    const auto json = loadJsonFixture("core/domain/display_panel/fixtures/" + fixture + ".json");
    try {
      DisplayPanel::fromJson(json);
      // Reached only if nothing was thrown. The try block is used because kind and message have to
      // be inspected, not just the exception type.
      QFAIL("decoded");
    } catch (const DecodeError& e) {
      QCOMPARE(e.kind(), kind);
      if (!message.isEmpty()) {
        QCOMPARE(e.message(), message);
      }
    }
  }

  void fillsDefaultsForMissingKeys() {
    const auto panel = DisplayPanel::fromJson(minimalPanel());
    // Interaction is on unless the server turns it off, whereas the four flags in the next line
    // start as off.
    QVERIFY(panel.allowInteraction);
    QVERIFY(!panel.allowBooking && !panel.allowCheckIn && !panel.closed && !panel.anonymize);
    // Touch support has a third state: with no key it stays unset and does not become false.
    QCOMPARE(panel.hasTouch, std::nullopt);
    QCOMPARE(panel.maxWidgetsPerPage, WidgetsPerPage::count4);
    QCOMPARE(panel.layout, DisplayPanelLayoutType::grid);
    QCOMPARE(panel.scannerPosition, std::nullopt);
    QCOMPARE(panel.scannerType, ScannerType::none);
    QVERIFY(panel.widgets.isEmpty() && panel.availableLocales.isEmpty());
    QCOMPARE(panel.defaultLocale, std::nullopt);

    // An explicit false has to win over the default of true.
    QVERIFY(!DisplayPanel::fromJson(with(minimalPanel(), "allow_interaction", false)).allowInteraction);
    // Unrecognised texts are tolerated here, in two ways: a layout falls back to grid, while a
    // scanner position becomes unknown, which differs from the nullopt of a missing key. An
    // unsupported scanner type, by contrast, fails the whole panel.
    QCOMPARE(DisplayPanel::fromJson(with(minimalPanel(), "layout", "list")).layout,
             DisplayPanelLayoutType::grid);
    QCOMPARE(DisplayPanel::fromJson(with(minimalPanel(), "scanner_position", "middle")).scannerPosition,
             DisplayScannerPosition::unknown);
    QCOMPARE(DisplayPanel::fromJson(with(minimalPanel(), "scanner_position", "TOP-CENTER")).scannerPosition,
             DisplayScannerPosition::unknown);
  }

  // The rows put the wrong type at different depths: directly under a key, inside a map, inside a
  // list and inside a tile. One bad entry is enough to reject the panel; it is not skipped.
  void refusesValuesOfTheWrongJsonType_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<QJsonValue>("value");
    QTest::newRow("text count") << "max_widgets_per_page" << QJsonValue("4");
    QTest::newRow("number locale") << "default_locale" << QJsonValue(3);
    QTest::newRow("number in a text map") << "title_i18n" << QJsonValue(QJsonObject{{"de", 1}});
    QTest::newRow("number in locales") << "locales" << QJsonValue(QJsonArray{"de", 2});
    QTest::newRow("text flag") << "closed" << QJsonValue("true");
    QTest::newRow("text opacity") << "input_opacity" << QJsonValue("0.5");
    QTest::newRow("tile without id") << "widgets" << QJsonValue(QJsonArray{QJsonObject{{"resourceId", "r"}}});
    QTest::newRow("tile that is a text") << "widgets" << QJsonValue(QJsonArray{"w1"});
  }

  void refusesValuesOfTheWrongJsonType() {
    QFETCH(QString, key);
    QFETCH(QJsonValue, value);
    try {
      DisplayPanel::fromJson(with(minimalPanel(), key, value));
      QFAIL("decoded");
    } catch (const DecodeError& e) {
      QCOMPARE(e.kind(), DecodeError::Kind::type);
    }
  }

  void readsLocaleTexts_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<std::optional<Locale>>("expected");
    // The formal variant is expressed through the country, so "de-formal" becomes de with DE. The
    // more usual spelling "de-DE" is not recognised, as a later row shows.
    QTest::newRow("de-formal") << "de-formal" << locale("de", "DE");
    QTest::newRow("en-us") << "en-us" << locale("en", "US");
    // The accepted text differs from the language code it yields: "ua" is read as uk.
    QTest::newRow("ua") << "ua" << locale("uk");
    QTest::newRow("fr") << "fr" << locale("fr");
    QTest::newRow("no") << "no" << locale("no");
    QTest::newRow("de-DE") << "de-DE" << std::optional<Locale>();
    QTest::newRow("en-US, case matters") << "en-US" << std::optional<Locale>();
    QTest::newRow("EN") << "EN" << std::optional<Locale>();
    QTest::newRow("xx") << "xx" << std::optional<Locale>();
  }

  void readsLocaleTexts() {
    QFETCH(QString, text);
    QFETCH(std::optional<Locale>, expected);
    QCOMPARE(PanelLocaleConverter::localeFromString(text), expected);
    // Going through the panel as well shows that an unknown text leaves the default locale empty
    // and does not make decoding throw.
    QCOMPARE(DisplayPanel::fromJson(with(minimalPanel(), "default_locale", text)).defaultLocale, expected);
  }

  void offeredLanguagesDropRepeatsAndFallBackToEnglish() {
    const auto panel = DisplayPanel::fromJson(
        with(minimalPanel(), "locales", QJsonArray{"de", "fr", "xx", "de-formal", "de", "en"}));
    // "xx" is dropped as unknown and the second "de" as a repeat. "de-formal" becomes de with DE
    // and ends up after en although it was listed before it, so the result does not keep the input
    // order.
    QCOMPARE(panel.availableLocales,
             (QList<Locale>{*locale("de"), *locale("fr"), *locale("en"), *locale("de", "DE")}));
  }

  void readsWorkingHourTexts_data() {
    QTest::addColumn<QJsonValue>("value");
    QTest::addColumn<std::optional<TimeOfDay>>("expected");
    // The seconds are accepted but not kept: "08:30:00" gives hour 8 and minute 30.
    QTest::newRow("with seconds") << QJsonValue("08:30:00") << std::optional(TimeOfDay{8, 30});
    QTest::newRow("short parts") << QJsonValue("8:5") << std::optional(TimeOfDay{8, 5});
    // A number gives no time at all instead of an error, unlike other keys, where a wrong JSON
    // type throws. Only text that cannot be read as a time fails the panel.
    QTest::newRow("a number") << QJsonValue(830) << std::optional<TimeOfDay>();
    QTest::newRow("null") << QJsonValue(QJsonValue::Null) << std::optional<TimeOfDay>();
  }

  void readsWorkingHourTexts() {
    QFETCH(QJsonValue, value);
    QFETCH(std::optional<TimeOfDay>, expected);
    QCOMPARE(DisplayPanel::fromJson(with(minimalPanel(), "active_from", value)).activeFrom, expected);
  }

  void malformedWorkingHoursFailThePanel_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("no colon") << "0830";
    // The last character is the letter o, not a zero, so the minute part is not a number.
    QTest::newRow("not a number") << "8:3o";
  }

  void malformedWorkingHoursFailThePanel() {
    QFETCH(QString, text);
    try {
      DisplayPanel::fromJson(with(minimalPanel(), "active_to", text));
      QFAIL("decoded");
    } catch (const DecodeError& e) {
      QCOMPARE(e.kind(), DecodeError::Kind::format);
    }
  }

  void writesWorkingHoursWithSeconds() {
    // Both parts are padded to two digits and zero seconds are added, so 9 and 5 become
    // "09:05:00".
    QCOMPARE(TimeOfDayConverter::todToJson(TimeOfDay{9, 5}), QJsonValue("09:05:00"));
    QCOMPARE(TimeOfDayConverter::todToJson(std::nullopt), QJsonValue(QJsonValue::Null));
  }

  // A count without a page size of its own moves up to the next one: 5 gives six and 7 gives nine.
  // Values below one are raised to one, but 10 is not lowered to nine; it gets the default of
  // four, as a missing or null count does.
  void widgetsPerPageFromCount_data() {
    QTest::addColumn<QJsonValue>("value");
    QTest::addColumn<WidgetsPerPage>("expected");
    QTest::newRow("absent") << QJsonValue(QJsonValue::Undefined) << WidgetsPerPage::count4;
    QTest::newRow("null") << QJsonValue(QJsonValue::Null) << WidgetsPerPage::count4;
    QTest::newRow("-3") << QJsonValue(-3) << WidgetsPerPage::count1;
    QTest::newRow("0") << QJsonValue(0) << WidgetsPerPage::count1;
    QTest::newRow("3") << QJsonValue(3) << WidgetsPerPage::count3;
    QTest::newRow("5") << QJsonValue(5) << WidgetsPerPage::count6;
    // Truncation has to come before moving up: 6.9 becomes 6 and stays at six, whereas moving up
    // first would give nine.
    QTest::newRow("6.9 truncates") << QJsonValue(6.9) << WidgetsPerPage::count6;
    QTest::newRow("7") << QJsonValue(7) << WidgetsPerPage::count9;
    QTest::newRow("9") << QJsonValue(9) << WidgetsPerPage::count9;
    QTest::newRow("10") << QJsonValue(10) << WidgetsPerPage::count4;
  }

  void widgetsPerPageFromCount() {
    QFETCH(QJsonValue, value);
    QFETCH(WidgetsPerPage, expected);
    QJsonObject json = minimalPanel();
    // The undefined row stands for a missing key, so nothing is inserted for it.
    if (!value.isUndefined()) {
      json.insert("max_widgets_per_page", value);
    }
    QCOMPARE(DisplayPanel::fromJson(json).maxWidgetsPerPage, expected);
  }

  void allowDisplayBooking_data() {
    const QJsonValue missing(QJsonValue::Undefined);
    QTest::addColumn<bool>("allowBooking");
    QTest::addColumn<QJsonArray>("widgets");
    QTest::addColumn<QJsonArray>("secondary");
    QTest::addColumn<bool>("expected");
    // A tile that does not mention booking counts as bookable, so only an explicit false rules it
    // out.
    QTest::newRow("a tile without the key") << true << QJsonArray{tile("a", missing)} << QJsonArray{} << true;
    QTest::newRow("one bookable of two")
        << true << QJsonArray{tile("a", false), tile("b", true)} << QJsonArray{} << true;
    QTest::newRow("panel refuses") << false << QJsonArray{tile("a", true)} << QJsonArray{} << false;
    QTest::newRow("no tile bookable") << true << QJsonArray{tile("a", false)} << QJsonArray{} << false;
    QTest::newRow("no tiles") << true << QJsonArray{} << QJsonArray{} << false;
    // Secondary tiles do not count, even if the panel and the tile itself both allow booking.
    QTest::newRow("only a secondary tile bookable")
        << true << QJsonArray{tile("a", false)} << QJsonArray{tile("b", true)} << false;
  }

  void allowDisplayBooking() {
    QFETCH(bool, allowBooking);
    QFETCH(QJsonArray, widgets);
    QFETCH(QJsonArray, secondary);
    QFETCH(bool, expected);
    QJsonObject json = with(minimalPanel(), "allow_booking", allowBooking);
    json.insert("widgets", widgets);
    json.insert("secondary_widgets", secondary);
    // The answer needs both the panel's own flag and at least one bookable main tile; neither is
    // enough alone.
    QCOMPARE(DisplayPanel::fromJson(json).allowDisplayBooking(), expected);
  }

  // A resource is bookable through a main tile of its own that allows booking, never a secondary one.
  void bookableResourcesAreThoseOfBookableMainTiles() {
    QJsonObject json = with(minimalPanel(), "allow_booking", true);
    json.insert("widgets", QJsonArray{tile("a", true), tile("b", false), tile("a2", true)});
    json.insert("secondary_widgets", QJsonArray{tile("c", true)});
    const DisplayPanel panel = DisplayPanel::fromJson(json);
    QList<Resource> resources;
    // The order differs on purpose from that of the tiles, to show which of the two the result
    // follows. "r-x" belongs to no tile, and "r-c" only to a secondary one.
    for (const char* id : {"r-c", "r-a2", "r-b", "r-a", "r-x"}) {
      Resource resource;
      resource.id = QString::fromLatin1(id);
      resources.append(resource);
    }

    QStringList bookable;
    for (const Resource& resource : panel.bookableResources(resources)) {
      bookable.append(resource.id);
    }

    // The result keeps the order of the resources passed in. Following the tiles would have put
    // "r-a" first.
    QCOMPARE(bookable, (QStringList{"r-a2", "r-a"}));
    QVERIFY(panel.tileAllowsBooking("r-a") && !panel.tileAllowsBooking("r-b") &&
            !panel.tileAllowsBooking("r-c"));
  }

  void equalityIgnoresMapOrderButNotTileOrder() {
    const auto a = DisplayPanel::fromJson(
        with(minimalPanel(), "title_i18n", QJsonObject{{"de", "Hallo"}, {"en", "Hi"}}));
    auto b = a;
    b.titleLoc = {{"en", "Hi"}, {"de", "Hallo"}};
    QCOMPARE(a, b);
    // Equal panels must hash alike, or lookups in hashed containers would miss them. The hash
    // therefore must not depend on the order of map entries either.
    QCOMPARE(qHash(a, 0), qHash(b, 0));

    const auto tiles =
        DisplayPanel::fromJson(with(minimalPanel(), "widgets", QJsonArray{tile("a", true), tile("b", true)}));
    auto swapped = tiles;
    // Both tiles stay the same and only their places change, so the inequality can come from
    // nothing but order.
    std::swap(swapped.widgets[0], swapped.widgets[1]);
    QVERIFY(tiles != swapped);
    // An empty tile list and a missing one decode to equal panels, unlike the service ids of a
    // tile, where the two differ.
    QVERIFY(DisplayPanel::fromJson(with(minimalPanel(), "widgets", QJsonArray{})) ==
            DisplayPanel::fromJson(minimalPanel()));
  }

  void replacesTheSettingsCodeOfItsDevice() {
    const auto panel =
        DisplayPanel::fromJson(loadJsonFixture("core/domain/display_panel/fixtures/panel.json"));
    const auto changed = panel.withSettingsCode(QStringLiteral("1234"));
    QCOMPARE(changed.deviceInfo->settingsCode, QStringLiteral("1234"));
    QCOMPARE(changed.deviceInfo->model, panel.deviceInfo->model);
    // Putting the old code back gives a panel equal to the first, which shows that the copy
    // changed nothing else that equality compares.
    QCOMPARE(changed.withSettingsCode(panel.deviceInfo->settingsCode), panel);

    const auto bare = DisplayPanel::fromJson(minimalPanel());
    // Without device details there is nowhere to keep the code. The panel comes back unchanged and
    // no device entry is created for it.
    QCOMPARE(bare.withSettingsCode(QStringLiteral("1234")), bare);
  }

  void pairingComesFromIdAndSecret() {
    const auto pairing = PairingData::fromPanel(DisplayPanel::fromJson(minimalPanel()));
    // The panel's id is written under "uuid", and its other fields do not reach the pairing data.
    QCOMPARE(pairing.toJson(), (QJsonObject{{"uuid", "p1"}, {"secret", "s1"}}));
  }

  void textFormHidesSecrets() {
    const auto panel =
        DisplayPanel::fromJson(loadJsonFixture("core/domain/display_panel/fixtures/panel.json"));
    const QString text = panel.toString();
    QVERIFY(
        text.startsWith("DisplayPanel(id: 9b2f6c1e-4d3a-4f7e-9a51-0c8e2d7b6a10, name: Reception north, "));
    // An empty pairing code shows as null, while the token and secret are masked.
    QVERIFY(text.contains("pairingCode: null, token: <redacted>, secret: <redacted>"));
    QVERIFY(text.contains("settingsCode: <redacted>"));
    // Searching for the raw values catches a leak through any part of the text, which checking the
    // masked labels alone would miss. A failure names the value it found.
    for (const char* secret : {"pT9xQ2vLm8KdR4sWn7YbE3hJ6fGa5cZu", "s3cr3t-7f1e9c", "4711"}) {
      QVERIFY2(!text.contains(secret), secret);
    }
    QVERIFY(text.endsWith("scannerType: ScannerType.camera)"));
  }

  void writesItsOwnFormsOfCountsAndLocales() {
    auto panel = DisplayPanel::fromJson(loadJsonFixture("core/domain/display_panel/fixtures/panel.json"));
    QJsonObject json = panel.toJson();
    // Empty fields are written too, such as the null pairing code below, so the total covers them.
    // Adding or removing an encoded key means changing this number.
    QCOMPARE(json.size(), 51);
    // The count goes out as text, but decoding takes a number and refuses text, so this output
    // cannot be passed back to fromJson as it is.
    QCOMPARE(json.value("max_widgets_per_page"), QJsonValue("count6"));
    // The list is written by language alone, so de with DE appears as a second "de". The default
    // locale in the next line keeps its country.
    QCOMPARE(json.value("locales"), QJsonValue(QJsonArray{"de", "en", "de"}));
    QCOMPARE(json.value("default_locale"), QJsonValue("de_DE"));
    QCOMPARE(json.value("active_to"), QJsonValue("18:00:00"));
    QCOMPARE(json.value("scanner_position"), QJsonValue("bottom-center"));
    QCOMPARE(json.value("scanner_type"), QJsonValue("camera"));
    QCOMPARE(json.value("pairing_code"), QJsonValue(QJsonValue::Null));
    QCOMPARE(json.value("widgets").toArray().size(), 3);
    QCOMPARE(json.value("organization").toObject().value("location").toObject().value("city"),
             QJsonValue("Berlin"));

    panel.defaultLocale = std::nullopt;
    panel.scannerPosition = std::nullopt;
    json = panel.toJson();
    // The two empty values are written differently: the locale as the text "null", the scanner
    // position as a JSON null.
    QCOMPARE(json.value("default_locale"), QJsonValue("null"));
    QCOMPARE(json.value("scanner_position"), QJsonValue(QJsonValue::Null));
  }
};

QTEST_APPLESS_MAIN(DisplayPanelTest)
#include "display_panel_test.moc"
