#pragma once

#include "core/domain/device/device_info.h"
#include "core/domain/display_panel/display_item.h"
#include "core/domain/display_panel/display_panel_layout_type.h"
#include "core/domain/display_panel/display_scanner_position.h"
#include "core/domain/display_panel/scanner_type.h"
#include "core/domain/display_panel/widgets_per_page.h"
#include "core/domain/image/image_model.h"
#include "core/domain/json/member_order.h"
#include "core/domain/json/record_hash.h"
#include "core/domain/json/text_map.h"
#include "core/domain/organization/organization.h"
#include "core/domain/resource/resource.h"
#include "core/domain/time/time_of_day.h"
#include "core/domain/time/zoned_date_time.h"
#include "core/foundation/clock.h"
#include "l10n/locale.h"

#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

// The terminal's configuration as the server keeps it. Colours are the server's texts; they become
// colours only where a screen reads them. The localized-text maps are keyed by language code, in the
// order the server gave them.
struct DisplayPanel {
  QString id;
  QString name;
  QString timezone; // the zone of the terminal's business: working hours are expressed in it
  std::optional<QString> pairingCode;
  std::optional<QString> token; // "personal_access_token"
  QString secret;
  std::optional<bool> hasTouch;
  std::optional<double> brightness; // percent outside the working hours; nothing means 100
  std::optional<Organization> organization;
  QList<DisplayItem> widgets;
  QList<DisplayItem> secondaryWidgets;
  std::optional<TimeOfDay> activeFrom;
  std::optional<TimeOfDay> activeTo;
  WidgetsPerPage maxWidgetsPerPage = WidgetsPerPage::count4;
  bool anonymize = false;
  std::optional<QString> activeDays; // comma-separated day numbers
  std::optional<DeviceInfo> deviceInfo;
  DisplayPanelLayoutType layout = DisplayPanelLayoutType::grid;
  bool showQrCodes = false;
  TextMap titleLoc;
  TextMap subtitleLoc;
  TextMap successLoc;
  std::optional<ImageModel> startBackgroundImage;
  std::optional<ImageModel> backgroundImage;
  std::optional<QString> startBackgroundColor;
  std::optional<QString> backgroundColor;
  std::optional<QString> accentColor;
  std::optional<QString> containerColor;
  std::optional<QString> secondaryColor;
  std::optional<QString> textColor;
  std::optional<QString> secondaryTextColor;
  std::optional<QString> tertiaryTextColor;
  std::optional<QString> primaryActionColor;
  std::optional<QString> inputBackgroundColor;
  std::optional<double> inputOpacity;
  std::optional<DisplayScannerPosition> scannerPosition;
  bool allowBooking = false;
  bool allowAnonymousBooking = false;
  bool allowCheckIn = false;
  bool allowCheckout = false;
  bool showStartScreen = false;
  bool allowOffSchedule = false;
  bool checkInAll = false;
  bool closed = false;
  bool allowInteraction = true; // false: the terminal only scans
  TextMap closedMessageLoc;
  QList<Locale> availableLocales;
  std::optional<Locale> defaultLocale;
  std::optional<ImageModel> startLogo;
  std::optional<ImageModel> logo;
  ScannerType scannerType = ScannerType::none;

  bool operator==(const DisplayPanel&) const = default;

  // On-the-spot booking is offered: the panel allows it and at least one main tile (not a secondary one)
  // can be booked.
  bool allowDisplayBooking() const;
  // A main tile of the resource allows booking it here.
  bool tileAllowsBooking(const QString& resourceId) const;
  // The given resources that a main tile allows booking, in their order.
  QList<Resource> bookableResources(const QList<Resource>& resources) const;

  // Today's working hours in the panel's zone, "today" being the date of `now` on the panel's calendar.
  // The end lies on the next calendar day when it is not after the start (22:00 to 06:00). Nothing when
  // the hours are not set, the time-zone database does not know the panel's zone, or the hours run on
  // into days beyond the calendar ("99999999:00" is far ahead; hours near the int range are nowhere).
  std::optional<ZonedDateTime> activeFromDate(TimePoint now) const;
  std::optional<ZonedDateTime> activeToDate(TimePoint now) const;

  // The panel with its device information's settings code replaced; a panel without device information
  // stays as it is.
  DisplayPanel withSettingsCode(std::optional<QString> code) const;

  // Decodes the flattened panel resource: attributes at the top level, included relationships as nested
  // objects under their own keys.
  static DisplayPanel fromJson(const QJsonObject& json);
  // The same, with the localized-text maps in the order that `order` gives for their keys, as the
  // answer's text had them: the flattened object sorts them by language code.
  static DisplayPanel fromJson(const QJsonObject& json, const MemberOrder& order);
  QJsonObject toJson() const;
  QString toString() const;
};
