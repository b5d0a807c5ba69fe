#pragma once

#include "core/domain/display_panel/display_panel.h"
#include "core/domain/resource/resource.h"
#include "ui/kit/themed.h"

#include <QMetaObject>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <optional>

class AppContext;
class ExtendedButton;
class HomeButton;
class LanguageButton;
class LocalizationScope;
class PrinterWarningButton;
class QAbstractScrollArea;
class QGraphicsOpacityEffect;
class QLabel;
class QPropertyAnimation;
class RegionButton;

// What a page asks of its top bar. The bar itself hides back and home on the terminal's start page.
struct AppBarOptions {
  bool showRegion = false;
  bool showSettings = false;
  bool showHome = false;
  bool showLanguage = false;
  bool showBack = false;
  bool useStartLogo = false;
  bool showPrinterWarning = false;
  std::optional<QString> title{};
  // A language of the page's own (the pairing page's): the language button shows and changes it
  // instead of the session's.
  LocalizationScope* pageLocale = nullptr;
  // The page tells with setTitleVisible() whether its own heading is in view; the bar then shows its
  // title only while it is not.
  bool followsPageTitle = false;
  double titleMaxWidthFactor = 0.5;
  bool borderOnScroll = false;
};

// The bar across the top of the visitor and status pages: the operator's logo, optionally back and a
// title, and on the right the printer warning, settings, region, home and language. Back, home,
// settings and the printer warning tell what the visitor asked for; the page that holds the bar
// navigates.
class BaseAppBar : public QWidget, public Themed {
  Q_OBJECT
public:
  BaseAppBar(AppContext& app, AppBarOptions options, const Look& look = {}, QWidget* parent = nullptr);

  // The title anew (a page's title in another language); the bar must have been made with one.
  void setTitle(const QString& title);
  // Whether the page's own heading is in view; until the page tells, it counts as in view.
  void setTitleVisible(bool visible);
  // The page's own scrolling area, whose scrolling draws the bar's bottom border; nullptr stops.
  void followScrolling(QAbstractScrollArea* area);
  void setLook(const Look& look) override;

  // The parts, for the page's tests; each one hidden while it does not apply.
  ExtendedButton* backButton() const { return back_; }
  QWidget* logo() const { return logo_; }
  QLabel* title() const { return title_; }
  PrinterWarningButton* printerWarning() const { return printerWarning_; }
  ExtendedButton* settingsButton() const { return settings_; }
  RegionButton* regionButton() const { return region_; }
  HomeButton* homeButton() const { return home_; }
  LanguageButton* languageButton() const { return language_; }
  // Where the title is going: 1 shown, 0 hidden.
  double titleOpacityTarget() const;
  double titleOpacity() const;
  bool hasBottomBorder() const { return scrolled_ && options_.borderOnScroll; }

Q_SIGNALS:
  void backRequested();
  // Only once the visitor has confirmed the return to the start.
  void homeRequested();
  void settingsRequested();
  // The printer warning: the printer page, which opens only behind the settings code.
  void printersRequested();

protected:
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

private:
  void applyPanel(const std::optional<DisplayPanel>& panel);
  void applyPrinterSelected(bool selected);
  void decideRoot();
  void decideParts();
  void fadeTitle(bool animated);
  void styleTitle();
  QString titleText() const;
  void placeLogo(const std::optional<ImageModel>& image);
  void checkNarrow();
  void watchWindow();
  void setScrolled(bool scrolled);
  void relayout();

  AppContext& app_;
  AppBarOptions options_;
  Look look_;
  std::optional<DisplayPanel> panel_;
  std::optional<ImageModel> logoImage_;
  double logoHeight_ = 0;
  bool root_ = true;
  bool narrow_ = false;
  bool printerSelected_ = false;
  bool pageTitleVisible_ = true;
  bool scrolled_ = false;
  ExtendedButton* back_;
  QWidget* logo_ = nullptr;
  QLabel* title_ = nullptr;
  QGraphicsOpacityEffect* titleEffect_ = nullptr;
  QPropertyAnimation* titleFade_ = nullptr;
  PrinterWarningButton* printerWarning_;
  ExtendedButton* settings_;
  RegionButton* region_;
  HomeButton* home_ = nullptr;
  LanguageButton* language_;
  QPointer<QWidget> window_;
  QMetaObject::Connection scrolling_;
  QMetaObject::Connection scrollRange_;
};
