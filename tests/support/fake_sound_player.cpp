/*
 * Notes each asked name, then answers from a zero timer, so the callback runs from the event loop
 * after begin() has returned.
 */
#include "support/fake_sound_player.h"

#include <QTimer>

FakeSoundPlayer::FakeSoundPlayer(Outcome outcome, std::chrono::milliseconds startBound)
    : SoundPlayer(startBound), outcome_(outcome) {}

void FakeSoundPlayer::begin(const QString& asset, std::function<void(bool heard)> began) {
  asked_.append(asset);
  if (outcome_ == Outcome::neverBegins) {
    return;
  }
  QTimer::singleShot(0, [began, heard = outcome_ == Outcome::heard] { began(heard); });
}
