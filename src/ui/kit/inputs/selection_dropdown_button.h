#pragma once

#include "ui/kit/themed.h"

#include <QCoro/QCoroTask>

#include <QList>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QAbstractButton;
class QLabel;
class QScrollArea;
class QVBoxLayout;
class QVariantAnimation;

// One choice as the drop-down shows it: its text and, before it, an optional symbol (a flag).
struct SelectionItem {
  QString label;
  QString leading;

  bool operator==(const SelectionItem&) const = default;
};

// The one selection control: the label and the current choice in a rounded header box and, below
// it, the choices opening in place (single or multiple choice) or, in picker mode, a picker the
// owner awaits. It keeps no choice of its own: it reports every choice by a signal, and the owner
// stores it and sets the choice again. Validation runs when the owner asks and after every choice.
//
// Focus: the header takes part in traversal; when the focus arrives by traversal (the previous
// control handed it on), the list opens or the picker runs. Focus that comes back by any other way,
// as from a picker that closed, opens nothing. A single choice or a pick hands the focus on.
class SelectionDropdownButton : public QWidget, public Themed {
  Q_OBJECT
public:
  enum class Mode { single, multiple, picker };
  // Given whether the field holds a value; the message to show, nothing when valid.
  using Validator = std::function<std::optional<QString>(bool hasValue)>;
  // Opens the owner's picker and resolves to true when a value was picked (the owner has then set
  // it with setPicked), false when the picker was dismissed.
  using Picker = std::function<QCoro::Task<bool>()>;

  explicit SelectionDropdownButton(Mode mode, const Look& look = {}, QWidget* parent = nullptr);

  void setLook(const Look& look) override;
  void setLabel(const QString& label);
  void setItems(const QList<SelectionItem>& items);
  // The chosen items by their place in the list: one at most in single mode; in multiple mode in
  // the owner's order, which the header follows.
  void setChosen(const QList<int>& chosen);
  // Picker mode: what the header shows of the picked value; nothing while none is picked.
  void setPicked(const std::optional<SelectionItem>& picked);
  void setPicker(Picker picker) { picker_ = std::move(picker); }
  void setValidator(Validator validator) { validator_ = std::move(validator); }

  // Shows the validator's message below the header (and scrolls it into view), or takes it away.
  bool validate();
  void clearError();
  std::optional<QString> error() const { return error_; }

  Mode mode() const { return mode_; }
  bool isOpen() const { return open_; }
  bool isPicking() const { return picking_; }
  const QList<int>& chosen() const { return chosen_; }
  QWidget* header() const { return header_; }
  QList<QAbstractButton*> rows() const;
  QLabel* errorLine() const { return errorLine_; }
  // What the header shows: the label alone while nothing is chosen, else "label: choice".
  QString headerText() const;

Q_SIGNALS:
  // Single mode: a row was tapped, also the row already chosen.
  void chosenItem(int index);
  // Multiple mode: the whole new list after a tick or an untick.
  void chosenItemsChanged(const QList<int>& chosen);

private:
  void setOpen(bool open);
  void rebuildRows();
  void showChoice();
  void restyleRows();
  void onHeaderActivated();
  void onFocusArrived(Qt::FocusReason reason);
  void onRowTapped(int index);
  QCoro::Task<> runPicker();
  bool hasValue() const;
  int openHeight() const;
  QString choiceText() const;

  Mode mode_;
  Look look_;
  QString label_;
  QList<SelectionItem> items_;
  QList<int> chosen_;
  std::optional<SelectionItem> picked_;
  Picker picker_;
  Validator validator_;
  std::optional<QString> error_;
  bool open_ = false;
  bool picking_ = false;
  QWidget* header_;
  QWidget* listBox_;
  QScrollArea* scroll_;
  QVBoxLayout* rowsLayout_;
  QLabel* errorLine_;
  QVariantAnimation* opening_;
};
