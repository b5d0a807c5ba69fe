#pragma once

#include "core/domain/image/image_model.h"
#include "core/domain/image/image_source.h"
#include "ui/kit/media/image_fit.h"

#include <QWidget>

#include <QCoro/QCoroTask>

#include <memory>
#include <optional>
#include <vector>

// A server picture drawn as fast as it can be: the preview carried in the image itself at once, then
// the small and the large rendition as they arrive (the small one blurred until the large one is
// there), each fading in. An SVG address is drawn as a vector picture. Without an image, for a
// video, and when nothing of the picture could be had, the placeholder picture shows instead.
// A missing height or width lets the widget take what its layout gives; the width falls back to the
// image's own.
class CachedProgressiveImage : public QWidget {
  Q_OBJECT
public:
  enum class Stage { none, placeholder, svg, preview, thumbnail, full };
  Q_ENUM(Stage)

  CachedProgressiveImage(ImageSource& images, std::optional<ImageModel> image, std::optional<qreal> height,
                         std::optional<qreal> width, ImageFit fit, Qt::Alignment alignment,
                         QWidget* parent = nullptr);
  ~CachedProgressiveImage() override;

  // What is drawn on top now.
  Stage stage() const;
  QSize sizeHint() const override;

Q_SIGNALS:
  void stageChanged(CachedProgressiveImage::Stage stage);

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  struct Layer;

  QCoro::Task<> loadPicture(Stage rendition, QString address);
  QCoro::Task<> loadSvg(QString address);
  void settleFetch();
  void addLayer(std::unique_ptr<Layer> layer);
  void dropLayersBelowFull();
  void paintLayer(QPainter& painter, Layer& layer);

  ImageSource& images_;
  std::optional<qreal> height_;
  std::optional<qreal> width_;
  ImageFit fit_;
  Qt::Alignment alignment_;
  qreal ownWidth_ = 0;
  int fetchesRunning_ = 0;
  std::vector<std::unique_ptr<Layer>> layers_;
};
