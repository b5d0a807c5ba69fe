/*
 * Answers the layout's size questions from a cache: each measure first has checkMeasures() compare
 * the label's present properties with those the cache was filled under, then asks QLabel only for
 * what is still missing.
 */
#include "ui/kit/text/wrapping_label.h"

WrappingLabel::WrappingLabel(QWidget* parent) : QLabel(parent) {}

int WrappingLabel::heightForWidth(int width) const {
  checkMeasures();
  if (const auto known = heights_.constFind(width); known != heights_.constEnd()) {
    return *known;
  }
  const int height = QLabel::heightForWidth(width);
  heights_.insert(width, height);
  return height;
}

QSize WrappingLabel::sizeHint() const {
  checkMeasures();
  if (!hint_) {
    hint_ = QLabel::sizeHint();
  }
  return *hint_;
}

QSize WrappingLabel::minimumSizeHint() const {
  checkMeasures();
  if (!minimum_) {
    minimum_ = QLabel::minimumSizeHint();
  }
  return *minimum_;
}

void WrappingLabel::checkMeasures() const {
  Measured now{text(), font(), alignment(), wordWrap(), margin(), indent(), contentsMargins(), sizePolicy()};
  if (measured_ == now) {
    return;
  }
  // The first call comes here too, since an empty measured_ equals no set of properties.
  measured_ = std::move(now);
  heights_.clear();
  hint_.reset();
  minimum_.reset();
}
