/*
 * Stacks a page's content over its background in one grid cell, with a plain colour painted
 * beneath both. The session's state is reduced to a Background for the start screen or for the
 * others, and apply() runs at once and then whenever that value changes. It picks the colour and
 * replaces the media through setMedia(), except when one video follows another.
 */
#include "ui/chrome/background_overlay.h"

#include "state/session/session_controller.h"
#include "ui/app/app_context.h"
#include "ui/app/state_binding.h"
#include "ui/kit/media/cached_progressive_image.h"
#include "ui/kit/media/network_video_player.h"
#include "ui/theming/app_color_theme.h"
#include "ui/theming/color_from_string.h"

#include <QGridLayout>
#include <QPainter>

BackgroundOverlay::BackgroundOverlay(AppContext& app, bool isStart, QWidget* child, QWidget* parent)
    : QWidget(parent), app_(app), child_(child), layout_(new QGridLayout(this)) {
  layout_->setContentsMargins(0, 0, 0, 0);
  layout_->setSpacing(0);
  if (child_) {
    layout_->addWidget(child_, 0, 0);
  }
  bindState(
      this, *app_.session(),
      [isStart](const SessionState& state) {
        if (!state.displayPanel) {
          return Background{};
        }
        const DisplayPanel& panel = *state.displayPanel;
        return isStart ? Background{panel.startBackgroundImage, panel.startBackgroundColor}
                       : Background{panel.backgroundImage, panel.backgroundColor};
      },
      [this](const Background& background) { apply(background); });
}

void BackgroundOverlay::apply(const Background& background) {
  const AppColorTheme colors;
  // With an image the colour is white whatever the panel names; without one, a missing or
  // unreadable colour gives white too.
  color_ = background.image ? colors.white : colorFromString(background.color).value_or(colors.white);
  update();
  if (!background.image) {
    setMedia(nullptr);
  } else if (!background.image->isVideo) {
    setMedia(new CachedProgressiveImage(app_.images(), background.image, std::nullopt, std::nullopt,
                                        ImageFit::cover, Qt::AlignCenter, this));
  } else if (auto* player = qobject_cast<NetworkVideoPlayer*>(media_)) {
    player->setUrl(background.image->largePath);
  } else {
    // The content stands over the video: until it plays, the page's colour shows, not a placeholder.
    setMedia(new NetworkVideoPlayer(app_.videos(), background.image->largePath,
                                    NetworkVideoPlayer::Placeholder::none, this));
  }
}

void BackgroundOverlay::setMedia(QWidget* media) {
  // Deleting the old widget also takes it out of the layout, which frees the cell for the new one.
  delete media_;
  media_ = media;
  if (!media_) {
    return;
  }
  // Ignored keeps the size of a large picture or video from driving the size of the page.
  media_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
  layout_->addWidget(media_, 0, 0);
  // Added after the content to the same cell, the media would cover it if it were not lowered.
  media_->lower();
}

void BackgroundOverlay::paintEvent(QPaintEvent*) {
  QPainter(this).fillRect(rect(), color_);
}
