#pragma once

#include "core/foundation/clock.h"

#include <QString>
#include <QtGlobal>

#include <optional>

// Lets one camera scanner of the process at a time use the camera. The scanner holds the camera
// from the start of its start-up until it disposes; each claim has its own token, so a start-up that
// ends after its claim was given back can tell. It also keeps the last code a scanner handed on: a
// code still in front of the camera when the next scanner starts is the same visitor's.
class CameraArbiter {
public:
  using Token = quint64;

  struct HandledCode {
    QString code;
    TimePoint at;
  };

  // A token while nobody holds the camera, none otherwise.
  std::optional<Token> claim();
  // Gives the camera back; a stale token changes nothing.
  void release(Token token);
  bool holds(Token token) const { return holder_ == token; }
  bool isFree() const { return !holder_.has_value(); }

  void noteHandled(HandledCode code) { lastHandled_ = std::move(code); }
  const std::optional<HandledCode>& lastHandled() const { return lastHandled_; }

private:
  std::optional<Token> holder_;
  Token lastToken_ = 0;
  std::optional<HandledCode> lastHandled_;
};
