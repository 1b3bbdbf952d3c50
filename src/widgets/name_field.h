#pragma once

// Shows an object's name in a panel's name field: as the text, or, when the
// model marks it as a default the object does not hold itself, as the
// placeholder of an empty field. Signals are blocked, so showing a name
// never reads as an edit.

class QLineEdit;
class QVariant;

void showObjectName(QLineEdit* field, const QVariant& name, bool placeholder);
