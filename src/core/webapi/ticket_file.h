#pragma once

#include <QString>

#include <optional>

// Where a booking's ticket document is downloaded: "<cache>/file_cache/<booking>_<template>". The
// ids come from the server, so only [A-Za-z0-9_-] of them reach the name and it never leaves the folder.
namespace TicketFile {
// Creates the folder when missing; none when it cannot be created.
std::optional<QString> pathFor(const QString& bookingId, const QString& templateId);
} // namespace TicketFile
