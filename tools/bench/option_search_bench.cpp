// How long a keystroke in the host page's search field waits for the field's repaint while the
// answer of a search, 300 hosts with pictures, arrives and the page rebuilds its grid and loads the
// pictures; next to the same field typed into in the same run while every search answers nothing.
// The real page, flow and option holders against the fake platform over loopback TLS. Each key is
// due at a fixed moment, as a visitor presses it whatever the program is busy with: its wait runs
// from that moment to the field's paint. Needs the test host names and a Secret Service: the
// run-option-search-bench target sets both up. Usage: option-search-bench [rounds], 12 unless given.
#include "bench_process.h"

#include "support/cart_flow.h"
#include "support/png_bytes.h"
#include "support/test_app.h"
#include "support/test_bed.h"
#include "ui/app/navigator.h"
#include "ui/kit/inputs/labeled_text_field.h"
#include "ui/pages/checkout/host_select_page.h"

#include <QApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QEvent>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <QCoro/QCoroTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

namespace {

const QString kOptions = u"/options/hosts"_s;
constexpr int kHosts = 300;
constexpr double kFrameMs = 16;
// A round: one key that starts a search after the page's pause, then a burst of keys while its
// answer arrives and the grid is rebuilt, then a rest in which the last search comes and goes.
constexpr auto kUntilSearched = 330ms;
constexpr auto kBetweenKeys = 25ms;
constexpr int kBurstKeys = 32;
constexpr auto kRest = 1500ms;
constexpr auto kNoPaint = 5s;

FakeAnswer plainJson(const QJsonObject& body) {
  return FakeAnswer::raw(200, QJsonDocument(body).toJson(QJsonDocument::Compact), "application/json");
}

QJsonArray hosts(const QString& authority) {
  QJsonArray items;
  for (int i = 0; i < kHosts; ++i) {
    items.append(QJsonObject{{u"value"_s, u"host-%1"_s.arg(i)},
                             {u"title"_s, u"Host %1 Example"_s.arg(i)},
                             {u"subtitle"_s, u"Department %1"_s.arg(i % 12)},
                             {u"image"_s, u"https://b.%1/pictures/%2.png"_s.arg(authority).arg(i)}});
  }
  return items;
}

// Notes the first paint of one widget after arm().
class PaintClock : public QObject {
public:
  explicit PaintClock(const QElapsedTimer& clock) : clock_(clock) {}
  void watch(QWidget* widget) {
    widget->installEventFilter(this);
    watched_ = widget;
  }
  void arm() { painted_.reset(); }
  std::optional<qint64> paintedAt() const { return painted_; }

protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == watched_ && event->type() == QEvent::Paint && !painted_) {
      painted_ = clock_.nsecsElapsed();
    }
    return false;
  }

private:
  const QElapsedTimer& clock_;
  QObject* watched_ = nullptr;
  std::optional<qint64> painted_;
};

struct Spread {
  double median;
  double worst;
  int overFrame;
};

Spread spreadOf(std::vector<qint64> nanoseconds) {
  std::sort(nanoseconds.begin(), nanoseconds.end());
  const auto over = std::count_if(nanoseconds.begin(), nanoseconds.end(),
                                  [](qint64 value) { return double(value) / 1e6 > kFrameMs; });
  return Spread{double(nanoseconds[nanoseconds.size() / 2]) / 1e6, double(nanoseconds.back()) / 1e6,
                static_cast<int>(over)};
}

class OptionSearchRig {
public:
  bool start() {
    if (!bed_.start() || !bed_.reset()) {
      std::fprintf(stderr, "option-search-bench: the fake platform did not start\n");
      return false;
    }
    bed_.platform().order.insert(u"expires_at"_s,
                                 QDateTime::currentDateTimeUtc().addSecs(3600).toString(Qt::ISODate));
    // The fake platform answers on the program's own thread: its pictures are made before the clock
    // runs, so that what the keys wait for is the program's work, not the server's.
    for (int number = 0; number < kHosts; ++number) {
      pictures_.append(pngOf(QColor::fromHsv(number * 37 % 360, 140, 210), {160, 160}));
    }
    bed_.server().setHandler("GET", u"/pictures/*"_s, [this](const RecordedRequest& request) {
      const int number = request.path.section(u'/', -1).section(u'.', 0, 0).toInt();
      return FakeAnswer::raw(200, pictures_.value(number), "image/png");
    });
    app_ = std::make_unique<TestApp>(bed_.environment());
    app_->window().show();
    app_->navigator().push(new QLabel, u"/"_s);
    clock_.start();
    return true;
  }

