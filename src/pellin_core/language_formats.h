#pragma once

// The formats that go with a language the user chooses: the program writes
// dates, times and numbers the way the chosen language's own locale does.

class QLocale;
class QString;

// The locale whose formats (decimal sign, dates, month names) go with a
// language: the tag's own ("de-DE" writes a decimal comma), or the system's
// when the tag is empty or names no language.
QLocale formatLocaleFor(const QString& language);
