#pragma once

#include <exception>

// Thrown into a detached task whose owner (a page, a widget) went away while it waited: the task
// ends there, quietly. spawn() does not report it.
class AbandonedTask : public std::exception {
public:
  const char* what() const noexcept override { return "the task's owner went away"; }
};
