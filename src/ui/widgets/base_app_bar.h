#pragma once

#include "ui/widgets/themed.h"

#include <QString>
#include <QWidget>

#include <optional>

class AppContext;
class LocalizationScope;
class QAbstractScrollArea;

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
// title, and on the right the printer warning, settings, region, home and language.
class BaseAppBar : public QWidget, public Themed {
  Q_OBJECT
public:
  BaseAppBar(AppContext& app, AppBarOptions options, const Look& look = {}, QWidget* parent = nullptr);

  void setTitleVisible(bool visible);
  // The page's own scrolling area, whose scrolling draws the bar's bottom border.
  void followScrolling(QAbstractScrollArea* area);
  void setLook(const Look& look) override;

private:
  AppContext& app_;
  AppBarOptions options_;
  Look look_;
};
