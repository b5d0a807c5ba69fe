/*
 * Points the backlight writer at ordinary files in a temporary folder, so the machine's own
 * display is left alone. A test lays out device folders with max_brightness and brightness files,
 * lets SysfsBacklight choose or drive one of them, and reads the brightness file back as raw
 * bytes. The root is emptied before each test, because a device left over from an earlier one
 * could be found in place of the expected one.
 */
#include "core/services/platform/sysfs_backlight_linux.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A failed QVERIFY returns from this helper only: the test is marked as failed, but its body runs
// on. The file is closed on return, so the text is on disk before the writer looks.
void writeFile(const QString& path, const QByteArray& text) {
  QVERIFY(QDir().mkpath(QFileInfo(path).path()));
  QFile file(path);
  QVERIFY(file.open(QIODevice::WriteOnly));
  file.write(text);
}

QByteArray readFile(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// The backlight writer against a folder laid out like /sys/class/backlight.
class SysfsBacklightTest : public QObject {
  Q_OBJECT
private:
  QTemporaryDir root_;

  QString device(const QString& name) const { return root_.filePath(name); }

private Q_SLOTS:
  void init() {
    QVERIFY(root_.isValid());
    // This deletes the root folder itself as well, which is why it is made again on the next line.
    QDir(root_.path()).removeRecursively();
    QVERIFY(QDir().mkpath(root_.path()));
  }

  void findsTheFirstDeviceWithAMaximumAndABrightnessFile() {
    writeFile(device("acpi_video0/max_brightness"), "0\n");
    writeFile(device("acpi_video0/brightness"), "0\n");
    writeFile(device("amdgpu_bl0/max_brightness"), "255\n"); // no brightness file
    writeFile(device("intel_backlight/max_brightness"), "1000\n");
    writeFile(device("intel_backlight/brightness"), "800\n");
    writeFile(device("zz_backlight/max_brightness"), "10\n");
    writeFile(device("zz_backlight/brightness"), "10\n");

    // acpi_video0 has a maximum of 0 and amdgpu_bl0 has no brightness file, so intel_backlight is
    // the first usable one by name. 0.3 of its 1000 gives 300, and zz_backlight must keep its old
    // text.
    const std::unique_ptr<SysfsBacklight> backlight = SysfsBacklight::find(root_.path());
    QVERIFY(backlight);
    backlight->setBrightness(0.3);
    QCOMPARE(readFile(device("intel_backlight/brightness")), QByteArray("300"));
    QCOMPARE(readFile(device("zz_backlight/brightness")), QByteArray("10\n"));
  }

  void writesTheLevelAsAShareOfTheMaximumClamped_data() {
    QTest::addColumn<double>("level");
    QTest::addColumn<QByteArray>("written");
    QTest::newRow("full") << 1.0 << QByteArray("937");
    // 0.2 × 937 is 187.4, which is written as 187.
    QTest::newRow("a fifth, rounded") << 0.2 << QByteArray("187");
    QTest::newRow("dark") << 0.0 << QByteArray("0");
    QTest::newRow("above full") << 1.5 << QByteArray("937");
    QTest::newRow("below dark") << -0.5 << QByteArray("0");
  }

  void writesTheLevelAsAShareOfTheMaximumClamped() {
    QFETCH(double, level);
    QFETCH(QByteArray, written);
    writeFile(device("panel/max_brightness"), "937\n");
    writeFile(device("panel/brightness"), "500\n");
    SysfsBacklight(device("panel"), 937).setBrightness(level);
    QCOMPARE(readFile(device("panel/brightness")), written);
  }

  void noUsableDeviceGivesNone() {
    QVERIFY(!SysfsBacklight::find(root_.path()));
    // Both files exist here, but the maximum is not a number, so the device must be passed over.
    writeFile(device("broken/max_brightness"), "bright\n");
    writeFile(device("broken/brightness"), "1\n");
    QVERIFY(!SysfsBacklight::find(root_.path()));
    QVERIFY(!SysfsBacklight::find(root_.filePath("missing")));
  }
};

QTEST_GUILESS_MAIN(SysfsBacklightTest)
#include "sysfs_backlight_test.moc"
