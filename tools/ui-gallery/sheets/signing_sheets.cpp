/*
 * Builds the gallery's sheets for signing a document, confirming a booking and showing a web page.
 * Each sheet function sets a sample panel in the session, pushes a root page and then the page to
 * show. The document and confirmation pages get controllers whose state is published by hand
 * beforehand, so they need no answer from a server. The signed sheet also draws a stroke with
 * synthetic mouse events once its page has a size. The web sheets choose their state by address
 * alone: a local port that stays silent, or one from the gallery's helper.
 */
#include "../gallery_sheet.h"
#include "../gallery_support.h"

#include "state/check_in/check_in_controller.h"
#include "state/document_signature/document_signature_controller.h"
#include "ui/pages/checkout/checkout_confirmation_page.h"
#include "ui/pages/checkout/document_signature_page.h"
#include "ui/pages/web/web_view_route.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QTcpServer>

#include "ui/kit/signature/signature_overlay.h"
#include "ui/pages/booking/resource_selection_page.h"
#include "ui/pages/booking/service_selection_page.h"
#include "ui/pages/checkout/forms_page.h"
#include "ui/pages/checkout/host_select_page.h"

namespace {

// The gallery has no server: its holders show the states it gives them.
class GalleryDocument : public DocumentSignatureController {
public:
  using DocumentSignatureController::DocumentSignatureController;
  // Hands the state to the inherited publish, so a sheet can put the controller into a state
  // without making a request.
  void show(DocumentSignatureState state) { publish(std::move(state)); }
};

class GalleryFlow : public CheckInController {
public:
  using CheckInController::CheckInController;
  void show(CheckInState state) { publish(std::move(state)); }
};

// loaded and signedWithCopy publish the same success state with the same text; they differ in the
// sendCopy choice and the drawn signature.
enum class DocumentShown { loading, loaded, failed, signedWithCopy };

const QString kDocument = QStringLiteral(
    "<p><b>Terms of the visit</b></p><p>Visitors sign in at the front desk and wear their badge where it can "
    "be "
    "seen. Please keep to the marked paths and follow the instructions of the staff.</p><p>We keep your name "
    "and the time of your visit for 30 days, then delete them.</p>");

// Only the first tile has booking switched on, and its resource r1 is the one meetingRoom()
// returns. The anonymous flag changes nothing but allowAnonymousBooking.
DisplayPanel signingPanel(bool anonymous) {
  DisplayPanel panel;
  panel.id = QStringLiteral("panel-1");
  panel.organization = Organization{};
  panel.organization->name = QStringLiteral("Stadtbibliothek");
  panel.allowInteraction = true;
  panel.allowAnonymousBooking = anonymous;
  DisplayItem first;
  first.id = QStringLiteral("tile-1");
  first.resourceId = QStringLiteral("r1");
  first.allowBooking = true;
  DisplayItem second;
  second.id = QStringLiteral("tile-2");
  second.resourceId = QStringLiteral("r2");
  panel.widgets = {first, second};
  return panel;
}

Resource meetingRoom() {
  Resource room;
  // Has to match the resource of the first tile in signingPanel.
  room.id = QStringLiteral("r1");
  room.name = QStringLiteral("Meeting room 3");
  ResourceCategory category;
  category.name = QStringLiteral("Room");
  category.icon = QStringLiteral("door-open");
  room.category = category;
  return room;
}

// Every call makes a new controller, so a state published for one sheet does not reach another.
std::shared_ptr<GalleryFlow> galleryFlow(AppContext& app) {
  return std::make_shared<GalleryFlow>(meetingRoom(), app.session(), app.services(), app.http());
}

// A signature drawn by the mouse, as a visitor would.
void signOn(SignatureOverlay* pad) {
  // The points are in the pad's own coordinates. The start scales with the pad, but the offsets
  // are fixed pixels: on a pad 800 wide the stroke runs from x 200 to x 440, and below a width of
  // 320 its end would pass the right edge.
  const QPointF start(pad->width() * 0.25, pad->box().center().y());
  const QList<QPointF> points{start,
                              start + QPointF(40, -50),
                              start + QPointF(80, 30),
                              start + QPointF(130, -40),
                              start + QPointF(180, 20),
                              start + QPointF(240, -10)};
  for (qsizetype i = 0; i < points.size(); ++i) {
    // The first point presses the button and the other five are moves with it held, which makes
    // one unbroken stroke.
    const QEvent::Type type = i == 0 ? QEvent::MouseButtonPress : QEvent::MouseMove;
    QMouseEvent event(type, points[i], pad->mapToGlobal(points[i]), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(pad, &event);
  }
  // The release ends the stroke at the last point, adding no length. The held buttons are empty
  // because the left one is already up.
  QMouseEvent release(QEvent::MouseButtonRelease, points.last(), pad->mapToGlobal(points.last()),
                      Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
  QCoreApplication::sendEvent(pad, &release);
}

std::function<QWidget*(const Look&, QSize)> documentSheet(AppContext& app, DocumentShown shown) {
  return [&app, shown](const Look&, QSize window) -> QWidget* {
    Navigator* navigator = shellNavigator(app, window);
    app.session()->updateDisplay(signingPanel(false));
    navigator->push(sheet(window), QStringLiteral("/"));
    CheckoutComponent component;
    component.key = QStringLiteral("documents.terms");
    component.meta = QJsonObject{{QStringLiteral("document_id"), QStringLiteral("terms")},
                                 {QStringLiteral("request_signature"), true}};
    // The state is published before the page exists, so the page finds it in place when it is
    // constructed.
    auto document = std::make_shared<GalleryDocument>(app.services(), app.http());
    DocumentSignatureResult result;
    result.sendCopy = shown == DocumentShown::signedWithCopy;
    if (shown == DocumentShown::loading) {
      // Loading and failure pass nullopt where success passes the document's text; the same result
      // goes into all three.
      document->show(DocumentSignatureState::loading(std::nullopt, result));
    } else if (shown == DocumentShown::failed) {
      ErrorModel error;
      error.title = QStringLiteral("Not found");
      document->show(DocumentSignatureState::failure({error}, std::nullopt, result));
    } else {
      document->show(DocumentSignatureState::success(kDocument, result));
    }
    // The page is constructed here instead of through a route function, which lets the sheet pass
    // its own controller and keep a typed pointer for reaching the pad.
    auto* page = new DocumentSignaturePage(app, galleryFlow(app), component, {}, document);
    navigator->push(page, DocumentSignaturePage::routeName());
    if (shown == DocumentShown::signedWithCopy) {
      // signOn works from the pad's width and box, so the page takes the window's size first;
      // otherwise the stroke would be placed by an earlier size.
      page->resize(window);
      signOn(page->pad());
    }
    return navigator;
  };
}

std::function<QWidget*(const Look&, QSize)> confirmationSheet(AppContext& app, bool anonymous) {
  return [&app, anonymous](const Look&, QSize window) -> QWidget* {
    Navigator* navigator = shellNavigator(app, window);
    app.session()->updateDisplay(signingPanel(anonymous));
    navigator->push(sheet(window), QStringLiteral("/"));
    // Plain sheets pushed under the route names of the earlier steps give the stack the order a
    // visitor's walk would leave. With a host there are six pages in all: the root, four steps and
    // the confirmation. An anonymous booking skips the host step and has five.
    for (const QString& passed : {ResourceSelectionPage::routeName(), ServiceSelectionPage::routeName(),
                                  HostSelectPage::routeName(), FormsPage::routeName()}) {
      if (!anonymous || passed != HostSelectPage::routeName()) {
        navigator->push(sheet(window), passed);
      }
    }
    auto flow = galleryFlow(app);
    CheckInState state = CheckInState::initial(meetingRoom());
    Service coffee;
    coffee.id = QStringLiteral("s1");
    coffee.name = QStringLiteral("Coffee service");
    Service screen;
    screen.id = QStringLiteral("s2");
    screen.name = QStringLiteral("Presentation screen");
    // A service taken twice is listed twice: three entries here stand for two different services.
    state.service = QList<Service>{coffee, coffee, screen};
    state.duration = std::chrono::minutes(60);
    // An anonymous booking keeps the host and result that the initial state came with.
    if (!anonymous) {
      CheckoutRichSelectItem host;
      host.value = QStringLiteral("h1");
      host.title = QStringLiteral("Grace Hopper");
      state.host = host;
      state.result = QJsonObject{{QStringLiteral("customer"),
                                  QJsonObject{{QStringLiteral("given_name"), QStringLiteral("Ada")},
                                              {QStringLiteral("family_name"), QStringLiteral("Lovelace")},
                                              {QStringLiteral("email"), QStringLiteral("ada@example.com")}}}};
    }
    // Published before the route is built, so the confirmation page starts with the filled cart.
    flow->show(CheckInState::success(state));
    navigator->push(CheckoutConfirmationPage::route(app, flow));
    return navigator;
  };
}

// A host that takes the connection and never answers keeps the page loading.
QTcpServer& silentHost() {
  // Created on the first call and then shared by later ones. The application object is its parent
  // and deletes it, so this may only be called while that object exists.
  static QTcpServer* host = [] {
    auto* server = new QTcpServer(QCoreApplication::instance());
    // Port 0 lets the system pick a free port, which serverPort() then reports.
    server->listen(QHostAddress::LocalHost, 0);
    return server;
  }();
  return *host;
}

std::function<QWidget*(const Look&, QSize)> webviewSheet(AppContext& app, bool failing) {
  return [&app, failing](const Look&, QSize window) -> QWidget* {
    Navigator* navigator = shellNavigator(app, window);
    app.session()->updateDisplay(signingPanel(false));
    navigator->push(sheet(window), QStringLiteral("/"));
    // Only the chosen branch is evaluated, so a failing sheet does not start the silent host. In
    // the other case the https client connects and then waits for a TLS reply that does not come.
    const QUrl address =
        failing ? QUrl(nowhere(QStringLiteral("terms.html")))
                : QUrl(QStringLiteral("https://127.0.0.1:%1/terms.html").arg(silentHost().serverPort()));
    navigator->push(webViewRoute(app, QStringLiteral("Terms of use"), address));
    return navigator;
  };
}

QList<GallerySheet> signingSheets(AppContext& app) {
  return {
      {QStringLiteral("document_loading"), documentSheet(app, DocumentShown::loading)},
      {QStringLiteral("document_loaded"), documentSheet(app, DocumentShown::loaded)},
      {QStringLiteral("document_failed"), documentSheet(app, DocumentShown::failed)},
      {QStringLiteral("document_signed"), documentSheet(app, DocumentShown::signedWithCopy)},
      {QStringLiteral("confirmation_cart"), confirmationSheet(app, false)},
      {QStringLiteral("confirmation_anonymous"), confirmationSheet(app, true)},
      {QStringLiteral("webview_loading"), webviewSheet(app, false)},
      {QStringLiteral("webview_failed"), webviewSheet(app, true)},
  };
}

// Passes the function and not a finished list, because building the list needs an AppContext.
const GallerySheetRegistration kRegistration("signing", signingSheets);

} // namespace
