#pragma once

#include <QString>

#include <optional>

// What a scanned text stands for, told by its prefix.
enum class CheckInCodeType { customer, model, vcard, scan };

namespace CheckInCode {

// Scanners read at most a few kilobytes; anything longer is not a code of ours and is never sent.
inline constexpr qsizetype kMaxLength = 4096;

// A link whose query names "pass" stands for that value; any other text for itself.
QString reduced(const QString& text);
CheckInCodeType classify(const QString& code);
// Within the length bound and free of control characters; a contact card may keep its line breaks
// and tabs.
bool isSendable(const QString& code);

} // namespace CheckInCode
