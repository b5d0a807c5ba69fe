#pragma once

#include <QtGlobal>

#include <optional>

// Lets one camera scanner of the process at a time use the camera. The scanner holds the camera
// from the start of its start-up until it disposes; each claim has its own token, so a start-up that
// ends after its claim was given back can tell.
class CameraArbiter {
public:
  using Token = quint64;

  // A token while nobody holds the camera, none otherwise.
  std::optional<Token> claim();
  // Gives the camera back; a stale token changes nothing.
  void release(Token token);
  bool holds(Token token) const { return holder_ == token; }
  bool isFree() const { return !holder_.has_value(); }

private:
  std::optional<Token> holder_;
  Token lastToken_ = 0;
};
