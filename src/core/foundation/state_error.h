#pragma once

#include <stdexcept>

// What a state holder raises when it is used against its lifecycle.
class StateError : public std::logic_error {
public:
  using std::logic_error::logic_error;
};

// A closed holder asked to publish: an operation that outlived its screen, expected and harmless.
inline constexpr char kEmitAfterCloseMessage[] = "Cannot emit new states after calling close";
