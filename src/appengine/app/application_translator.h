#pragma once

// Loading the catalogue of the application's own texts (":/i18n/lang.<tag>"):
// the chosen language, else the system locale's, else British English.

#include "pellin_core/language_formats.h"

#include <QString>

#include <functional>

class Preferences;
class QLocale;
class QObject;
class QTranslator;

// language: a tag with "_" or "-" ("en-GB" loads "lang.en_GB"); empty for
// the system locale. True when a catalogue was loaded into the translator.
bool loadApplicationTranslator(QTranslator& translator, QString language);

// What to tell the user when a language was asked for (--lang) that the
// program has no texts in: the language its texts are in instead, given the
// catalogue loaded (none: the texts as written, English), and the formats it
// uses, the language's own. Empty when the program has texts in the
// language asked for, English of any country among them.
QString unknownLanguageNotice(const QString& asked, const QTranslator& loaded);

// The log's line of what the program uses: the catalogue's language for the
// texts, the given locale (the default once the formats are chosen) for
// dates and numbers.
QString languageInUseLine(const QTranslator& loaded, const QLocale& formats);

// Makes the locale of the language the one every field and text follows
// (QLocale::setDefault), before the fields are made. The program calls it as
// it starts only: a field keeps the formats it was made with, so a language
// chosen while it runs changes the formats at the next start.
void applyLanguageFormats(const QString& language);

// What to tell the user when the system's language is one the program has
// no texts in (LANG=de_DE.UTF-8): the same notice as for --lang. Empty for
// English, for the C locale and for a language with texts.
QString systemLanguageNotice(const QLocale& system, const QTranslator& loaded);

// Calls reload when the language preference (id 1) changes, and for no other
// preference; the connection ends with the receiver.
void reloadOnLanguageChange(Preferences& preferences, QObject* receiver, std::function<void()> reload);
