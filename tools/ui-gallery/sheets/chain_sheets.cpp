/*
 * Supplies the gallery's pictures of the checkout pages: choosing a host, filling in a form and
 * personalizing a booking. Each entry pairs a name with a function that, when called, attaches a
 * new navigator, pushes a blank first page and then the page to be shown. The pages are fed a
 * component or form made here and a check-in controller of their own, which takes its session,
 * services and HTTP client from the app context. A static registration hands the list over under
 * the name "chain".
 */
#include "../gallery_sheet.h"
#include "../gallery_support.h"

#include "core/async/spawn.h"
#include "state/check_in/check_in_controller.h"
#include "ui/kit/inputs/labeled_text_field.h"
#include "ui/pages/checkout/forms_page.h"
#include "ui/pages/checkout/host_select_page.h"
#include "ui/pages/checkout/personalization_page.h"

#include <QJsonDocument>

namespace {

// A flow of the gallery: it reaches no server, so its pages show what they were given.
std::shared_ptr<CheckInController> galleryFlow(AppContext& app) {
  // Each call makes a new controller around an empty resource, so no two pages share one, though
  // all of them work on the app's one session.
  return std::make_shared<CheckInController>(Resource{}, app.session(), app.services(), app.http());
}

// The address decides which variant of the host question is shown: the e-mail sheet passes none,
// the searching sheet passes one. Key and type are the same in both.
CheckoutComponent hostComponent(const std::optional<QString>& optionsUrl) {
  CheckoutComponent host;
  host.key = QStringLiteral("booking.host");
  host.type = CheckoutComponentType::richSelect;
  host.optionsUrl = optionsUrl;
  return host;
}

// A form with a question of each common kind, a checkbox whose label is the server's HTML with two
// links, and a personalization group with a collapsable question.
CheckoutForm galleryForm() {
  // In a raw string the backslashes stay in the text, so the \" around the link addresses are JSON
  // escapes that the JSON parser resolves, not C++ ones. The personalization group has to remain
  // the last entry of "components", because the personalization sheet picks it by position.
  const char* json = R"json({
    "isValid": false, "requiresLogin": false, "requiresEmailVerification": false, "requiresPayment": false,
    "hasServiceForm": true, "submitAction": {"key": "submit", "label": "Book now"}, "validations": {},
    "default": {}, "errors": [],
    "components": [
      {"type": "text", "key": "customer.given_name", "isInput": true, "hasComponents": false, "hidden": false,
       "label": "First name", "required": true, "validation": ["required"]},
      {"type": "text", "key": "customer.email", "isInput": true, "hasComponents": false, "hidden": false,
       "label": "E-mail", "inputType": "email", "validation": ["required", "email"]},
      {"type": "select", "key": "meta.purpose", "isInput": true, "hasComponents": false, "hidden": false,
       "label": "Purpose of the visit", "required": true,
       "options": [{"label": "Meeting", "value": "meeting"}, {"label": "Delivery", "value": "delivery"}]},
      {"type": "checkbox", "key": "meta.terms", "isInput": true, "hasComponents": false, "hidden": false,
       "isHtml": true, "validation": ["required"],
       "label": "I accept the <a href=\"https://example.com/terms\">terms</a> and the <a href=\"https://example.com/privacy\">privacy policy</a>"},
      {"type": "personalization-group", "key": "booking_personalization", "isInput": false,
       "hasComponents": true, "hidden": false, "title": "About you",
       "components": [{"type": "text", "key": "booking_personalization.company", "isInput": true,
                       "hasComponents": false, "hidden": false, "label": "Company", "validation": ["required"]}],
       "collapsableComponents": [{"type": "textarea", "key": "booking_personalization.notes", "isInput": true,
                                  "hasComponents": false, "hidden": false, "label": "Notes"}]}
    ]
  })json";
  // Qt reports no error here when the text is malformed: the document is then null and object()
  // returns an empty object. After editing the JSON, check the picture to see that the questions
  // are still there.
  return CheckoutForm::fromJson(QJsonDocument::fromJson(json).object());
}

// A chain page over the first page, as goToCheckout pushes it.
template <typename MakePage>
std::function<QWidget*(const Look&, QSize)> chainPage(AppContext& app, MakePage make) {
  // The lambda runs long after chainPage has returned, so it keeps its own copy of `make`. `app`
  // is held by reference and has to outlive the list of sheets. The look is ignored, since `make`
  // receives nothing but the context.
  return [&app, make](const Look&, QSize window) -> QWidget* {
    Navigator* navigator = shellNavigator(app, window);
    navigator->push(sheet(window), QStringLiteral("/"));
    // The page is made only now, once the navigator is attached to the context and the first page
    // is in place, so its constructor already finds the shell set up.
    navigator->push(make(app), QStringLiteral("ChainPage"));
    return navigator;
  };
}

// Calling this builds no widgets; it only collects names and builders. A page comes into being
// when its entry's build function is called, so the list can be requested repeatedly at little
// cost.
QList<GallerySheet> chainSheets(AppContext& app) {
  return {
      {QStringLiteral("host_select_email"),
       chainPage(app,
                 [](AppContext& context) {
                   // The component has no options address and no search is started, which leaves
                   // the page with just its text field.
                   auto* page = new HostSelectPage(
                       context, galleryFlow(context), hostComponent(std::nullopt),
                       std::make_shared<CheckoutRichSelectController>(context.services(), context.http(),
                                                                      QString(), context.durations()));
                   // Filled in after construction, through the page's own field, so the picture
                   // shows an entered address instead of an empty input.
                   page->field()->setText(QStringLiteral("Ann@example.com"));
                   return page;
                 })},
      {QStringLiteral("host_select_searching"),
       chainPage(app,
                 [](AppContext& context) {
                   // An address that never answers: the first search stays under way.
                   auto options = std::make_shared<CheckoutRichSelectController>(
                       context.services(), context.http(), QStringLiteral("https://10.255.255.1/hosts"),
                       context.durations());
                   // Started without waiting, because the builder has to return its widget at
                   // once. It comes before the page is constructed, and the page is given this
                   // same controller, so it opens on a search that has already begun. The
                   // component below carries the same address as the controller; change both
                   // together.
                   spawn(options->fetchOptions(QString()));
                   return new HostSelectPage(context, galleryFlow(context),
                                             hostComponent(QStringLiteral("https://10.255.255.1/hosts")),
                                             options);
                 })},
      {QStringLiteral("forms"), chainPage(app,
                                          [](AppContext& context) {
                                            return new FormsPage(context, galleryFlow(context),
                                                                 galleryForm());
                                          })},
      {QStringLiteral("personalization"), chainPage(app,
                                                    [](AppContext& context) {
                                                      const CheckoutForm form = galleryForm();
                                                      // last() is the personalization group, the fifth of
                                                      // the five top-level components in galleryForm(). A
                                                      // component appended after it would be handed to
                                                      // this page in its place. The form must not be empty
                                                      // either, as last() requires at least one element.
                                                      return new PersonalizationPage(
                                                          context, galleryFlow(context), form,
                                                          form.components.last(), {});
                                                    })},
  };
}

// Constructed during static initialisation, so the sheets are announced without a call from main.
// Only the function is passed on here; it needs an app context, which does not exist at that
// point.
const GallerySheetRegistration kRegistration("chain", chainSheets);

} // namespace
