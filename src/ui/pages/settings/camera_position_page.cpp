/*
 * Lays eight cards around an empty centre and sends the place of a tapped card to the session. The
 * page takes the selection it hands to the cards from the session's panel, not from the tap.
 * updatePosition keeps the place last sent and a count of running updates, so it can tell a
 * repeated tap from a new one. setLook and resizeEvent both end in fitBoard, because the board's
 * width depends on the look as well as on the page's size.
 */
#include "ui/pages/settings/camera_position_page.h"

#include "core/async/spawn.h"
#include "state/session/session_controller.h"
#include "ui/app/app_context.h"
#include "ui/app/state_binding.h"
#include "ui/chrome/look_keeper.h"
#include "ui/kit/localization/retranslation.h"
#include "ui/kit/settings/scanner_settings_radio.h"
#include "ui/kit/text/label_style.h"
#include "ui/kit/widget_tasks.h"
#include "ui/pages/settings/settings_page_frame.h"
#include "ui/theming/app_color_theme.h"
#include "ui/theming/app_text_theme.h"

#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace {

const ScreenClassChoice<double> kLandscapeWidth{.fallback = 0.75, .mobile = 1.0, .terminal = 0.6};
const ScreenClassChoice<double> kPortraitWidth{.fallback = 0.9, .mobile = 1.0, .terminal = 0.85};
const ScreenClassChoice<int> kInnerPadding{.fallback = 48, .mobile = 20, .terminal = 96};
const ScreenClassChoice<int> kRadius{.fallback = 24, .terminal = 48};
const ScreenClassChoice<int> kDescriptionGap{.fallback = 4, .mobile = 0, .terminal = 8};
const AppTextTheme kText;

// Each place in the board's grid of equal rows and columns; a card fills its cell and keeps its
// content to the edge or corner it names.
struct Place {
  DisplayScannerPosition position;
  int row;
  int column;
};

// Row 1, column 1 has no entry, so the middle of the board stays empty, with cards on its border
// alone.
const Place kPlaces[] = {
    {DisplayScannerPosition::topLeft, 0, 0},      {DisplayScannerPosition::topCenter, 0, 1},
    {DisplayScannerPosition::topRight, 0, 2},     {DisplayScannerPosition::leftCenter, 1, 0},
    {DisplayScannerPosition::rightCenter, 1, 2},  {DisplayScannerPosition::bottomLeft, 2, 0},
    {DisplayScannerPosition::bottomCenter, 2, 1}, {DisplayScannerPosition::bottomRight, 2, 2},
};

// The panel-coloured card the position cards stand on.
class Board : public QWidget, public Themed {
public:
  void setLook(const Look& look) override {
    look_ = look;
    const int padding = kInnerPadding.choose(look.screen);
    // Needs a layout on the board. The page's constructor installs the grid before it calls
    // keepLook, so one is there when a look arrives.
    layout()->setContentsMargins(padding, padding, padding, padding);
    update();
  }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    const double radius = kRadius.choose(look_.screen);
    shape.addRoundedRect(QRectF(rect()), radius, radius);
    painter.fillPath(shape, inputFill(look_.panel));
  }

private:
  Look look_;
};

// No panel and a panel without a scanner give the same empty result, so callers need not tell them
// apart.
std::optional<DisplayScannerPosition> positionOf(const std::optional<DisplayPanel>& panel) {
  return panel ? panel->scannerPosition : std::nullopt;
}

} // namespace

PageRoute CameraPositionPage::route(AppContext& app) {
  return PageRoute{routeName(), [&app] { return new CameraPositionPage(app); }};
}

