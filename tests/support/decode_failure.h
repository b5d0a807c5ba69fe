#pragma once

#include "core/domain/json/decode_error.h"

#include <optional>
#include <utility>

// The decoding error a call raises, or nothing when it decodes.
template <typename Decode> std::optional<DecodeError> decodeFailure(Decode&& decode) {
  try {
    std::forward<Decode>(decode)();
  } catch (const DecodeError& e) {
    return e;
  }
  return std::nullopt;
}
