/*
 * Puts a rich text label into a row and checks what its links, colours, pictures and height do.
 * Taps are mouse clicks aimed at the laid-out position of a word, so a click either comes back as
 * linkActivated or goes on to the row, which counts it. Link colours are read from the character
 * formats of the document. Pictures are looked for in the grabbed pixels and, on Linux, also in
 * the file accesses that the kernel reports.
 */
#include "ui/kit/text/safe_rich_text.h"
#include "ui/kit/text/safe_text_document.h"

#include <QAbstractTextDocumentLayout>
#include <QImage>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>

#ifdef Q_OS_LINUX
#include <sys/inotify.h>
#include <unistd.h>
#endif

using namespace Qt::StringLiterals;

namespace {

// The row a label sits in: it counts the taps that reach it.
class Row : public QWidget {
public:
  int taps = 0;

protected:
  // Accepting the press ends its way at the row; the tap is counted on the release, so one click
  // adds one.
  void mousePressEvent(QMouseEvent* event) override { event->accept(); }
  void mouseReleaseEvent(QMouseEvent*) override { ++taps; }
};

struct Shown {
  Row row;
  // The row owns the label. `row` has to stay declared above it, since members are built in that
  // order and the label needs a finished parent.
  SafeRichText* text = new SafeRichText(&row);

  explicit Shown(const QString& html) {
    QFont font;
    font.setPixelSize(20);
    text->setTextStyle(font, Qt::black);
    text->setHtml(html);
    row.resize(600, 200);
    // Style and text are set before this, because the height for 600 pixels depends on both.
    text->setGeometry(0, 0, 600, text->heightForWidth(600));
    row.show();
  }

  // The middle of the first character of `part` in the shown text.
  QPoint pointOf(const QString& part) const {
    const QTextDocument* document = text->document();
    // `part` must occur in the text; of several matches the first is taken, and upper and lower
    // case differ.
    const int position = document->toPlainText().indexOf(part);
    const QTextBlock block = document->findBlock(position);
    const int inBlock = position - block.position();
    const QTextLine line = block.layout()->lineForTextPosition(inBlock);
    const QRectF box = document->documentLayout()->blockBoundingRect(block);
    // A few pixels right of the character's left edge, so that the point is past the boundary with
    // the character before it.
    const qreal x = line.cursorToX(inBlock) + 3;
    // The line lies relative to its block and the block relative to the document, hence the sum.
    // The result is used as a point of the label, which holds as long as the document is drawn
    // from the label's top left corner.
    return QPointF(box.left() + x, box.top() + line.y() + line.height() / 2).toPoint();
  }

  void tap(const QString& part) const { QTest::mouseClick(text, Qt::LeftButton, {}, pointOf(part)); }
};

bool hasReddish(const QImage& image) {
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const QColor pixel = image.pixelColor(x, y);
      // Limits instead of an exact match, so a scaled or blended red still counts. Pure red (255,
      // 0, 0) passes, white fails on green and black fails on red.
      if (pixel.red() > 200 && pixel.green() < 80 && pixel.blue() < 80) {
        return true;
      }
    }
  }
  return false;
}

} // namespace

class SafeRichTextWidgetTest : public QObject {
  Q_OBJECT
private Q_SLOTS:
  // Each link reports its own text (that of its first part) and address; the text stays as it was.
  void aTapOnALinkReportsItsTextAndAddress_data() {
    QTest::addColumn<QString>("tapped");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QUrl>("address");
    QTest::newRow("first link") << "Terms"
                                << "Terms" << QUrl(u"https://kiosk.test/terms"_s);
    // The bold part splits this link into two runs, "Privacy" and " policy". A tap on the second
    // run must still report the text of the first.
    QTest::newRow("first part of the second") << "policy"
                                              << "Privacy" << QUrl(u"https://kiosk.test/privacy"_s);
    QTest::newRow("a file address is only reported") << "local"
                                                     << "local" << QUrl(u"file:///etc/passwd"_s);
    QTest::newRow("a script address is only reported") << "script"
                                                       << "script" << QUrl(u"javascript:alert(1)"_s);
  }

  void aTapOnALinkReportsItsTextAndAddress() {
    QFETCH(QString, tapped);
    QFETCH(QString, text);
    QFETCH(QUrl, address);
    Shown shown(u"I accept the <a href=\"https://kiosk.test/terms\">Terms</a> and the "
                u"<a href=\"https://kiosk.test/privacy\"><b>Privacy</b> policy</a>, "
                u"<a href=\"file:///etc/passwd\">local</a> <a href=\"javascript:alert(1)\">script</a>"_s);
    const QString before = shown.text->plainText();
    QSignalSpy links(shown.text, &SafeRichText::linkActivated);
    shown.tap(tapped);
    QCOMPARE(links.size(), 1);
    QCOMPARE(links.first().at(0).toString(), text);
    QCOMPARE(links.first().at(1).toUrl(), address);
    // A tap that a link has taken must not count for the row as well.
    QCOMPARE(shown.row.taps, 0);
    QCOMPARE(shown.text->plainText(), before);
  }

