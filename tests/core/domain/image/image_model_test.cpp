/*
 * Checks how an image model reads its JSON and writes it back. The helper image builds a complete
 * object and swaps one member, so each row tests a single field. failureOf reports the kind of
 * decode error a bad value raises: type for a missing value or the wrong JSON type, format for a
 * text with unusable content. Sizes are read from numbers or texts but written as texts.
 */
#include "core/domain/image/image_model.h"
#include "core/domain/json/decode_error.h"

#include <QTest>

Q_DECLARE_METATYPE(DecodeError::Kind)

namespace {
// Undefined stands for a missing member, which lets rows tell an absent field from an explicit
// null.
QJsonObject image(const QString& key, const QJsonValue& value) {
  QJsonObject object{{"id", "img"},       {"small_path", "s"}, {"medium_path", "m"},
                     {"large_path", "l"}, {"width", 640},      {"height", 480}};
  if (value.isUndefined()) {
    object.remove(key);
  } else {
    object.insert(key, value);
  }
  return object;
}

DecodeError::Kind failureOf(const QJsonObject& json) {
  try {
    ImageModel::fromJson(json);
  } catch (const DecodeError& e) {
    return e.kind();
  }
  // Reached only if decoding succeeded; throwing keeps a wrongly accepted value from being
  // reported as an error kind.
  throw std::logic_error("decoded");
}

const QByteArray kPng = QByteArray::fromHex("89504e470d0a1a0a");
} // namespace

class ImageModelTest : public QObject {
  Q_OBJECT
private Q_SLOTS:
  void readsThePreview_data() {
    QTest::addColumn<QJsonValue>("value");
    QTest::addColumn<std::optional<QByteArray>>("expected");
    QTest::newRow("data URL") << QJsonValue("data:image/png;base64,iVBORw0KGgo=") << std::optional(kPng);
    QTest::newRow("plain base64") << QJsonValue("iVBORw0KGgo=") << std::optional(kPng);
    // Minus and underscore are the URL-safe forms of plus and slash, with values 62 and 63, so the
    // four characters give the bytes fb ff bf.
    QTest::newRow("URL-safe alphabet") << QJsonValue("-_-_") << std::optional(QByteArray::fromHex("fbffbf"));
    // An empty text gives present but empty bytes, unlike null and a missing member, which give no
    // value.
    QTest::newRow("empty text") << QJsonValue("") << std::optional(QByteArray());
    QTest::newRow("null") << QJsonValue(QJsonValue::Null) << std::optional<QByteArray>();
    QTest::newRow("missing") << QJsonValue(QJsonValue::Undefined) << std::optional<QByteArray>();
  }

  void readsThePreview() {
    QFETCH(QJsonValue, value);
    QFETCH(std::optional<QByteArray>, expected);
    QCOMPARE(ImageModel::fromJson(image("preview_image_base64", value)).base64, expected);
  }

  void refusesBrokenPreviews_data() {
    QTest::addColumn<QJsonValue>("value");
    QTest::addColumn<DecodeError::Kind>("kind");
    // This prefix is not stripped as the PNG one is, so its colon and semicolon count as part of
    // the base64 text.
    QTest::newRow("svg+xml prefix stays and breaks it")
        << QJsonValue("data:image/svg+xml;base64,PHN2Zz4=") << DecodeError::Kind::format;
    // Eight bytes need twelve characters with padding; this is the valid preview without its final
    // equals sign, so only eleven are left.
    QTest::newRow("length not a multiple of four") << QJsonValue("iVBORw0KGgo") << DecodeError::Kind::format;
    QTest::newRow("foreign characters") << QJsonValue("iVBO*w0KGgo=") << DecodeError::Kind::format;
    QTest::newRow("a number") << QJsonValue(12) << DecodeError::Kind::type;
  }

  void refusesBrokenPreviews() {
    QFETCH(QJsonValue, value);
    QFETCH(DecodeError::Kind, kind);
    QCOMPARE(failureOf(image("preview_image_base64", value)), kind);
  }

