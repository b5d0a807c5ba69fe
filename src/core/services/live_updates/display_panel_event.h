#pragma once

#include "core/domain/display_panel/display_panel.h"

#include <QString>

// The panel that a live-update event carries: its data text is a JSON:API document of the panel,
// whose included resources are joined into their relationships. Throws DecodeError or
// JsonApiFormatError for a payload that is not such a document.
DisplayPanel decodeDisplayPanelEvent(const QString& data);
