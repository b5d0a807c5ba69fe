#include "ui/shell/font_cache_warm_up.h"

// The system's own font service holds the fonts ready; there is nothing to read ahead.
FontCacheWarmUp::FontCacheWarmUp() = default;

FontCacheWarmUp::~FontCacheWarmUp() = default;
