#pragma once

// A date field's day and month names in the language of the texts around
// it: a field written "d MMMM" and a field's drop-down calendar (its month
// header and day initials) take their names from the texts' language, while
// the week still starts where the default locale starts it. A field whose
// format holds only numbers keeps the default locale's order and digits.

class QDateTimeEdit;
class QString;

namespace DateFieldNames {

// True when the format writes a day or month name ("MMM", "ddd") outside
// quoted text.
bool formatHoldsNames(const QString& format);

// Gives the field (when its format holds names) and its drop-down calendar
// (when it has one) the locale of the names.
void useTextLanguage(QDateTimeEdit& edit);

} // namespace DateFieldNames