  // The waits of every key of the rounds on a fresh host page, its searches answered by `items`.
  QCoro::Task<std::optional<std::vector<qint64>>> typeInto(const QJsonArray& items, int rounds) {
    bed_.server().setAnswer("GET", kOptions, plainJson({{u"data"_s, items}}));
    auto flow = startCartFlow(bed_, app_->context());
    CheckoutComponent host;
    host.key = u"booking.host"_s;
    host.type = CheckoutComponentType::richSelect;
    host.optionsUrl = u"https://b.%1%2"_s.arg(bed_.server().authority(), kOptions);
    app_->navigator().push(HostSelectPage::route(app_->context(), flow, host));
    auto* page = qobject_cast<HostSelectPage*>(app_->navigator().top());
    auto* line = page ? qobject_cast<QLineEdit*>(page->field()->editor()) : nullptr;
    if (!line) {
      std::fprintf(stderr, "option-search-bench: no host page with a search field\n");
      co_return std::nullopt;
    }
    co_await QCoro::sleepFor(kRest); // the slide-in and the first, empty search
    line->setFocus();
    PaintClock paints(clock_);
    paints.watch(line);
    std::vector<qint64> waits;
    qint64 due = clock_.nsecsElapsed();
    for (int round = 0; round < rounds; ++round) {
      for (int key = 0; key <= kBurstKeys; ++key) {
        const auto gap = key == 0 ? kRest : key == 1 ? kUntilSearched : kBetweenKeys;
        due += std::chrono::nanoseconds(gap).count();
        const qint64 early = due - clock_.nsecsElapsed();
        if (early > 0) {
          co_await QCoro::sleepFor(std::chrono::nanoseconds(early));
        }
        // A coarse timer may wake a little early: the key is never pressed before its moment.
        while (clock_.nsecsElapsed() < due) {
          co_await QCoro::sleepFor(0ms);
        }
        paints.arm();
        // Letters and erasures by turns, so the text stays short and every key changes it.
        const bool erase = key % 2 == 1;
        QTest::sendKeyEvent(QTest::Click, line->window()->windowHandle(),
                            erase ? Qt::Key_Backspace : Qt::Key_A, erase ? QString() : u"a"_s,
                            Qt::NoModifier);
        while (!paints.paintedAt()) {
          if (clock_.nsecsElapsed() - due > std::chrono::nanoseconds(kNoPaint).count()) {
            std::fprintf(stderr, "option-search-bench: a key was never painted\n");
            co_return std::nullopt;
          }
          co_await QCoro::sleepFor(0ms);
        }
        waits.push_back(*paints.paintedAt() - due);
      }
    }
    app_->navigator().pop();
    co_await QCoro::sleepFor(kRest); // the page goes and takes its search with it
    flow->close();
    co_return waits;
  }

  QString authority() const { return bed_.server().authority(); }

private:
  TestBed bed_;
  QList<QByteArray> pictures_;
  std::unique_ptr<TestApp> app_;
  QElapsedTimer clock_;
};

void printRow(const char* what, const Spread& spread) {
  std::printf("  %-52s median %6.2f ms   worst %7.2f ms   over one frame: %d\n", what, spread.median,
              spread.worst, spread.overFrame);
}

QCoro::Task<int> measure(OptionSearchRig& rig, int rounds) {
  const auto alone = co_await rig.typeInto(QJsonArray{}, rounds);
  const auto loaded = co_await rig.typeInto(hosts(rig.authority()), rounds);
  if (!alone || !loaded) {
    co_return 1;
  }
  const Spread aloneSpread = spreadOf(*alone);
  const Spread loadedSpread = spreadOf(*loaded);
  std::printf("%d rounds of %d keys, each key's wait from its moment to the search field's repaint:\n",
              rounds, kBurstKeys + 1);
  printRow("while 300 hosts with pictures arrive, grid rebuilt", loadedSpread);
  printRow("baseline: the same field, every search answers nothing", aloneSpread);
  std::printf("ratio of the worst cases: %.2f   (aim: no key waits longer than one frame, %.0f ms)\n",
              loadedSpread.worst / aloneSpread.worst, kFrameMs);
  co_return 0;
}

} // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  const int rounds = argc > 1 ? QByteArray(argv[1]).toInt() : 12;
  if (rounds < 1) {
    std::fprintf(stderr, "usage: option-search-bench [rounds]\n");
    return 2;
  }
  OptionSearchRig rig;
  if (!rig.start()) {
    return 1;
  }
  return runInEventLoop([&rig, rounds] { return measure(rig, rounds); });
}
