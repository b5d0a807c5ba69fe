#pragma once

#include "ui/app/state_binding.h"
#include "ui/kit/themed.h"

#include <QObject>

// Keeps a page's furniture in the look of the moment: the panel's colours as the session gives them
// and the screen class of the page's size. The furniture is restyled only when one of them changed.
// Owned by the page.
class LookKeeper : public QObject {
  Q_OBJECT
public:
  LookKeeper(QWidget* root, std::shared_ptr<const IconFont> icons);

  void setPanel(const PanelColors& panel);
  const Look& look() const { return look_; }

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void update(Look next);

  QWidget* root_;
  Look look_;
};

// The usual wiring: the page's furniture follows the session's panel and the page's size.
template <typename Session>
LookKeeper* keepLook(QWidget* root, Session& session, std::shared_ptr<const IconFont> icons) {
  auto* keeper = new LookKeeper(root, std::move(icons));
  bindState(
      root, session, [](const auto& state) { return PanelColors::of(state.displayPanel); },
      [keeper](const PanelColors& panel) { keeper->setPanel(panel); });
  return keeper;
}
