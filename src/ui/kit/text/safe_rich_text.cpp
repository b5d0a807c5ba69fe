/*
 * Shows HTML through a document it lays out and paints itself, and reports taps on links. The
 * setters store their value and call rebuild, which loads the markup anew and then colours the
 * links, so the setters may come in any order. Size hints, painting and hit tests all use that one
 * document, so its text width must match the widget's width whenever they are not measuring. A
 * press remembers the link under it, and the release compares against that.
 */
#include "ui/kit/text/safe_rich_text.h"

#include "ui/kit/text/safe_text_document.h"

#include <QAbstractTextDocumentLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextFragment>
#include <QtMath>

#include <utility>

namespace {

// Labels carry no outer margins and no paragraph gaps.
const QString kStyleSheet = QStringLiteral("p { margin-top: 0; margin-bottom: 0; }");

} // namespace

SafeRichText::SafeRichText(QWidget* parent) : QWidget(parent), document_(new SafeTextDocument(this)) {
  document_->setDocumentMargin(0);
  document_->setDefaultStyleSheet(kStyleSheet);
  // Without tracking, move events come only while a button is down, and the cursor would not
  // change over a link.
  setMouseTracking(true);
  QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  // Layouts ask for heightForWidth only when the size policy says so.
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
}

void SafeRichText::setHtml(const QString& html) {
  html_ = html;
  rebuild();
  // Painted from a document of its own, the text is unknown to Qt unless it is named.
  setAccessibleName(plainText());
}

void SafeRichText::setTextStyle(const QFont& font, const QColor& color) {
  setFont(font);
  textColor_ = color;
  rebuild();
}

void SafeRichText::setLinkColor(const std::optional<QColor>& color) {
  linkColor_ = color;
  rebuild();
}

void SafeRichText::setAlignment(Qt::Alignment alignment) {
  alignment_ = alignment;
  rebuild();
}

QString SafeRichText::plainText() const {
  return document_->toPlainText();
}

// Starts from html_ each time, so link formats merged by an earlier call do not linger. The links
// are coloured after the markup is loaded, since loading replaces the whole content.
void SafeRichText::rebuild() {
  document_->setDefaultFont(font());
  QTextOption option = document_->defaultTextOption();
  option.setAlignment(alignment_);
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  document_->setDefaultTextOption(option);
  document_->setSafeHtml(html_);
  QTextCharFormat link;
  link.setForeground(linkColor_.value_or(textColor_));
  link.setFontUnderline(true);
  link.setUnderlineColor(linkColor_.value_or(textColor_));
  QTextCursor cursor(document_);
  for (QTextBlock block = document_->begin(); block.isValid(); block = block.next()) {
    for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
      const QTextFragment part = fragment.fragment();
      if (!part.charFormat().anchorHref().isEmpty()) {
        cursor.setPosition(part.position());
        // Moving with KeepAnchor selects the fragment: one at position 5 with length 4 selects 5
        // to 9. Merging then changes only the properties set in link and leaves the address and
        // weight alone.
        cursor.setPosition(part.position() + part.length(), QTextCursor::KeepAnchor);
        cursor.mergeCharFormat(link);
      }
    }
  }
  // A text width of -1 lays the text out without a width limit.
  document_->setTextWidth(width() > 0 ? width() : -1);
  updateGeometry();
  update();
}

int SafeRichText::heightForWidth(int width) const {
  // Measured on the shown document itself: a copy would be a plain document, which loads pictures.
  const qreal shown = document_->textWidth();
  document_->setTextWidth(width);
  const int height = qCeil(document_->size().height());
  // The width is only borrowed for measuring; left changed, painting and hit tests would follow
  // the measured layout instead of the shown one.
  document_->setTextWidth(shown);
  return height;
}

QSize SafeRichText::sizeHint() const {
  const int idealWidth = qCeil(document_->idealWidth());
  return {idealWidth, heightForWidth(idealWidth)};
}

QSize SafeRichText::minimumSizeHint() const {
  // A minimum width of 0 lets a layout narrow the text freely; the height is then that of the
  // current width, or of the ideal width while there is none.
  return {0, heightForWidth(width() > 0 ? width() : sizeHint().width())};
}

void SafeRichText::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  QAbstractTextDocumentLayout::PaintContext context;
  context.palette = palette();
  // The layout draws text without a colour of its own in the palette's Text colour.
  context.palette.setColor(QPalette::Text, textColor_);
  context.clip = rect();
  document_->documentLayout()->draw(&painter, context);
}

void SafeRichText::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  document_->setTextWidth(width());
}

int SafeRichText::positionAt(const QPoint& point) const {
  // With ExactHit a point that is not on text gives -1, which the release handler checks for.
  return document_->documentLayout()->hitTest(point, Qt::ExactHit);
}

QString SafeRichText::linkAt(const QPoint& point) const {
  return document_->documentLayout()->anchorAt(point);
}

QString SafeRichText::linkTextAt(int position) const {
  const QTextBlock block = document_->findBlock(position);
  QString runHref;
  QString runText;
  for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
    const QTextFragment part = fragment.fragment();
    const QString href = part.charFormat().anchorHref();
    // A new address starts a new run, and later fragments with the same address keep its first
    // text. In a link whose "Terms " is plain and "of use" bold, a tap on "of use" still returns
    // "Terms ".
    if (href != runHref) {
      runHref = href;
      runText = part.text();
    }
    if (part.contains(position)) {
      return href.isEmpty() ? QString() : runText;
    }
  }
  return {};
}

void SafeRichText::mousePressEvent(QMouseEvent* event) {
  pressedLink_ = linkAt(event->position().toPoint());
  if (pressedLink_.isEmpty()) {
    // An ignored press goes on to the parent, which then also receives the release.
    event->ignore();
    return;
  }
  event->accept();
}

void SafeRichText::mouseReleaseEvent(QMouseEvent* event) {
  const QPoint point = event->position().toPoint();
  // Taken and cleared at once, so one press can activate a link once at most.
  const QString link = std::exchange(pressedLink_, QString());
  if (link.isEmpty()) {
    event->ignore();
    return;
  }
  event->accept();
  const int position = positionAt(point);
  if (linkAt(point) == link && position >= 0) {
    Q_EMIT linkActivated(linkTextAt(position), QUrl(link));
  }
}

void SafeRichText::mouseMoveEvent(QMouseEvent* event) {
  setCursor(linkAt(event->position().toPoint()).isEmpty() ? Qt::ArrowCursor : Qt::PointingHandCursor);
  // Ignored even over a link, so the parent can follow the pointer as well.
  event->ignore();
}
