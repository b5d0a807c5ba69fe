#pragma once

// The icon-font glyphs the terminal draws, by their names in the font. Each of them is in the fetched
// icon font, in its regular or its solid style.
namespace IconGlyph {
inline constexpr char32_t plus = 0x2B;
inline constexpr char32_t magnifyingGlass = 0xF002;
inline constexpr char32_t check = 0xF00C;
inline constexpr char32_t xmark = 0xF00D;
inline constexpr char32_t gear = 0xF013;
inline constexpr char32_t house = 0xF015;
inline constexpr char32_t clock = 0xF017;
inline constexpr char32_t arrowRotateRight = 0xF01E;
inline constexpr char32_t qrcode = 0xF029;
inline constexpr char32_t camera = 0xF030;
inline constexpr char32_t chevronLeft = 0xF053;
inline constexpr char32_t chevronRight = 0xF054;
inline constexpr char32_t circleCheck = 0xF058;
inline constexpr char32_t circleInfo = 0xF05A;
inline constexpr char32_t arrowLeft = 0xF060;
inline constexpr char32_t arrowRight = 0xF061;
inline constexpr char32_t arrowUp = 0xF062;
inline constexpr char32_t arrowDown = 0xF063;
inline constexpr char32_t minus = 0xF068;
inline constexpr char32_t circleExclamation = 0xF06A;
inline constexpr char32_t chevronDown = 0xF078;
inline constexpr char32_t handPointUp = 0xF0A6;
inline constexpr char32_t globe = 0xF0AC;
inline constexpr char32_t calendar = 0xF133;
inline constexpr char32_t wifi = 0xF1EB;
inline constexpr char32_t rightFromBracket = 0xF2F5;
inline constexpr char32_t rightToBracket = 0xF2F6;
inline constexpr char32_t screwdriverWrench = 0xF7D9;
inline constexpr char32_t user = 0xF007;
inline constexpr char32_t penToSquare = 0xF044;
inline constexpr char32_t anglesDown = 0xF103;
inline constexpr char32_t person = 0xF183;
inline constexpr char32_t wandMagicSparkles = 0xE2CA;
inline constexpr char32_t handsClapping = 0xE1A8;
// Brand glyphs: only the brands style has them.
inline constexpr char32_t usb = 0xF287;
inline constexpr char32_t bluetooth = 0xF293;
} // namespace IconGlyph
