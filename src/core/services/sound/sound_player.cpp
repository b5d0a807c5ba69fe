#include "core/services/sound/sound_player.h"

#include <QTimer>

#include <QCoro/QCoroTimer>

#include <memory>
#include <optional>

QCoro::Task<bool> SoundPlayer::play(QString asset) {
  auto heard = std::make_shared<std::optional<bool>>();
  // Wakes the wait early once the playback told; it is the wait's own, so a late word finds it gone.
  auto wake = std::make_shared<QTimer>();
  wake->setSingleShot(true);
  const std::weak_ptr<QTimer> wakeLater = wake;
  begin(asset, [heard, wakeLater](bool playing) {
    if (heard->has_value()) {
      return;
    }
    *heard = playing;
    if (const std::shared_ptr<QTimer> timer = wakeLater.lock()) {
      timer->start(0);
    }
  });
  if (!heard->has_value()) {
    wake->start(startBound_);
    co_await qCoro(wake.get()).waitForTimeout();
  }
  co_return heard->value_or(false);
}
