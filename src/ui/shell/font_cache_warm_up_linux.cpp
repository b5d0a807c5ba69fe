#include "ui/shell/font_cache_warm_up.h"

#include <fontconfig/fontconfig.h>

// Qt's font database reads the configuration that this loads; the library is thread-safe, and one
// that started loading it second keeps the first one's.
FontCacheWarmUp::FontCacheWarmUp() : thread_([] { FcInit(); }) {}

FontCacheWarmUp::~FontCacheWarmUp() {
  thread_.join();
}
