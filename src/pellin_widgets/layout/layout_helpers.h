#pragma once

// Small layout functions the forms, helper pages and containers share: one-call
// margins, keeping a hidden widget's room, emptying a layout, lining up
// two-column form grids (labels in column 0, fields in column 1) and the
// minimum and maximum size a layout grants a widget.

#include <QList>
#include <QSize>

class QGridLayout;
class QLayout;
class QWidget;

void setUniformContentsMargins(QWidget* widget, int margin);
void setUniformContentsMargins(QLayout* layout, int margin);
void clearContentsMargins(QLayout* layout);
void retainSizeWhenHidden(QWidget* widget);
// Nested layouts are cleared and deleted; widgets hidden, detached and deleted later.
void clearLayout(QLayout* layout);
// Labels of column 0 to the right, except rows spanning both columns.
void alignFormLabels(QGridLayout* grid);
// Non-expanding fields of column 1 to the left; column 1 stretches.
void alignFormFields(QGridLayout* grid);
void addFormBottomStretch(QGridLayout* grid);
// One minimum width for column 0 of all the grids: the widest first label, at
// least minimumWidth. Returns it.
int alignFormLabelColumns(const QList<QGridLayout*>& grids, int minimumWidth = 0);
QSize smartMinimumSize(const QWidget* widget);
QSize smartMaximumSize(const QWidget* widget);