CameraPositionPage::CameraPositionPage(AppContext& app, QWidget* parent)
    : QWidget(parent), app_(app), frame_(new SettingsPageFrame(app, {}, this)),
      description_(plainLabel(nullptr)), board_(new Board) {
  description_->setWordWrap(true);
  frame_->setSubtitle(description_);
  auto* grid = new QGridLayout(board_);
  // Equal stretch on the three lines each way keeps the empty centre as large as its neighbours
  // instead of letting it collapse.
  for (int line = 0; line < 3; ++line) {
    grid->setRowStretch(line, 1);
    grid->setColumnStretch(line, 1);
  }
  for (const Place& place : kPlaces) {
    auto* card = new ScannerSettingsRadio(place.position, {}, board_);
    cards_.append(card);
    grid->addWidget(card, place.row, place.column);
    connect(card, &ScannerSettingsRadio::positionChosen, this,
            [this](DisplayScannerPosition position) { spawn(updatePosition(position)); });
  }
  auto* content = new QWidget;
  auto* rows = new QVBoxLayout(content);
  rows->setContentsMargins(0, 0, 0, 0);
  // Adding the board to this layout makes content its parent, which setLook relies on to reach the
  // layout again.
  rows->addWidget(board_, 1, Qt::AlignHCenter);
  frame_->setContent(content);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(frame_);

  retranslateWith(this, [this](const L10n& l10n) {
    frame_->setTitle(l10n.cameraLocation());
    description_->setText(l10n.cameraLocationDescription());
  });
  bindState(
      this, *app.session(), [](const SessionState& state) { return positionOf(state.displayPanel); },
      [this](std::optional<DisplayScannerPosition> position) {
        // Each card is told, so the one that loses the choice hears of it as well as the one that
        // gains it.
        for (ScannerSettingsRadio* card : cards_) {
          card->setSelectedPosition(position);
        }
      });
  routeSessionFailures(app, this);
  keepLook(this, *app.session(), app.icons());
}

// Gives nullptr for a position that has no card, such as one missing from kPlaces.
ScannerSettingsRadio* CameraPositionPage::card(DisplayScannerPosition position) const {
  for (ScannerSettingsRadio* card : cards_) {
    if (card->position() == position) {
      return card;
    }
  }
  return nullptr;
}

void CameraPositionPage::setLook(const Look& look) {
  look_ = look;
  styleLabel(description_, look.isTerminal() ? scale(kText.semibold20) : kText.semibold20,
             AppColorTheme().textSecondary);
  description_->setVisible(!look.isPhone());
  description_->setContentsMargins(0, kDescriptionGap.choose(look.screen), 0, 0);
  // The board's parent is the content widget from the constructor, so this sets the space above
  // the board and not a margin inside it.
  board_->parentWidget()->layout()->setContentsMargins(0, settingsPadding(look), 0, 0);
  fitBoard();
}

void CameraPositionPage::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  fitBoard();
}

void CameraPositionPage::fitBoard() {
  // The comparison is strict, so a square page counts as portrait.
  const double fraction = (width() > height() ? kLandscapeWidth : kPortraitWidth).choose(look_.screen);
  // With a page of 1000 by 600, a padding of 40 and the fraction 0.75, the board is (1000 - 80) *
  // 0.75 = 690 wide. The lower bound of 1 covers a page narrower than its padding, where the
  // result would be negative.
  board_->setFixedWidth(std::max(1, static_cast<int>((width() - 2 * settingsPadding(look_)) * fraction)));
}

QCoro::Task<> CameraPositionPage::updatePosition(DisplayScannerPosition position) {
  // A tap that asks for what is already on its way, or shown with no update on its way, sends nothing.
  if (position == (updatesRunning_ > 0 ? sending_ : positionOf(app_.session()->state().displayPanel))) {
    // Say the panel shows topLeft and an update to topRight is running. Another tap on topRight
    // ends here, but a tap on topLeft goes out, although the panel still shows it, because the
    // running update would otherwise win.
    co_return;
  }
  // Both members change before the wait, so a tap that comes during it compares with this place.
  // sending_ needs no reset afterwards, as it is read only while the count is above zero.
  sending_ = position;
  ++updatesRunning_;
  co_await whileAlive(this, app_.session()->updateCameraPosition(position));
  // A count and not a flag: when the first of two updates ends, one is left, and taps are still
  // compared with sending_.
  --updatesRunning_;
}
