#pragma once

#include "ui/kit/themed.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QWidget>

#include <optional>

class AppContext;
class QLabel;

// A piece of a step's text, optionally in a colour of its own.
struct StepSpan {
  QString text;
  std::optional<QColor> color{};

  bool operator==(const StepSpan&) const = default;
};

// One numbered pairing step: the number in a filled circle above the step's text, both centred or
// both at the start.
class PairingStepNumber : public QWidget, public Themed {
  Q_OBJECT
public:
  PairingStepNumber(int number, bool centred, const Look& look = {}, QWidget* parent = nullptr);

  void setSpans(const QList<StepSpan>& spans);
  void setLook(const Look& look) override;

  // The step's words as a reader sees them.
  QString text() const;

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  QList<StepSpan> spans_;
  QLabel* number_;
  QLabel* text_;
  QColor circle_;
};

// The three steps of pairing, in order, as children of `parent`: open the admin address of the
// session's region, choose to pair a display, enter the code. They follow the region and the
// language of their scope.
QList<PairingStepNumber*> makePairingSteps(AppContext& app, bool centred, const Look& look, QWidget* parent);
