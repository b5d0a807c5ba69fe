#pragma once

#include "core/domain/image/image_model.h"

#include <QColor>
#include <QWidget>

#include <optional>

class AppContext;
class QGridLayout;

// The frame of a page: the panel's background behind the page's content. That is the panel's
// picture or video for the start screen or for the other screens, covering the page, or else its
// background colour (the theme's page colour when the panel names none that reads). It follows the
// session's panel; a new video address keeps the player and replaces only its video.
class BackgroundOverlay : public QWidget {
  Q_OBJECT
public:
  BackgroundOverlay(AppContext& app, bool isStart, QWidget* child, QWidget* parent = nullptr);

  QWidget* child() const { return child_; }
  // What lies under the content: a NetworkVideoPlayer, a CachedProgressiveImage, or none.
  QWidget* media() const { return media_; }
  const QColor& backgroundColor() const { return color_; }

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  struct Background {
    std::optional<ImageModel> image;
    std::optional<QString> color;
    bool operator==(const Background&) const = default;
  };

  void apply(const Background& background);
  void setMedia(QWidget* media);

  AppContext& app_;
  QWidget* child_;
  QWidget* media_ = nullptr;
  QGridLayout* layout_;
  QColor color_;
};
