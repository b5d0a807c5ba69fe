// A frame from the live-update server. Whatever parses must read back as the same frame once written
// again, and its data must be readable both ways a binder asks for it.
#include "fuzz_input.h"

#include "core/services/live_updates/pusher_message.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::optional<PusherMessage> message = PusherMessage::parse(fuzz::textOf(data, size));
  if (!message) {
    return 0;
  }
  (void)message->dataText();
  (void)message->dataObject();
  const QString written = message->toText();
  const std::optional<PusherMessage> again = PusherMessage::parse(written);
  if (!again || again->event != message->event || again->channel != message->channel ||
      again->data != message->data) {
    fuzz::fail("a frame does not read back as itself:", written);
  }
  return 0;
}
