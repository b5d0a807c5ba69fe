#pragma once

class QBoxLayout;
class QWidget;

// Adds the child to a row or column: stretched it takes its share of the free space, otherwise it
// keeps its own size.
void addWithStretch(QBoxLayout* layout, QWidget* child, bool stretch);
