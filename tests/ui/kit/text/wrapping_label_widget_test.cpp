#include "ui/kit/text/wrapping_label.h"

#include <QTest>

#include <functional>

namespace {
using Change = std::function<void(QLabel&)>;

// The measures a layout asks of a label, at the widths a page's layout tries.
struct Measures {
  QSize hint;
  QSize minimum;
  QList<int> heights;
  bool operator==(const Measures&) const = default;
};

Measures measuresOf(const QLabel& label) {
  return Measures{label.sizeHint(),
                  label.minimumSizeHint(),
                  {label.heightForWidth(120), label.heightForWidth(300), label.heightForWidth(720)}};
}

void setUp(QLabel& label) {
  label.setTextFormat(Qt::PlainText);
  label.setWordWrap(true);
  label.setText(QStringLiteral("Thank you for your visit. You will be picked up shortly."));
}
} // namespace

class WrappingLabelTest : public QObject {
  Q_OBJECT
private Q_SLOTS:
  // Measured once, then changed: the label measures as a plain QLabel changed the same way, so a
  // measure it keeps never outlives what it was taken of.
  void measuresFollowEveryChange_data() {
    QTest::addColumn<Change>("change");
    QTest::newRow("longer text") << Change([](QLabel& label) {
      label.setText(label.text() + QStringLiteral(" Please take a seat until someone comes for you."));
    });
    QTest::newRow("larger font") << Change([](QLabel& label) {
      QFont font = label.font();
      font.setPixelSize(34);
      label.setFont(font);
    });
    QTest::newRow("no wrapping") << Change([](QLabel& label) { label.setWordWrap(false); });
    QTest::newRow("margin") << Change([](QLabel& label) { label.setMargin(24); });
    QTest::newRow("indent") << Change([](QLabel& label) { label.setIndent(40); });
    QTest::newRow("contents margins")
        << Change([](QLabel& label) { label.setContentsMargins(30, 10, 30, 10); });
  }

  void measuresFollowEveryChange() {
    QFETCH(Change, change);
    WrappingLabel label;
    setUp(label);
    const Measures before = measuresOf(label);
    QLabel plain;
    setUp(plain);
    QCOMPARE(before, measuresOf(plain));

    change(label);
    change(plain);

    QVERIFY(measuresOf(label) != before);
    QCOMPARE(measuresOf(label), measuresOf(plain));
  }
};

QTEST_MAIN(WrappingLabelTest)
#include "wrapping_label_widget_test.moc"
