/*
 * Calls a text setter at once and again on each LanguageChange event the widget gets, through an
 * event filter that the widget owns.
 */
#include "ui/kit/localization/retranslation.h"

#include "ui/kit/localization/localization_scope.h"

#include <QEvent>
#include <QWidget>

namespace {

class LanguageChangeFilter : public QObject {
public:
  LanguageChangeFilter(QWidget* widget, std::function<void(const L10n&)> setTexts)
      : QObject(widget), widget_(widget), setTexts_(std::move(setTexts)) {}

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == widget_ && event->type() == QEvent::LanguageChange) {
      setTexts_(l10nOf(widget_));
    }
    // The event goes on to the widget, which still has to pass it to its children.
    return false;
  }

private:
  QWidget* widget_;
  std::function<void(const L10n&)> setTexts_;
};

} // namespace

void retranslateWith(QWidget* widget, std::function<void(const L10n&)> setTexts) {
  setTexts(l10nOf(widget));
  widget->installEventFilter(new LanguageChangeFilter(widget, std::move(setTexts)));
}