  // A tap on the text beside the links belongs to the row around it; a link without an address is text.
  void aTapBesideTheLinksGoesToTheRow() {
    Shown shown(u"Send me <a name=\"news\">news</a> and <a href=\"https://kiosk.test/x\">offers</a>"_s);
    QSignalSpy links(shown.text, &SafeRichText::linkActivated);
    shown.tap(u"Send"_s);
    shown.tap(u"news"_s);
    QCOMPARE(shown.row.taps, 2);
    QCOMPARE(links.size(), 0);
  }

  void linksTakeTheLinkColour() {
    Shown shown(u"Read the <a href=\"https://kiosk.test/terms\">Terms</a>"_s);
    // Set after the text, so links that are already in the document have to change colour too.
    shown.text->setLinkColor(QColor(0x12, 0x34, 0x56));
    // QTextCursor wants a document it may change; here it only reads, so the cast leaves the text
    // as it is.
    QTextCursor cursor(const_cast<SafeTextDocument*>(shown.text->document()));
    // charFormat() describes the character before the cursor. "Terms" starts at 9, so position 10
    // reads the format of its "T".
    cursor.setPosition(shown.text->plainText().indexOf(u"Terms"_s) + 1);
    QCOMPARE(cursor.charFormat().foreground().color(), QColor(0x12, 0x34, 0x56));
    QCOMPARE(cursor.charFormat().underlineColor(), QColor(0x12, 0x34, 0x56));
  }

  // Pictures by file, by path, by data, by the web and as backgrounds: none is read or drawn.
  void noPictureIsReadOrShown() {
    QTemporaryDir folder;
    const QString path = folder.filePath(u"red.png"_s);
    QImage red(60, 60, QImage::Format_RGB32);
    red.fill(Qt::red);
    // The picture must really exist: with a missing file the pixel check would pass even if the
    // label tried to load it.
    QVERIFY(red.save(path));
#ifdef Q_OS_LINUX
    // Without IN_NONBLOCK the first read() below would wait for an event that is not meant to
    // come.
    const int watcher = inotify_init1(IN_NONBLOCK);
    QVERIFY(watcher >= 0);
    // Watched only after saving, so that writing the picture does not count as an access.
    QVERIFY(inotify_add_watch(watcher, path.toLocal8Bit().constData(), IN_OPEN | IN_ACCESS) >= 0);
#endif
    const QString url = QUrl::fromLocalFile(path).toString();
    Shown shown(u"<p style=\"background-image: url(%1)\">A<img src=\"%1\" width=\"60\" height=\"60\">"
                u"<img src=\"%2\"><img src=\"https://cdn.kiosk.test/red.png\"></p>"
                u"<table background=\"%1\"><tr><td>B</td></tr></table>"
                u"<link rel=\"stylesheet\" href=\"%1\">"_s.arg(url, path));
    // simplified() turns the break between paragraph and table into one space. A placeholder
    // character left for a picture would spoil the match.
    QCOMPARE(shown.text->plainText().simplified(), u"A B"_s);
    QVERIFY(!hasReddish(shown.text->grab().toImage()));
#ifdef Q_OS_LINUX
    // An event is a fixed header with an optional name behind it. In too small a buffer read()
    // would fail as well, which would look like no event.
    char events[sizeof(inotify_event) + 256];
    // Comes after the grab, so parsing, layout and painting have all had their chance to open the
    // file.
    QCOMPARE(read(watcher, events, sizeof(events)), ssize_t(-1));
    // The watch itself works: a real open is seen.
    QFile(path).open(QIODevice::ReadOnly);
    QVERIFY(read(watcher, events, sizeof(events)) > 0);
    close(watcher);
#endif
  }

  void theHeightFollowsTheWidth() {
    Shown shown(u"<p>%1</p>"_s.arg(QString(u"word "_s).repeated(40)));
    // A third of the width needs about three times the lines; asking for more than twice the
    // height leaves room for uneven line breaks.
    QVERIFY(shown.text->heightForWidth(200) > 2 * shown.text->heightForWidth(600));
  }
};

QTEST_MAIN(SafeRichTextWidgetTest)
#include "safe_rich_text_widget_test.moc"
