#pragma once

#include "core/domain/display_panel/display_panel.h"
#include "core/domain/resource/resource.h"
#include "l10n/locale.h"
#include "ui/kit/themed.h"
#include "ui/theming/screen_class.h"
#include "ui/theming/text_style.h"

#include <QColor>
#include <QWidget>

#include <optional>

class AppContext;
class QLabel;
class RefreshableArea;
class StatusIcon;

// What a status page shows in its frame besides its texts.
struct StatusPageDesign {
  char32_t glyph = 0;
  QColor glyphColor;
  // The filled circle behind the glyph; a bare glyph without one.
  std::optional<QColor> circle{};
  ScreenClassChoice<TextStyle> titleStyle{};
  ScreenClassChoice<TextStyle> secondTextStyle{};
  bool showBack = false;
};

// The frame of the pages that tell why the terminal serves nobody: the top bar, the page's glyph,
// its title and second text above the middle of the screen, and the organization's name beside
// "Powered by torvi" at the bottom, on the panel's background. A pull reloads the panel; colours and
// the organization follow every state of the session.
class StatusPageFrame : public QWidget, public Themed {
  Q_OBJECT
public:
  StatusPageFrame(AppContext& app, StatusPageDesign design, QWidget* parent = nullptr);

  // No second text, or an empty one, leaves it out.
  void setTexts(const QString& title, const std::optional<QString>& secondText);
  void setLook(const Look& look) override;

  StatusIcon* icon() const { return icon_; }
  QLabel* title() const { return title_; }
  QLabel* secondText() const { return secondText_; }
  QLabel* organization() const { return organization_; }
  QLabel* poweredBy() const { return poweredBy_; }

protected:
  void resizeEvent(QResizeEvent* event) override;

private:
  void showPanel(const std::optional<DisplayPanel>& panel);
  void fitTexts();

  StatusPageDesign design_;
  Look look_;
  std::optional<QColor> textColor_;
  QWidget* column_;
  StatusIcon* icon_;
  QWidget* texts_;
  QLabel* title_;
  QLabel* secondText_;
  QWidget* bottomRow_;
  QLabel* organization_;
  QLabel* poweredBy_;
  RefreshableArea* refreshArea_;
};

// The operator's closed message in the session's language, else the first one the panel has; none
// without a panel or a message.
std::optional<QString> closedMessageOf(const std::optional<DisplayPanel>& panel, const Locale& locale);

// Puts the start page for the panel and the resources in place of the page's own route, when it
// has another name than `ownName`. Only a page on top moves: one that another page covers leaves
// that page alone.
void leaveForStartPage(AppContext& app, const QWidget* page, const QString& ownName,
                       const std::optional<DisplayPanel>& panel, const QList<Resource>& resources);
