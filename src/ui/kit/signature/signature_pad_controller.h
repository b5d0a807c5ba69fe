#pragma once

#include <QColor>
#include <QList>
#include <QObject>
#include <QPointF>
#include <QString>

#include <optional>

// The strokes a finger draws on the signature pad, grouped by touch. Owned by the page that shows the
// pad; the pad draws into it and the page reads emptiness and the drawing from it.
class SignaturePadController : public QObject {
  Q_OBJECT
public:
  using Stroke = QList<QPointF>;

  explicit SignaturePadController(QObject* parent = nullptr);

  // A new stroke with its first point; a tap alone is a stroke too.
  void beginStroke(QPointF point);
  // Adds to the stroke under way; without one it begins one.
  void addPoint(QPointF point);
  void endStroke();
  void clear();

  bool isEmpty() const { return strokes_.isEmpty(); }
  const QList<Stroke>& strokes() const { return strokes_; }
  const QColor& penColor() const { return penColor_; }
  double penWidth() const { return penWidth_; }

  // The drawing as SVG text, 4 units from the top and left of its view box, the newest stroke first;
  // none without a point.
  std::optional<QString> toSvg() const;

Q_SIGNALS:
  // After every new point and after clearing.
  void changed();

private:
  QList<Stroke> strokes_;
  bool drawing_ = false;
  QColor penColor_{Qt::black};
  double penWidth_ = 4.0;
};
