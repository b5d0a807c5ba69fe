#pragma once

#include "core/domain/checkout_form/checkout_component.h"
#include "state/check_in/check_in_controller.h"
#include "state/checkout_rich_select/checkout_rich_select_controller.h"
#include "ui/app/page_route.h"
#include "ui/kit/sliced_work.h"

#include <QList>
#include <QPointer>
#include <QVariantAnimation>
#include <QWidget>

#include <memory>

class AppContext;
class CheckoutChainFrame;
class ExtendedButton;
class FixedHeightGridLayout;
class LabeledTextField;
class LoadingIndicator;
class SelectionTile;
class StatusIcon;
struct Look;

// The first page of the checkout chain while the form asks for a host: the visitor picks the person
// to visit from the options the form's address lists, searched as the visitor types, or, when the
// form names no address, types the host's e-mail address. A choice is stored as the host's answer
// and the chain goes on; the page stays below the next one with its text.
class HostSelectPage : public QWidget {
  Q_OBJECT
public:
  static QString routeName() { return QStringLiteral("HostSelectPage"); }
  // The route makes the option search of the page, starts its first, empty search and closes it
  // with the page.
  static PageRoute route(AppContext& app, std::shared_ptr<CheckInController> flow,
                         const CheckoutComponent& component);

  HostSelectPage(AppContext& app, std::shared_ptr<CheckInController> flow, CheckoutComponent component,
                 std::shared_ptr<CheckoutRichSelectController> options, QWidget* parent = nullptr);
  ~HostSelectPage() override;

  // What the platform tells of the on-screen keyboard; the page follows the input method itself.
  void setKeyboardVisible(bool visible);

  CheckoutChainFrame* frame() const { return frame_; }
  LabeledTextField* field() const { return field_; }
  ExtendedButton* continueButton() const { return continue_; }
  LoadingIndicator* loadingIndicator() const { return loading_; }
  QList<SelectionTile*> tiles() const;

private:
  // List mode searches the form's options; e-mail mode takes a typed address.
  enum class Mode { list, email };

  void applyOptions(const CheckoutRichSelectState& state);
  // Long lists are built a slice per turn of the event loop, so the field keeps taking keys.
  void showItems(const QList<CheckoutRichSelectItem>& items);
  void addTile(const CheckoutRichSelectItem& item);
  void applyLook(const Look& look);
  void choose(const CheckoutRichSelectItem& item);
  void confirmEmail();
  void updateContinue();
  // Scrolls forward until the first tile's lower edge is in view, never back.
  void keepFirstTileInView();

  AppContext& app_;
  std::shared_ptr<CheckInController> flow_;
  CheckoutComponent component_;
  std::shared_ptr<CheckoutRichSelectController> options_;
  Mode mode_;
  bool keyboardVisible_ = false;
  QList<CheckoutRichSelectItem> shownItems_;

  CheckoutChainFrame* frame_;
  LabeledTextField* field_;
  StatusIcon* searchIcon_;
  ExtendedButton* continue_;
  LoadingIndicator* loading_;
  QWidget* gap_;
  QWidget* grid_;
  FixedHeightGridLayout* gridLayout_;
  QList<QPointer<SelectionTile>> tiles_;
  QList<QPointer<SelectionTile>> retired_;
  SlicedWork building_;
  QVariantAnimation scrolling_;
};
