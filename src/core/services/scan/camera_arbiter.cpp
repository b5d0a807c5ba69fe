/*
 * Hands out the camera under rising token numbers, so an old token cannot release a newer claim.
 */
#include "core/services/scan/camera_arbiter.h"

std::optional<CameraArbiter::Token> CameraArbiter::claim() {
  if (holder_) {
    return std::nullopt;
  }
  holder_ = ++lastToken_;
  return holder_;
}

void CameraArbiter::release(Token token) {
  if (holds(token)) {
    holder_.reset();
  }
}
