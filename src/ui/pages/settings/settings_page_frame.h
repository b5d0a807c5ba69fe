#pragma once

#include "ui/kit/layout/centered_column_area.h"
#include "ui/kit/themed.h"

#include <QWidget>

class AppContext;
class ExtendedButton;
class HomeButton;
class QBoxLayout;
class QHBoxLayout;
class QLabel;
class QVBoxLayout;

// What sets a settings page's frame apart.
struct SettingsFrameOptions {
  // Without it the row ends in an invisible twin of the back button, which keeps the title centred.
  bool home = true;
  // On a phone in landscape the title leaves the row for a line of its own below it.
  bool titleBelowOnPhoneLandscape = false;
};

// The frame of the staff pages: the ordinary page background, a row with the back button, the
// title and the home button (which leaves without asking), and the page's content below it. The
// settings pages have no inactivity timeout and none of the visitor bar's buttons.
class SettingsPageFrame : public QWidget, public Themed {
  Q_OBJECT
public:
  SettingsPageFrame(AppContext& app, SettingsFrameOptions options, QWidget* parent = nullptr);

  void setTitle(const QString& title);
  // Stands under the title, in the row's middle.
  void setSubtitle(QWidget* subtitle);
  // Stands before the home button.
  void addRowAction(QWidget* action);
  // Fills the rest of the height, above the bottom padding.
  void setContent(QWidget* content);

  void setLook(const Look& look) override;

  ExtendedButton* backButton() const { return back_; }
  HomeButton* homeButton() const { return home_; }
  QLabel* title() const { return title_; }

protected:
  void resizeEvent(QResizeEvent* event) override;

private:
  void placeTitle();
  void goBack();

  AppContext& app_;
  SettingsFrameOptions options_;
  Look look_;
  QWidget* inner_;
  QVBoxLayout* column_;
  QHBoxLayout* row_;
  QVBoxLayout* middle_;
  QHBoxLayout* end_;
  ExtendedButton* back_;
  ExtendedButton* backTwin_ = nullptr;
  HomeButton* home_ = nullptr;
  QLabel* title_;
  QLabel* titleBelow_;
  QWidget* content_ = nullptr;
};

// The padding of the staff pages around their rows and content.
int settingsPadding(const Look& look);
// How wide the column of a staff page's form is: the display name's field, the working time's pair.
const ColumnWidths& settingsFormWidths();

// Sends every failure the session publishes while the page is on top to the error routing: the
// staff pages follow the session themselves, as no visitor bar does it for them.
void routeSessionFailures(AppContext& app, QWidget* page);
