#pragma once

#include <QObject>
#include <QWidget>

#include <utility>

// Keeps a widget in line with a part of a holder's state: `apply` runs once now, and afterwards only
// when the selected part changed. The widget is the connection's context, so a deleted widget is
// never called. The holder is one of ours: a QObject with state() and
// stateChanged(previous, current).
template <typename Holder, typename Select, typename Apply>
QMetaObject::Connection bindState(QWidget* widget, Holder& holder, Select select, Apply apply) {
  apply(select(holder.state()));
  return QObject::connect(
      &holder, &Holder::stateChanged, widget,
      [select = std::move(select), apply = std::move(apply)](const auto& previous, const auto& current) {
        auto before = select(previous);
        auto after = select(current);
        if (!(before == after)) {
          apply(after);
        }
      });
}
