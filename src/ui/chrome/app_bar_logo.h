#pragma once

#include "core/domain/image/image_model.h"

#include <QtGlobal>

#include <optional>

class AppContext;
class QWidget;

// The logo at the left of the top bar, at the given height and its own width, aligned left: the
// operator's image, or the terminal's own logo when the panel names none. The bar gives it its place.
QWidget* makeAppBarLogo(AppContext& app, const std::optional<ImageModel>& image, qreal height,
                        QWidget* parent);
