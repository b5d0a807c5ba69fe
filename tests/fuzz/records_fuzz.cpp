// A resource of a server answer decoded as one domain record: the first byte picks the record ("a"
// the first, counted on round), the rest is the JSON object. A record that decodes must encode and
// print a text form that does not change with its secrets; the records the terminal stores and
// reads back must read back as themselves (the others' encodings are one-way by design).
#include "fuzz_input.h"

#include "core/domain/availability/availability_period.h"
#include "core/domain/booking/booking_order.h"
#include "core/domain/checkout_form/checkout_form.h"
#include "core/domain/checkout_form/checkout_rich_select_item.h"
#include "core/domain/checkout_form/checkout_submit_action.h"
#include "core/domain/customer/customer_model.h"
#include "core/domain/device/device_info.h"
#include "core/domain/device/pairing_data.h"
#include "core/domain/display_panel/display_panel.h"
#include "core/domain/error/error_model.h"
#include "core/domain/json/decode_error.h"
#include "core/domain/model_response/model_response.h"
#include "core/domain/order/checkout_result.h"
#include "core/domain/order/order_model.h"
#include "core/domain/print/saved_printer_device_model_info.h"
#include "core/domain/resource/resource.h"
#include "core/domain/scan/scan_result.h"
#include "core/domain/service/service_group.h"
#include "core/domain/service_configuration/service_configuration.h"

#include <iterator>

namespace {
enum class Stored { no, andReadBack };

// Another secret of the same presence: the text form must not tell the two apart.
QString otherSecret(const QString& secret) {
  return secret.isEmpty() ? secret : secret + u'x';
}
std::optional<QString> otherSecret(const std::optional<QString>& secret) {
  return secret ? std::optional(otherSecret(*secret)) : std::nullopt;
}

// The record with every secret it holds changed; nothing for a record without secrets.
template <typename Record> std::optional<Record> withOtherSecrets(const Record&) {
  return std::nullopt;
}
std::optional<DeviceInfo> withOtherSecrets(DeviceInfo device) {
  device.settingsCode = otherSecret(device.settingsCode);
  return device;
}
std::optional<PairingData> withOtherSecrets(PairingData pairing) {
  pairing.secret = otherSecret(pairing.secret);
  return pairing;
}
std::optional<OrderModel> withOtherSecrets(OrderModel order) {
  order.token = otherSecret(order.token);
  return order;
}
std::optional<DisplayPanel> withOtherSecrets(DisplayPanel panel) {
  panel.token = otherSecret(panel.token);
  panel.secret = otherSecret(panel.secret);
  if (panel.deviceInfo) {
    panel.deviceInfo = withOtherSecrets(*panel.deviceInfo);
  }
  return panel;
}

template <typename Record, Stored stored = Stored::no> void decode(const QJsonObject& json) {
  std::optional<Record> record;
  try {
    record = Record::fromJson(json);
  } catch (const DecodeError&) {
    return;
  }
  const QString text = record->toString();
  if (const std::optional<Record> other = withOtherSecrets(*record); other && other->toString() != text) {
    fuzz::fail("the text form shows a secret:", text);
  }
  const QJsonObject written = record->toJson();
  if constexpr (stored == Stored::andReadBack) {
    try {
      const Record again = Record::fromJson(written);
      if (again != *record) {
        fuzz::fail("a stored record does not read back as itself:",
                   record->toString() + u'\n' + again.toString());
      }
    } catch (const DecodeError& error) {
      fuzz::fail("a stored record cannot read its own JSON:", error.message());
    }
  }
}

void decodeLookup(const QJsonObject& json) {
  try {
    (void)modelResponseFromJson(json);
  } catch (const DecodeError&) {
  }
}

using Decoder = void (*)(const QJsonObject&);
// A record's place here is its letter.
constexpr Decoder kDecoders[] = {
    &decode<DisplayPanel>,
    &decode<BookingOrder>,
    &decode<CheckoutForm>,
    &decode<OrderModel>,
    &decode<ScanResult>,
    &decode<ServiceConfiguration>,
    &decode<Resource>,
    &decode<CustomerModel>,
    &decode<ErrorModel>,
    &decode<CheckoutResult>,
    &decode<ServiceGroup>,
    &decode<AvailabilityPeriod>,
    &decode<CheckoutRichSelectItem>,
    &decode<CheckoutSubmitAction>,
    &decode<DeviceInfo>,
    &decode<PairingData, Stored::andReadBack>,
    &decode<SavedPrinterDeviceModelInfo, Stored::andReadBack>,
    &decodeLookup,
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) {
    return 0;
  }
  const auto document = fuzz::jsonOf(fuzz::bytesOf(data + 1, size - 1));
  if (document && document->isObject()) {
    const auto pick = static_cast<std::uint8_t>(data[0] - 'a');
    kDecoders[pick % std::size(kDecoders)](document->object());
  }
  return 0;
}
