#include "../gallery_sheet.h"
#include "../gallery_support.h"

#include "core/async/spawn.h"
#include "state/check_in/check_in_controller.h"
#include "ui/kit/inputs/labeled_text_field.h"
#include "ui/pages/checkout/host_select_page.h"

namespace {

// A flow of the gallery: it reaches no server, so its pages show what they were given.
std::shared_ptr<CheckInController> galleryFlow(AppContext& app) {
  return std::make_shared<CheckInController>(Resource{}, app.session(), app.services(), app.http());
}

CheckoutComponent hostComponent(const std::optional<QString>& optionsUrl) {
  CheckoutComponent host;
  host.key = QStringLiteral("booking.host");
  host.type = CheckoutComponentType::richSelect;
  host.optionsUrl = optionsUrl;
  return host;
}

// A chain page over the first page, as goToCheckout pushes it.
template <typename MakePage> std::function<QWidget*(const Look&, QSize)> chainPage(AppContext& app, MakePage make) {
  return [&app, make](const Look&, QSize window) -> QWidget* {
    Navigator* navigator = shellNavigator(app, window);
    navigator->push(sheet(window), QStringLiteral("/"));
    navigator->push(make(app), QStringLiteral("ChainPage"));
    return navigator;
  };
}

QList<GallerySheet> chainSheets(AppContext& app) {
  return {
      {QStringLiteral("host_select_email"), chainPage(app, [](AppContext& context) {
         auto* page = new HostSelectPage(context, galleryFlow(context), hostComponent(std::nullopt),
                                         std::make_shared<CheckoutRichSelectController>(
                                             context.services(), context.http(), QString(), context.durations()));
         page->field()->setText(QStringLiteral("Ann@example.com"));
         return page;
       })},
      {QStringLiteral("host_select_searching"), chainPage(app, [](AppContext& context) {
         // An address that never answers: the first search stays under way.
         auto options = std::make_shared<CheckoutRichSelectController>(
             context.services(), context.http(), QStringLiteral("https://10.255.255.1/hosts"), context.durations());
         spawn(options->fetchOptions(QString()));
         return new HostSelectPage(context, galleryFlow(context), hostComponent(QStringLiteral("https://10.255.255.1/hosts")),
                                   options);
       })},
  };
}

const GallerySheetRegistration kRegistration("chain", chainSheets);

} // namespace
