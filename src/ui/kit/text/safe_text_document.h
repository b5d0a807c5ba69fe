#pragma once

#include <QObject>
#include <QSizeF>
#include <QString>
#include <QTextDocument>
#include <QTextObjectInterface>
#include <QUrl>
#include <QVariant>

// A text document for HTML that a server sends, which never reaches outside the program: no
// picture, style sheet or other resource is read from a file, the network or a data address, and
// every picture takes no space and draws nothing. It follows no link; whoever shows it reports
// them. A value put into HTML the program builds itself goes in through QString::toHtmlEscaped.
class SafeTextDocument : public QTextDocument, public QTextObjectInterface {
  Q_OBJECT
  Q_INTERFACES(QTextObjectInterface)
public:
  explicit SafeTextDocument(QObject* parent = nullptr);

  // The markup without its pictures.
  void setSafeHtml(const QString& html);

  // The picture handler of the document's layout: nothing to load, nothing to draw.
  QSizeF intrinsicSize(QTextDocument* document, int position, const QTextFormat& format) override;
  void drawObject(QPainter* painter, const QRectF& rect, QTextDocument* document, int position,
                  const QTextFormat& format) override;

protected:
  // Qt's own loader reads local files and data addresses; this one gives nothing.
  QVariant loadResource(int type, const QUrl& name) override;

private:
  void removePictures();
};
