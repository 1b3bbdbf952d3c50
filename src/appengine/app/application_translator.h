#pragma once

// Loading the catalogue of the application's own texts (":/i18n/lang.<tag>"):
// the chosen language, else the system locale's, else British English.

#include <QString>

#include <functional>

class Preferences;
class QObject;
class QTranslator;

// language: a tag with "_" or "-" ("en-GB" loads "lang.en_GB"); empty for
// the system locale. True when a catalogue was loaded into the translator.
bool loadApplicationTranslator(QTranslator& translator, QString language);

// Calls reload when the language preference (id 1) changes, and for no other
// preference; the connection ends with the receiver.
void reloadOnLanguageChange(Preferences& preferences, QObject* receiver, std::function<void()> reload);
