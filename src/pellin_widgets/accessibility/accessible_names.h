#pragma once

// The names a reader of the screen hears for the controls the program makes:
// a field's name is its label's text, bound as the label's buddy (a form
// row's label, the label left of it in a grid or a row, or a short label
// just above it in a column), so that the label names the field and the
// field its label; a button showing no text is named by its action or its
// tool tip; and a tool tip written as rich text reaches the description as
// plain text. Nothing a control was given itself is replaced.

#include <QString>

class QAbstractButton;
class QLabel;
class QWidget;

namespace AccessibleNames {

// The label the layouts place as the field's: null when none does.
QLabel* labelBeside(const QWidget& field);

// Rich text as plain words, whitespace simplified: the text of its document
// (QTextDocumentFragment's), found without making one for the markup tool
// tips are written in (tables, rows, cells, bold, breaks, the common
// entities), through a document for any other.
QString plainTextOf(const QString& richText);

// The text of a tool tip without its markup, and without a shortcut the
// tip names in brackets at its end ("Zoom in (Ctrl++)" names "Zoom in").
QString plainToolTip(const QString& toolTip);

// The name of a button that shows no text of its own: its action's text,
// else its tool tip's; empty where it has neither.
QString nameOfTextlessButton(const QAbstractButton& button);

// Binds the label, names the button, and turns a rich tool tip into the
// description, where the widget lacks them.
void name(QWidget& widget);

} // namespace AccessibleNames
