/*
 * Checks that a device description joins fixed machine data with a battery level read afresh from
 * a sysfs folder. init empties the folder and adds a mains supply; a test then writes battery
 * files, builds a service over the folder and runs getDeviceInfo to its end with runTask. The last
 * test asks the real machine instead.
 */
#include "core/services/device_info/device_info_service.h"
#include "core/services/device_info/sysfs_battery_reader_linux.h"
#include "support/run_task.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Replaces a file that exists, since WriteOnly truncates, and closes it on return, so a reader
// sees the whole content.
void writeFile(const QString& path, const QByteArray& content) {
  QDir().mkpath(QFileInfo(path).path());
  QFile file(path);
  QVERIFY(file.open(QIODevice::WriteOnly));
  file.write(content);
}

const MachineDescription kMachine{"machine-1", "kiosk", "OptiPlex 3000", "LOBBY-PC", "Debian GNU/Linux 12"};

} // namespace

// The battery is read from a sysfs folder made by the test.
class DeviceInfoServiceTest : public QObject {
  Q_OBJECT
private:
  QTemporaryDir sysfs_;

  DeviceInfoService service() const {
    return DeviceInfoService(kMachine, std::make_unique<SysfsBatteryReader>(sysfs_.path()));
  }

private Q_SLOTS:
  void init() {
    QVERIFY(sysfs_.isValid());
    // The folder is shared by all tests of the object, so what the test before wrote has to go;
    // removeRecursively deletes the folder itself too, hence the mkpath.
    QDir(sysfs_.path()).removeRecursively();
    QDir().mkpath(sysfs_.path());
    writeFile(sysfs_.filePath("AC/type"), "Mains\n");
    writeFile(sysfs_.filePath("AC/online"), "1\n");
  }

  void describesTheMachineWithItsBattery() {
    writeFile(sysfs_.filePath("BAT0/type"), "Battery\n");
    writeFile(sysfs_.filePath("BAT0/capacity"), "57\n");
    const DeviceInfo info = runTask(service().getDeviceInfo());
    QCOMPARE(info, (DeviceInfo{"machine-1", "kiosk", "OptiPlex 3000", "LOBBY-PC", "Debian GNU/Linux 12", 57,
                               std::nullopt}));
  }

  void aPcWithoutBatteryIsFullyCharged_data() {
    QTest::addColumn<QByteArray>("capacity");
    // An empty capacity means that no BAT1 folder is written at all.
    QTest::newRow("no battery") << QByteArray();
    QTest::newRow("unreadable capacity") << QByteArray("unknown\n");
  }

  void aPcWithoutBatteryIsFullyCharged() {
    QFETCH(QByteArray, capacity);
    if (!capacity.isEmpty()) {
      writeFile(sysfs_.filePath("BAT1/type"), "Battery\n");
      writeFile(sysfs_.filePath("BAT1/capacity"), capacity);
    }
    QCOMPARE(runTask(service().getDeviceInfo()).batteryLevel, std::optional<qint64>(100));
  }

  void everyCallReadsTheBatteryAgain() {
    writeFile(sysfs_.filePath("BAT0/type"), "Battery\n");
    writeFile(sysfs_.filePath("BAT0/capacity"), "80\n");
    // One service serves both reads, so 79 after 80 shows that the level is not stored.
    const DeviceInfoService devices = service();
    QCOMPARE(runTask(devices.getDeviceInfo()).batteryLevel, std::optional<qint64>(80));
    writeFile(sysfs_.filePath("BAT0/capacity"), "79\n");
    const DeviceInfo later = runTask(devices.getDeviceInfo());
    QCOMPARE(later.batteryLevel, std::optional<qint64>(79));
    QCOMPARE(later.id, std::optional<QString>("machine-1"));
  }

  void thisMachineDescribesItself() {
    const DeviceInfoService machine = DeviceInfoService::forThisMachine();
    const DeviceInfo info = runTask(machine.getDeviceInfo());
    // The values depend on the machine that runs the test, so only their presence is checked.
    QVERIFY(info.os.has_value());
    QVERIFY(info.batteryLevel.has_value());
  }
};

QTEST_GUILESS_MAIN(DeviceInfoServiceTest)
#include "device_info_service_test.moc"
