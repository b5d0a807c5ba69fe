#pragma once

class QBoxLayout;
class QWidget;

// Adds the child to a row or column: expanded it takes its share of the free space, otherwise it
// keeps its own size.
void addExpanded(QBoxLayout* layout, QWidget* child, bool expand);
