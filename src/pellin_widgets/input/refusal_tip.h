#pragma once

// Where the program says why it did not take what was typed into a field: a
// tool tip just below the field, shown at once, where the user is looking.
// Every input rule of the program (address, coordinate, spin box and checked
// line edit) shows its reason through this one function.

class QString;
class QWidget;

void showRefusalTip(QWidget& field, const QString& reason);
