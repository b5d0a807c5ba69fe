#pragma once

#include <chrono>
#include <optional>

// How long the client waits before it connects again, by how the last connection ended. The
// defaults are the service's own; tests shorten them.
struct ReconnectPauses {
  // A plain drop, a failed attempt, or a server asking for a reconnection (codes 4200-4299).
  std::chrono::milliseconds afterDrop = std::chrono::seconds(1);
  // A server that refuses this terminal (codes 4000-4099): it still tries again, slowly, since a
  // kiosk must recover without a person once the server lets it in.
  std::chrono::milliseconds afterRefusal = std::chrono::seconds(60);
  // A server that is over capacity (codes 4100-4199), or a connection that had to be cut: the pause
  // doubles from the first value up to the longest.
  std::chrono::milliseconds firstBackoff = std::chrono::seconds(1);
  std::chrono::milliseconds longestBackoff = std::chrono::seconds(60);

  bool operator==(const ReconnectPauses&) const = default;
};

// The pause before each reconnection: it follows the class of the code that ended the connection,
// and doubles over repeated back-offs until a connection succeeds.
class ReconnectBackoff {
public:
  enum class Reason { drop, refused, backoff };

  explicit ReconnectBackoff(ReconnectPauses pauses) : pauses_(pauses) {}

  // The class of a Pusher error or close code; none, or any code outside 4000-4199, is a drop.
  static Reason reasonForCode(std::optional<int> code);

  std::chrono::milliseconds next(Reason reason);
  // A connection that succeeded starts the doubling afresh.
  void reset() { backoff_ = std::chrono::milliseconds::zero(); }

private:
  ReconnectPauses pauses_;
  std::chrono::milliseconds backoff_ = std::chrono::milliseconds::zero();
};
