#pragma once

#include "core/domain/display_panel/display_panel.h"
#include "l10n/locale.h"
#include "ui/app/page_route.h"
#include "ui/kit/themed.h"

#include <QCoro/QCoroTask>
#include <QWidget>

#include <array>
#include <optional>

class AppContext;
class QBoxLayout;
class SelectionDropdownButton;
class SettingsPageFrame;

// Staff set the terminal's daily working time: "From" and "To", each shown and picked in the panel's
// zone and saved alone as soon as it is picked. A picked time stays on screen, saved or not, until
// the page opens again.
class WorkTimePage : public QWidget, public Themed {
  Q_OBJECT
public:
  enum class End { from, to };

  static QString routeName() { return QStringLiteral("WorkTimePage"); }
  static PageRoute route(AppContext& app);

  explicit WorkTimePage(AppContext& app, QWidget* parent = nullptr);

  void setLook(const Look& look) override;

  SettingsPageFrame* frame() const { return frame_; }
  SelectionDropdownButton* field(End end) const { return fields_[static_cast<size_t>(end)]; }
  bool isSaving() const { return saving_; }

protected:
  void resizeEvent(QResizeEvent* event) override;

private:
  struct Shown {
    std::optional<DisplayPanel> panel;
    Locale locale;
    bool operator==(const Shown&) const = default;
  };

  void apply(const Shown& shown);
  void arrange();
  std::optional<ZonedDateTime> storedTime(End end) const;
  QCoro::Task<bool> pick(End end);
  QCoro::Task<> save(End end, TimeOfDay time);

  AppContext& app_;
  Look look_;
  Shown shown_;
  bool saving_ = false;
  std::array<std::optional<ZonedDateTime>, 2> picked_;
  SettingsPageFrame* frame_;
  QBoxLayout* pair_;
  std::array<SelectionDropdownButton*, 2> fields_;
};
