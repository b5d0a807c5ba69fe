/*
 * Builds the gallery's sheets for the checkout form and the date pickers. controlsSheets pairs
 * each name with a function that builds its widgets when called with a look and a window size. For
 * a form sheet, everyControl supplies the questions, a CheckInController holds the answers, and a
 * CheckoutComponentRenderer brings both together in a scroll area on a navigator. FormState
 * decides the rest: answers enter the flow before the renderer is built, while validation and the
 * tap on the list follow once the page has been pushed. The picker sheets need no flow, just a
 * navigator and a spawned dialog.
 */
#include "../gallery_sheet.h"
#include "../gallery_support.h"

#include "core/async/spawn.h"
#include "core/domain/time/zoned_date_time.h"
#include "state/check_in/check_in_controller.h"
#include "ui/kit/inputs/selection_dropdown_button.h"
#include "ui/modals/date_picker_dialog.h"
#include "ui/pages/checkout/form/checkout_choice_field.h"
#include "ui/pages/checkout/form/checkout_component_renderer.h"
#include "ui/pages/checkout/forms_page.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>

namespace {

// Keeps the required flag and the validation rules in step: a required component also carries the
// rule "required", an optional one keeps the default validation of CheckoutComponent.
CheckoutComponent component(CheckoutComponentType type, const QString& key, const QString& label,
                            bool required = false) {
  CheckoutComponent result;
  result.type = type;
  result.key = key;
  result.label = label;
  result.required = required;
  if (required) {
    result.validation = QStringList{QStringLiteral("required")};
  }
  return result;
}

// Takes the component by value and returns the changed copy, so it can wrap a call to component()
// inside a list. The value of an option is its label in lower case: "Green room" gets the value
// "green room", and an answer has to use that spelling.
CheckoutComponent withOptions(CheckoutComponent result, const QStringList& labels) {
  QList<CheckoutComponentOption> options;
  for (const QString& label : labels) {
    options.append({label, QJsonValue(label.toLower()), std::nullopt});
  }
  result.options = options;
  return result;
}

// One component of every type the form shows, the way a server sends a visitor's questions.
QList<CheckoutComponent> everyControl() {
  using T = CheckoutComponentType;
  // The first part of a dotted key names the object that holds the answer in answered():
  // customer.given_name is given_name inside customer. The country sits in this group on the form,
  // yet its answer belongs to address.
  CheckoutComponent about = component(T::group, QStringLiteral("customer"), QString());
  about.description = QStringLiteral("Tell us who is coming.");
  about.components = QList<CheckoutComponent>{
      component(T::text, QStringLiteral("customer.given_name"), QStringLiteral("First name"), true),
      component(T::mobile, QStringLiteral("customer.phone"), QString(), true),
      component(T::country, QStringLiteral("address.country_code"), QStringLiteral("Country"), true)};
  return {about,
          component(T::divider, QStringLiteral("divider"), QString()),
          withOptions(component(T::select, QStringLiteral("meta.room"), QStringLiteral("Room"), true),
                      {QStringLiteral("Blue room"), QStringLiteral("Green room")}),
          withOptions(component(T::multiSelect, QStringLiteral("meta.extras"), QStringLiteral("Extras")),
                      {QStringLiteral("Coffee"), QStringLiteral("Projector"), QStringLiteral("Whiteboard")}),
          component(T::date, QStringLiteral("customer.birthday"), QStringLiteral("Date of birth"), true),
          component(T::datetime, QStringLiteral("meta.arrival"), QStringLiteral("Arrival")),
          withOptions(component(T::radio, QStringLiteral("meta.seat"), QStringLiteral("Seat"), true),
                      {QStringLiteral("Window"), QStringLiteral("Aisle")}),
          component(T::number, QStringLiteral("meta.guests"), QStringLiteral("Guests")),
          component(T::textarea, QStringLiteral("meta.note"), QStringLiteral("Note")),
          component(T::checkbox, QStringLiteral("meta.terms"), QStringLiteral("I accept the terms of use."),
                    true)};
}

// Answers for everyControl, nested by the parts of the keys. Choices are given by option value,
// the multiple choice as an array, guests as a string of digits and terms as a boolean. The note
// has no entry, so it stays unanswered even here.
QJsonObject answered() {
  return {
      {QStringLiteral("customer"), QJsonObject{{QStringLiteral("given_name"), QStringLiteral("Anna")},
                                               {QStringLiteral("phone"), QStringLiteral("+4915112345678")},
                                               {QStringLiteral("birthday"), QStringLiteral("1990-04-12")}}},
      {QStringLiteral("address"), QJsonObject{{QStringLiteral("country_code"), QStringLiteral("AT")}}},
      {QStringLiteral("meta"),
       QJsonObject{
           {QStringLiteral("room"), QStringLiteral("green room")},
           {QStringLiteral("extras"), QJsonArray{QStringLiteral("projector"), QStringLiteral("coffee")}},
           {QStringLiteral("arrival"), QStringLiteral("2026-06-10T08:30:00+02:00")},
           {QStringLiteral("seat"), QStringLiteral("aisle")},
           {QStringLiteral("guests"), QStringLiteral("3")},
           {QStringLiteral("terms"), true}}}};
}

// empty and refused start from the same unanswered flow and differ by the call to validateAll;
// listOpen answers the extras alone.
enum class FormState { empty, answered, refused, listOpen };

// The form on a page of its own navigator, over a flow that reaches no server.
std::function<QWidget*(const Look&, QSize)> formSheet(AppContext& app, FormState state) {
  // app is held by reference and has to outlive this function, while state is copied. A call makes
  // its own navigator, flow and form, so answers don't carry over from one call to the next.
  return [&app, state](const Look& look, QSize window) -> QWidget* {
    Navigator* navigator = shellNavigator(app, window);
    navigator->push(sheet(window), QStringLiteral("/"));
    auto flow = std::make_shared<CheckInController>(Resource{}, app.session(), app.services(), app.http());
    if (state == FormState::answered) {
      // Walks the top-level objects, so the flow receives whole objects under address, customer
      // and meta, not one value per dotted key. The named copy matters: begin() and end() have to
      // come from the same object.
      const QJsonObject answers = answered();
      for (auto answer = answers.begin(); answer != answers.end(); ++answer) {
        flow->setValue(answer.key(), answer.value(), CheckInController::Publishing::quiet);
      }
    }
    if (state == FormState::listOpen) {
      // A single dotted key this time, the same one the control is looked up by further down.
      // Whiteboard is left out and stays unticked.
      flow->setValue(QStringLiteral("meta.extras"),
                     QJsonArray{QStringLiteral("projector"), QStringLiteral("coffee")},
                     CheckInController::Publishing::quiet);
    }
    auto* page = new QScrollArea;
    page->setWidgetResizable(true);
    page->setFocusPolicy(Qt::NoFocus);
    page->setFrameShape(QFrame::NoFrame);
    auto* form = new CheckoutComponentRenderer(app, flow, CheckoutForm{}, everyControl(),
                                               {.padding = {24, 12, 24, 12}}, look);
    page->setWidget(form);
    // The closure holds a share of the flow, so the controller lives at least as long as the page
    // and is closed when the page is destroyed.
    QObject::connect(page, &QObject::destroyed, [flow] { flow->close(); });
    navigator->push(page, FormsPage::routeName());
    // Nothing has been answered in this state, so the seven required components, three of them
    // inside the group, are the ones with a rule to break.
    if (state == FormState::refused) {
      form->validateAll();
    }
    if (state == FormState::listOpen) {
      // The cast is unchecked and relies on everyControl declaring meta.extras as a multiSelect; a
      // change of its type or key there has to be followed here.
      auto* extras = static_cast<CheckoutChoiceField*>(form->control(QStringLiteral("meta.extras")));
      // A tap on its header, once the page is laid out; the list opens with two of its items ticked.
      QWidget* header = extras->dropdown()->header();
      const QPointF middle(header->width() / 2.0, header->height() / 2.0);
      // postEvent takes ownership of the event, so it has to be on the heap. The event waits in
      // the queue until control is back in the event loop.
      QCoreApplication::postEvent(header, new QMouseEvent(QEvent::MouseButtonRelease, middle, middle,
                                                          Qt::LeftButton, Qt::NoButton, Qt::NoModifier));
      // Queued behind the tap: events of equal priority posted to one thread are delivered in
      // order, so the header gets its release before the page scrolls. y() is read when the call
      // runs, not now, and with page as the context the call is dropped if the page is gone by
      // then.
      QMetaObject::invokeMethod(
          page, [page, extras] { page->verticalScrollBar()->setValue(extras->y()); }, Qt::QueuedConnection);
    }
    return navigator;
  };
}

// A picker over a page, as a date field opens it.
std::function<QWidget*(const Look&, QSize)> pickerSheet(bool withTime) {
  return [withTime](const Look& look, QSize window) -> QWidget* {
    auto* navigator = new Navigator;
    navigator->resize(window);
    navigator->push(sheet(window), QStringLiteral("/"));
    const QTimeZone berlin(QByteArrayLiteral("Europe/Berlin"));
    // Dereferenced without a check, which suits this fixed time: 08:30 on 10 June 2026 occurs
    // exactly once in Berlin, at UTC+2, so it is 06:30 UTC. It is also the arrival that answered()
    // gives.
    const ZonedDateTime initial = *ZonedDateTime::atWallTime(QDate(2026, 6, 10), QTime(8, 30), berlin);
    if (withTime) {
      // The lambda captures nothing and gets its values as parameters, because a coroutine keeps
      // its parameters in its own frame but not the captures of a temporary lambda. Look and time
      // are copied; the navigator is a reference and has to outlive the dialog.
      spawn([](Navigator& on, Look shown, ZonedDateTime at) -> QCoro::Task<> {
        co_await DatePickerDialog::pickDateTime(on, shown, at, QDate(1900, 1, 1), QDate(2100, 1, 1));
      }(*navigator, look, initial));
    } else {
      // Starts on the birthday that answered() gives, with the same limits as the picker with a
      // time.
      spawn([](Navigator& on, Look shown) -> QCoro::Task<> {
        co_await DatePickerDialog::pickDate(on, shown, QDate(1990, 4, 12), QDate(1900, 1, 1),
                                            QDate(2100, 1, 1));
      }(*navigator, look));
    }
    return navigator;
  };
}

QList<GallerySheet> controlsSheets(AppContext& app) {
  return {
      {QStringLiteral("controls_form_empty"), formSheet(app, FormState::empty)},
      {QStringLiteral("controls_form_answered"), formSheet(app, FormState::answered)},
      {QStringLiteral("controls_form_refused"), formSheet(app, FormState::refused)},
      {QStringLiteral("controls_form_list_open"), formSheet(app, FormState::listOpen)},
      {QStringLiteral("controls_date_picker"), pickerSheet(false)},
      {QStringLiteral("controls_date_time_picker"), pickerSheet(true)},
  };
}

// Takes the function and not a finished list, since building the list needs an AppContext. The
// unnamed namespace lets other sheet files use the same variable name.
const GallerySheetRegistration kRegistration("controls", controlsSheets);

} // namespace
