#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <QUrl>
#include <QWidget>

#include <optional>

class SafeTextDocument;

// A text block of HTML that a server sends (a form's label, a legal document): shown with the text
// style and the link colour given, sized to its width, without any picture or other resource (see
// SafeTextDocument). A link is never followed here: a tap on one reports its text (that of its
// first part) and its address, whatever the scheme, and the receiver decides (only https opens a
// page). A tap beside the links goes on to the parent, so a row around the text still takes it.
class SafeRichText : public QWidget {
  Q_OBJECT
public:
  explicit SafeRichText(QWidget* parent = nullptr);

  void setHtml(const QString& html);
  // The body's font and colour; text the markup colours itself keeps its colour.
  void setTextStyle(const QFont& font, const QColor& color);
  // Links, with their underline, in this colour; none leaves them in the body's colour.
  void setLinkColor(const std::optional<QColor>& color);
  void setAlignment(Qt::Alignment alignment);

  QString plainText() const;
  // What is shown, laid out at the widget's width: for tests.
  const SafeTextDocument* document() const { return document_; }
  // The address of the link at a point of the widget; empty where there is none.
  QString linkAt(const QPoint& point) const;

  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

Q_SIGNALS:
  void linkActivated(const QString& text, const QUrl& address);

protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

private:
  void rebuild();
  int positionAt(const QPoint& point) const;
  // The text of the link's first part: the run of one format where the link begins.
  QString linkTextAt(int position) const;

  SafeTextDocument* document_;
  QString html_;
  QColor textColor_ = Qt::black;
  std::optional<QColor> linkColor_;
  Qt::Alignment alignment_ = Qt::AlignLeft;
  // The link a press began on; a release on the same link activates it.
  QString pressedLink_;
};
