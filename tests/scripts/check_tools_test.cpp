#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

// The set-up check names each tool that is missing with the Debian package that brings it, and
// scripts/setup installs every package it names: a machine set up by it passes the check.
class CheckToolsTest : public QObject {
  Q_OBJECT
private:
  static QString script(const QString& name) {
    return QStringLiteral(KIOSK_TEST_SOURCE_DIR "/../scripts/") + name;
  }

  struct Run {
    int exitCode = -1;
    QString output;
    QString errors;
  };

  static Run run(const QString& name, const QStringList& arguments,
                 const QString& path = qEnvironmentVariable("PATH")) {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("PATH"), path);
    process.setProcessEnvironment(environment);
    process.start(script(name), arguments);
    process.waitForFinished(30000);
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
  }

  // A folder that stands for this machine's PATH without one program: a link to every other program on it.
  static bool linkPathWithout(const QString& program, const QString& folder) {
    for (const QString& directory :
         qEnvironmentVariable("PATH").split(QLatin1Char(':'), Qt::SkipEmptyParts)) {
      for (const QFileInfo& entry : QDir(directory).entryInfoList(QDir::Files | QDir::Executable)) {
        const QString link = QDir(folder).filePath(entry.fileName());
        if (entry.fileName() != program && !QFileInfo::exists(link) &&
            !QFile::link(entry.absoluteFilePath(), link)) {
          return false;
        }
      }
    }
    return true;
  }

  static QStringList lines(const QString& text) { return text.split(QLatin1Char('\n'), Qt::SkipEmptyParts); }

private Q_SLOTS:
  void aMissingProgramIsNamedWithItsPackage_data() {
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("package");
    QTest::newRow("the linker of every preset") << "ld.lld"
                                                << "lld";
    QTest::newRow("the format checker") << "clang-format-14"
                                        << "clang-format-14";
    QTest::newRow("the walks' window lister") << "xprop"
                                              << "x11-utils";
    QTest::newRow("the print scheduler") << "cupsd"
                                         << "cups";
    QTest::newRow("the keyring daemon") << "gnome-keyring-daemon"
                                        << "gnome-keyring";
    QTest::newRow("the trust store's tool") << "update-ca-certificates"
                                            << "ca-certificates";
  }

  void aMissingProgramIsNamedWithItsPackage() {
    QFETCH(QString, program);
    QFETCH(QString, package);
    QTemporaryDir path;
    QVERIFY(linkPathWithout(program, path.path()));

    const Run check = run(QStringLiteral("check_tools"), {}, path.path());
    QCOMPARE(check.exitCode, 1);
    const QStringList missing =
        lines(check.errors).filter(QRegularExpression(QStringLiteral("^\\[check\\] missing ")));
    QCOMPARE(missing, QStringList{QStringLiteral("[check] missing program %1: install the Debian package %2")
                                      .arg(program, package)});
    QVERIFY2(check.errors.endsWith(QStringLiteral("apt-get install %1\n").arg(package)),
             qPrintable(check.errors));
  }

  void setUpInstallsEveryPackageTheCheckNames() {
    const Run checked = run(QStringLiteral("check_tools"), {QStringLiteral("--packages")});
    const Run installed = run(QStringLiteral("setup"), {QStringLiteral("--packages")});
    QCOMPARE(checked.exitCode, 0);
    QCOMPARE(installed.exitCode, 0);
    const QStringList named = lines(checked.output);
    QVERIFY(named.contains(QStringLiteral("lld")));
    const QStringList offered = lines(installed.output);
    const QSet<QString> setUp(offered.cbegin(), offered.cend());
    QStringList notSetUp;
    for (const QString& package : named) {
      if (!setUp.contains(package)) {
        notSetUp << package;
      }
    }
    QVERIFY2(notSetUp.isEmpty(), qPrintable(QStringLiteral("not installed by scripts/setup: ") +
                                            notSetUp.join(QLatin1Char(' '))));
  }
};

QTEST_GUILESS_MAIN(CheckToolsTest)
#include "check_tools_test.moc"
