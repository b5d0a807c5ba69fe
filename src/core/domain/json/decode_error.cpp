/*
 * Stores the message as UTF-8, the encoding message() reads back.
 */
#include "core/domain/json/decode_error.h"

DecodeError::DecodeError(Kind kind, const QString& message)
    : std::runtime_error(message.toStdString()), kind_(kind) {}
