#include "gallery_sheet.h"

#include <map>
#include <string>

namespace {

// Built on first use, so that registrations in any file's static initialisation find it.
std::map<std::string, GallerySheetGroup>& registeredGroups() {
  static std::map<std::string, GallerySheetGroup> groups;
  return groups;
}

} // namespace

GallerySheetRegistration::GallerySheetRegistration(const char* name, GallerySheetGroup group) {
  registeredGroups().emplace(name, group);
}

QList<GallerySheet> gallerySheets(AppContext& app) {
  QList<GallerySheet> sheets;
  for (const auto& [name, group] : registeredGroups()) {
    sheets << group(app);
  }
  return sheets;
}
