/*
 * Checks a picture cache that keeps each URL's bytes in a file of one folder, within a byte bound.
 * The tests write and read through ImageCache and then look into the folder itself to count files
 * and see their names. The file's modification time tells when an entry was last used, which is
 * why age can move entries into the past.
 */
#include "core/services/images/image_cache.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace {

QUrl at(const QString& path) {
  return QUrl(QStringLiteral("https://cdn.kiosk.test") + path);
}

// Makes an entry look as if it was last used that many minutes ago.
void age(const QString& folder, int minutes) {
  // setFileTime needs an open file; ReadWrite opens it without cutting its content. Each time is
  // moved from its own value, so the order among entries stays.
  for (const QFileInfo& file : QDir(folder).entryInfoList(QDir::Files)) {
    QFile entry(file.filePath());
    entry.open(QIODevice::ReadWrite);
    entry.setFileTime(file.lastModified().addSecs(-60 * minutes), QFileDevice::FileModificationTime);
  }
}

} // namespace

class ImageCacheTest : public QObject {
  Q_OBJECT
private Q_SLOTS:
  void entriesAreNamedByHashesInsideTheFolder_data() {
    QTest::addColumn<QString>("path");
    QTest::newRow("plain") << "/images/logo.png";
    // A path like this would leave the folder if it were used as a file name.
    QTest::newRow("climbing out") << "/../../../etc/passwd";
    QTest::newRow("encoded slashes") << "/a%2F..%2F..%2Fb.png";
  }
  void entriesAreNamedByHashesInsideTheFolder() {
    QFETCH(QString, path);
    const QTemporaryDir root;
    const QString folder = root.filePath(QStringLiteral("images"));
    ImageCache cache(folder, 1024);
    QVERIFY(cache.write(at(path), "bytes"));
    const QFileInfoList files = QDir(folder).entryInfoList(QDir::Files);
    QCOMPARE(files.size(), 1);
    QVERIFY(QRegularExpression(QStringLiteral("^[0-9a-f]{64}$")).match(files.first().fileName()).hasMatch());
    QCOMPARE(QDir(root.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
             QStringList{QStringLiteral("images")});
    QCOMPARE(cache.read(at(path)), std::optional<QByteArray>("bytes"));
    QVERIFY(!cache.read(at(QStringLiteral("/other.png"))));
  }

  void theEntryUsedLongestAgoGoesFirst() {
    const QTemporaryDir root;
    // Three entries of 10 bytes fit into 35; the fourth makes 40 and forces one out.
    ImageCache cache(root.path(), 35);
    QVERIFY(cache.write(at(QStringLiteral("/a")), QByteArray(10, 'a')));
    QVERIFY(cache.write(at(QStringLiteral("/b")), QByteArray(10, 'b')));
    // Both entries are now ten minutes old. The read refreshes /a, so /b is the oldest when /d
    // arrives.
    age(root.path(), 10);
    // Reading /a makes it the newest.
    QVERIFY(cache.read(at(QStringLiteral("/a"))));
    QVERIFY(cache.write(at(QStringLiteral("/c")), QByteArray(10, 'c')));
    QVERIFY(cache.write(at(QStringLiteral("/d")), QByteArray(10, 'd')));
    QVERIFY(!cache.read(at(QStringLiteral("/b"))));
    QVERIFY(cache.read(at(QStringLiteral("/a"))));
    QVERIFY(cache.read(at(QStringLiteral("/c"))));
    QVERIFY(cache.read(at(QStringLiteral("/d"))));
  }

  // A rewritten entry counts once and a removed one no more: the folder is trimmed only once it is
  // really over its size, and then a tenth of it is freed.
  void aFullFolderIsTrimmedByATenthOnceItIsOver() {
    const QTemporaryDir root;
    ImageCache cache(root.path(), 50);
    for (const char* path : {"/a", "/b", "/c", "/d", "/e"}) {
      QVERIFY(cache.write(at(QString::fromLatin1(path)), QByteArray(10, 'x')));
    }
    // The folder is exactly full at 50. Counting /a twice would make 60 and trim too early;
    // removing /b leaves 40, and /f fills it to 50 again.
    QVERIFY(cache.write(at(QStringLiteral("/a")), QByteArray(10, 'y')));
    cache.remove(at(QStringLiteral("/b")));
    QVERIFY(cache.write(at(QStringLiteral("/f")), QByteArray(10, 'f')));
    QCOMPARE(QDir(root.path()).entryList(QDir::Files).size(), 5);

    // Now 60 bytes are over the bound. Trimming goes down to 45 or less, so two entries of 10 go
    // and 40 bytes in four files remain.
    QVERIFY(cache.write(at(QStringLiteral("/g")), QByteArray(10, 'g')));
    QCOMPARE(QDir(root.path()).entryList(QDir::Files).size(), 4);
    QVERIFY(cache.read(at(QStringLiteral("/g"))));
    QVERIFY(cache.read(at(QStringLiteral("/f"))));
  }

  void anEntryLargerThanTheBoundIsNotKept() {
    const QTemporaryDir root;
    ImageCache cache(root.path(), 8);
    QVERIFY(!cache.write(at(QStringLiteral("/big")), QByteArray(9, 'x')));
    QVERIFY(QDir(root.path()).entryList(QDir::Files).isEmpty());
  }

  void whatAnInterruptedWriteLeftIsCleanedUp() {
    const QTemporaryDir root;
    // The name has a suffix and is not 64 hex digits, so it cannot be an entry.
    QFile leftover(root.filePath(QStringLiteral("0123abcd.Xq1234")));
    QVERIFY(leftover.open(QIODevice::WriteOnly));
    leftover.write("half a picture");
    leftover.close();
    ImageCache cache(root.path(), 1024);
    QVERIFY(cache.write(at(QStringLiteral("/a")), "whole"));
    QCOMPARE(QDir(root.path()).entryList(QDir::Files).size(), 1);
    QVERIFY(!leftover.exists());
  }
};

QTEST_GUILESS_MAIN(ImageCacheTest)
#include "image_cache_test.moc"
