// The resident memory of the program and the web engine's helper processes around the web view page,
// and the program's own resident memory, PSS and libraries (the engine loads with the first page):
// idle before any page, with the page open on a document of the fake platform over loopback TLS,
// after its first close and after its 20th; beside them how many helpers a close leaves. Needs the
// test host names, the tests' CA in the system store and a Secret Service: the run-webview-memory-bench
// target sets them up. Usage: webview-memory-bench [openings], 20 unless given.
#include "bench_process.h"

#include "support/process_tree.h"
#include "support/test_app.h"
#include "support/test_bed.h"
#include "support/web_engine_trust.h"
#include "ui/app/navigator.h"
#include "ui/pages/checkout/forms_page.h"
#include "ui/pages/web/web_page_frame.h"
#include "ui/pages/web/web_view_route.h"

#include <QApplication>
#include <QLabel>

#include <QCoro/QCoroTimer>

#include <cstdio>

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

namespace {

// Long enough for the engine to load, lay out and paint a page, or to let its helpers go.
constexpr auto kSettle = 3s;
constexpr auto kLimit = 15s;
// Each look reads the whole process tree.
constexpr auto kPoll = 20ms;
const QString kEngineHelper = u"QtWebEngineProc"_s;

// A page as a form's label links to: some text, a picture and a style sheet.
QByteArray document() {
  QByteArray html = "<!DOCTYPE html><html><head><meta charset=utf-8><title>House rules</title>"
                    "<style>body{font:20px sans-serif;margin:32px}li{margin:8px 0}</style></head><body>"
                    "<h1>House rules</h1><ol>";
  for (int rule = 1; rule <= 60; ++rule) {
    html += "<li>Rule " + QByteArray::number(rule) +
            ": please keep to the marked paths and wear your badge.</li>";
  }
  return html + "</ol></body></html>";
}

struct Footprint {
  qint64 residentKb = 0;
  int helpers = 0;
  // The program alone, without the engine's helpers.
  qint64 programResidentKb = ::residentKb();
  qint64 programProportionalKb = proportionalKb();
  int libraries = mappedLibraries();
};

Footprint footprint() {
  Footprint measured;
  for (const TreeProcess& process : processTree(QCoreApplication::applicationPid())) {
    measured.residentKb += process.residentKb;
    measured.helpers += process.name == kEngineHelper ? 1 : 0;
  }
  return measured;
}

double mb(qint64 kb) {
  return double(kb) / 1024;
}

void printProgram(const char* when, const Footprint& at) {
  std::printf("  %-34s %8.1f MB %8.1f MB   libraries %d\n", when, mb(at.programResidentKb),
              mb(at.programProportionalKb), at.libraries);
}

QCoro::Task<int> measure(TestBed& bed, TestApp& app, int openings) {
  const QUrl address(u"https://b.%1/pages/house-rules.html"_s.arg(bed.server().authority()));
  co_await QCoro::sleepFor(kSettle);
  const Footprint idle = footprint();
  Footprint open;
  Footprint firstClose;
  Footprint lastClose;
  for (int opening = 1; opening <= openings; ++opening) {
    app.navigator().push(webViewRoute(app.context(), u"House rules"_s, address));
    auto* page = qobject_cast<WebPageFrame*>(app.navigator().top());
    if (!page ||
        !co_await eventually([page] { return page->mode() != WebPageFrame::Mode::loading; }, kLimit, kPoll) ||
        page->mode() != WebPageFrame::Mode::loaded) {
      std::fprintf(stderr, "webview-memory-bench: the page did not load %s\n",
                   qPrintable(address.toString()));
      co_return 1;
    }
    co_await QCoro::sleepFor(kSettle);
    if (opening == 1) {
      open = footprint();
    }
    const int helpersOpen = footprint().helpers;
    app.navigator().pop();
    // The page's renderer goes with it; the engine's own helpers may stay.
    co_await eventually([helpersOpen] { return footprint().helpers < helpersOpen; }, kLimit, kPoll);
    co_await QCoro::sleepFor(kSettle);
    (opening == 1 ? firstClose : lastClose) = footprint();
  }
  if (openings == 1) {
    lastClose = firstClose;
  }
  std::printf("resident memory of the program and the engine's helpers:\n");
  std::printf("  %-34s %8.1f MB   helpers %d\n", "idle, before any web view", mb(idle.residentKb),
              idle.helpers);
  std::printf("  %-34s %8.1f MB   helpers %d\n", "the page open", mb(open.residentKb), open.helpers);
  std::printf("  %-34s %8.1f MB   helpers %d\n", "after the first close", mb(firstClose.residentKb),
              firstClose.helpers);
  std::printf("  %-34s %8.1f MB   helpers %d\n", qPrintable(u"after the close of opening %1"_s.arg(openings)),
              mb(lastClose.residentKb), lastClose.helpers);
  std::printf("the program alone (resident, PSS, shared libraries mapped):\n");
  printProgram("idle, before any web view", idle);
  printProgram("the page open", open);
  printProgram("after the first close", firstClose);
  const double cost = double(open.residentKb - idle.residentKb);
  std::printf("helper processes left after a close: %d after the first, %d after the last   (aim: none)\n",
              firstClose.helpers, lastClose.helpers);
  std::printf("share of the opening's memory a close gives back: %.0f %%\n",
              cost > 0 ? 100 * double(open.residentKb - firstClose.residentKb) / cost : 0.0);
  std::printf("growth from the first close to the last: %.2f %%   (aim: under 2 %%)\n",
              100 * double(lastClose.residentKb - firstClose.residentKb) / double(firstClose.residentKb));
  co_return 0;
}

} // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  const int openings = argc > 1 ? QByteArray(argv[1]).toInt() : 20;
  if (openings < 1) {
    std::fprintf(stderr, "usage: webview-memory-bench [openings]\n");
    return 2;
  }
  TestBed bed;
  if (!bed.start() || !bed.reset() || !trustTheSystemStoreInTheWebEngine()) {
    std::fprintf(stderr, "webview-memory-bench: the fake platform or the engine's trust did not come up\n");
    return 1;
  }
  bed.server().setAnswer("GET", u"/pages/house-rules.html"_s,
                         FakeAnswer::raw(200, document(), "text/html; charset=utf-8"));
  TestApp app(bed.environment());
  app.window().show();
  app.navigator().push(new QLabel(u"Forms"_s), FormsPage::routeName());
  return runInEventLoop([&bed, &app, openings] { return measure(bed, app, openings); });
}
