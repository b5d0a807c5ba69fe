#pragma once

#include "core/domain/display_panel/display_panel.h"
#include "l10n/locale.h"
#include "ui/app/page_route.h"
#include "ui/kit/themed.h"

#include <QCoro/QCoroTask>
#include <QTime>
#include <QWidget>

#include <array>
#include <optional>

class AppContext;
class QBoxLayout;
class SelectionDropdownButton;
class SettingsPageFrame;

// Staff set the terminal's daily working time: "From" and "To", each shown and picked as the time of
// day the panel stores (the panel zone's wall time) and saved alone as soon as it is picked. Each pick
// saves, also while an earlier save runs: the session sends them in turn, so the last one picked is
// the one that stays. A picked time stays on screen, saved or not, until the page opens again.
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
  std::optional<QTime> storedTime(End end) const;
  QCoro::Task<bool> pick(End end);
  QCoro::Task<> save(End end, TimeOfDay time);

  AppContext& app_;
  Look look_;
  Shown shown_;
  std::array<std::optional<QTime>, 2> picked_;
  SettingsPageFrame* frame_;
  QBoxLayout* pair_;
  std::array<SelectionDropdownButton*, 2> fields_;
};
