#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

// The format check of the test command's first phase fails on a tracked C++ file that differs from
// .clang-format, names that file alone, and passes once --fix has formatted the tree.
class CheckFormatTest : public QObject {
  Q_OBJECT
private:
  struct Run {
    int exitCode = -1;
    QString errors;
  };

  static Run run(const QString& program, const QStringList& arguments, const QString& folder) {
    QProcess process;
    process.setWorkingDirectory(folder);
    process.start(program, arguments);
    process.waitForFinished(60000);
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardError())};
  }

  static bool write(const QString& path, const QByteArray& text) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(text) == text.size();
  }

  // A checkout of its own: the project's format and check script, one formatted and one unformatted file.
  static bool makeCheckout(const QString& folder) {
    const QString source = QStringLiteral(KIOSK_TEST_SOURCE_DIR "/..");
    return QDir(folder).mkpath(QStringLiteral("scripts")) && QDir(folder).mkpath(QStringLiteral("src")) &&
           QFile::copy(source + QStringLiteral("/.clang-format"),
                       folder + QStringLiteral("/.clang-format")) &&
           QFile::copy(source + QStringLiteral("/scripts/check_format"),
                       folder + QStringLiteral("/scripts/check_format")) &&
           write(folder + QStringLiteral("/src/kept.h"), "#pragma once\n\nint kept(int a);\n") &&
           write(folder + QStringLiteral("/src/drifted.cpp"), "int  drifted( int a ){return a;}\n") &&
           run(QStringLiteral("git"), {QStringLiteral("init"), QStringLiteral("-q")}, folder).exitCode == 0 &&
           run(QStringLiteral("git"), {QStringLiteral("add"), QStringLiteral(".")}, folder).exitCode == 0;
  }

private Q_SLOTS:
  void aDriftedFileFailsTheCheckUntilItIsFormatted() {
    QTemporaryDir checkout;
    QVERIFY(makeCheckout(checkout.path()));
    const QString check = checkout.filePath(QStringLiteral("scripts/check_format"));

    const Run drifted = run(check, {}, checkout.path());
    QCOMPARE(drifted.exitCode, 1);
    QVERIFY2(drifted.errors.contains(QStringLiteral("[format]   src/drifted.cpp")),
             qPrintable(drifted.errors));
    QVERIFY2(!drifted.errors.contains(QStringLiteral("kept.h")), qPrintable(drifted.errors));

    QCOMPARE(run(check, {QStringLiteral("--fix")}, checkout.path()).exitCode, 0);
    const Run formatted = run(check, {}, checkout.path());
    QVERIFY2(formatted.exitCode == 0, qPrintable(formatted.errors));
  }
};

QTEST_GUILESS_MAIN(CheckFormatTest)
#include "check_format_test.moc"
