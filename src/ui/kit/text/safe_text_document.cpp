#include "ui/kit/text/safe_text_document.h"

#include <QAbstractTextDocumentLayout>
#include <QList>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextFragment>

#include <algorithm>

SafeTextDocument::SafeTextDocument(QObject* parent) : QTextDocument(parent) {
  // Replaces the layout's own picture handler, which reads a picture's file directly when no
  // resource gives it.
  documentLayout()->registerHandler(QTextFormat::ImageObject, this);
  setResourceProvider([](const QUrl&) { return QVariant(); });
}

void SafeTextDocument::setSafeHtml(const QString& html) {
  setHtml(html);
  removePictures();
}

QSizeF SafeTextDocument::intrinsicSize(QTextDocument*, int, const QTextFormat&) {
  return {};
}

void SafeTextDocument::drawObject(QPainter*, const QRectF&, QTextDocument*, int, const QTextFormat&) {}

QVariant SafeTextDocument::loadResource(int, const QUrl&) {
  return {};
}

void SafeTextDocument::removePictures() {
  QList<int> positions;
  for (QTextBlock block = begin(); block.isValid(); block = block.next()) {
    for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
      const QTextFragment part = fragment.fragment();
      if (part.charFormat().isImageFormat()) {
        for (int offset = 0; offset < part.length(); ++offset) {
          positions.append(part.position() + offset);
        }
      }
    }
  }
  // From the end, so that the positions still to remove stay where they are.
  std::sort(positions.rbegin(), positions.rend());
  QTextCursor cursor(this);
  for (int position : positions) {
    cursor.setPosition(position);
    cursor.setPosition(position + 1, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
  }
}