  void readsSizesFromNumbersAndTexts_data() {
    QTest::addColumn<QJsonValue>("value");
    QTest::addColumn<double>("expected");
    QTest::newRow("integer") << QJsonValue(640) << 640.0;
    QTest::newRow("real") << QJsonValue(640.5) << 640.5;
    QTest::newRow("text") << QJsonValue("640") << 640.0;
    QTest::newRow("text with exponent") << QJsonValue("6.4e2") << 640.0;
  }

  void readsSizesFromNumbersAndTexts() {
    QFETCH(QJsonValue, value);
    QFETCH(double, expected);
    QCOMPARE(ImageModel::fromJson(image("width", value)).width, expected);
  }

  void refusesSizesThatAreNoNumbers_data() {
    QTest::addColumn<QJsonValue>("value");
    QTest::addColumn<DecodeError::Kind>("kind");
    QTest::newRow("missing") << QJsonValue(QJsonValue::Undefined) << DecodeError::Kind::type;
    QTest::newRow("null") << QJsonValue(QJsonValue::Null) << DecodeError::Kind::type;
    QTest::newRow("flag") << QJsonValue(true) << DecodeError::Kind::type;
    QTest::newRow("words") << QJsonValue("wide") << DecodeError::Kind::format;
    // Texts such as nan and -inf are numbers to many parsers, yet a size must be finite. 1e999
    // overflows a double and is refused as well.
    QTest::newRow("not a number") << QJsonValue("nan") << DecodeError::Kind::format;
    QTest::newRow("infinite") << QJsonValue("-inf") << DecodeError::Kind::format;
    QTest::newRow("beyond doubles") << QJsonValue("1e999") << DecodeError::Kind::format;
  }

  void refusesSizesThatAreNoNumbers() {
    QFETCH(QJsonValue, value);
    QFETCH(DecodeError::Kind, kind);
    QCOMPARE(failureOf(image("height", value)), kind);
  }

  void writesSizesInPlainDecimal_data() {
    QTest::addColumn<double>("size");
    QTest::addColumn<QString>("text");
    QTest::newRow("whole") << 1920.0 << "1920.0";
    QTest::newRow("fraction") << 640.5 << "640.5";
    QTest::newRow("a hundred thousand") << 100000.0 << "100000.0";
    // General number formatting would switch to an exponent for 1.5e21 and 0.000001; the written
    // text stays plain and has at least one decimal.
    QTest::newRow("large") << 1.5e21 << "1500000000000000000000.0";
    QTest::newRow("small") << 0.000001 << "0.000001";
    QTest::newRow("zero") << 0.0 << "0.0";
    QTest::newRow("negative") << -2.25 << "-2.25";
  }

  void writesSizesInPlainDecimal() {
    QFETCH(double, size);
    QFETCH(QString, text);
    const auto decoded = ImageModel::fromJson(image("height", size));
    QCOMPARE(decoded.toJson().value("height"), QJsonValue(text));
    // The text read back must give exactly the same double, so writing may not lose digits.
    QCOMPARE(ImageModel::fromJson(decoded.toJson()).height, size);
  }

  void writesPreviewAsTextAndSizesAsTexts() {
    const auto plain = ImageModel::fromJson(image("width", 1920));
    // A missing preview is written as an empty text, which reads back as empty bytes rather than
    // no value.
    QCOMPARE(plain.toJson().value("preview_image_base64"), QJsonValue(""));
    QCOMPARE(plain.toJson().value("width"), QJsonValue("1920.0"));
    QCOMPARE(ImageModel::fromJson(image("width", 640.5)).toJson().value("width"), QJsonValue("640.5"));

    const auto withPreview =
        ImageModel::fromJson(image("preview_image_base64", "data:image/png;base64,iVBORw0KGgo="));
    QCOMPARE(withPreview.toJson().value("preview_image_base64"), QJsonValue("iVBORw0KGgo="));
    QCOMPARE(ImageModel::fromJson(withPreview.toJson()), withPreview);
  }
};

QTEST_APPLESS_MAIN(ImageModelTest)
#include "image_model_test.moc"
