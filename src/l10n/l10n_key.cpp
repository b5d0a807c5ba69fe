/*
 * Turns keys back into names by expanding the key lists into switch cases, so a new key is covered
 * without an edit here.
 */
#include "l10n/l10n_key.h"

QStringView l10nKeyName(L10nTextKey key) {
  switch (key) {
// The empty u"" makes the joined literal UTF-16, as QStringView needs: hello becomes u"hello".
#define KIOSK_L10N_NAME(name)                                                                                \
  case L10nTextKey::name:                                                                                    \
    return u"" #name;
    KIOSK_L10N_TEXT_KEYS(KIOSK_L10N_NAME)
#undef KIOSK_L10N_NAME
  }
  // Reached only by a value that is no enumerator; the result is then a null view.
  return {};
}

QStringView l10nKeyName(L10nOperationKey key) {
  switch (key) {
#define KIOSK_L10N_NAME(name, ...)                                                                           \
  case L10nOperationKey::name:                                                                               \
    return u"" #name;
    KIOSK_L10N_OPERATION_KEYS(KIOSK_L10N_NAME)
#undef KIOSK_L10N_NAME
  }
  return {};
}

QList<QStringView> l10nArgumentNames(L10nOperationKey key) {
  switch (key) {
// The list's remaining macro arguments become the result: hoursMinutesShort gives minutes, then
// hours.
#define KIOSK_L10N_ARGUMENTS(name, ...)                                                                      \
  case L10nOperationKey::name:                                                                               \
    return {__VA_ARGS__};
    KIOSK_L10N_OPERATION_KEYS(KIOSK_L10N_ARGUMENTS)
#undef KIOSK_L10N_ARGUMENTS
  }
  return {};
}
