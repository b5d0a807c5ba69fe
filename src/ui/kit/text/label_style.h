#pragma once

#include "ui/theming/text_style.h"

#include <QColor>
#include <Qt>

class QLabel;
class QWidget;

// A label for a text someone else supplies: shown as it is, never as markup, wrapped.
QLabel* plainLabel(QWidget* parent, Qt::Alignment alignment = Qt::AlignCenter);

// The label's font and text colour.
void styleLabel(QLabel* label, const TextStyle& style, const QColor& color);
