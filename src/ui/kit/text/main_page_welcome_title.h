#pragma once

#include "core/domain/display_panel/display_panel.h"
#include "l10n/l10n.h"
#include "ui/kit/themed.h"

#include <QWidget>

#include <optional>

class IconText;
class QLabel;

// The panel's title text in a language: its own, else its first, else the welcome to the
// organization ("" without one).
QString welcomeTitleOf(const std::optional<DisplayPanel>& panel, const QString& languageCode,
                       const L10n& l10n);
// The panel's subtitle in a language: its own, else its first, else the localized invitation.
QString welcomeSubtitleOf(const std::optional<DisplayPanel>& panel, const QString& languageCode,
                          const L10n& l10n);

// The heading of the welcome page: the panel's title and subtitle in the session's language, and the
// hint to tap. The page hands it the panel and the session's locale as they change.
class MainPageWelcomeTitle : public QWidget, public Themed {
  Q_OBJECT
public:
  explicit MainPageWelcomeTitle(const Look& look = {}, QWidget* parent = nullptr);

  void setPanel(const std::optional<DisplayPanel>& panel);
  // Only the language counts: de_DE reads the panel's "de" texts.
  void setLocale(const Locale& locale);
  void setLook(const Look& look) override;

  QString title() const;
  QString subtitle() const;
  QString hint() const;

private:
  void updateTexts();
  void updateStyle();

  std::optional<DisplayPanel> panel_;
  QString languageCode_ = QStringLiteral("en");
  L10n l10n_;
  Look look_;
  QLabel* title_;
  QLabel* subtitle_;
  IconText* hint_;
  QWidget* titleGap_;
  QWidget* subtitleGap_;
};
