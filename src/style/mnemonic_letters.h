#pragma once

// The Alt+letter of a menu entry's or a field label's text: the letter a
// text names with '&', and a free letter given to a text that names none.

#include <QChar>
#include <QSet>
#include <QString>

// The letter a text names with '&' (lower case), or a null character.
QChar mnemonicOf(const QString& text);

// The text with '&' before its first free letter (the first letter of a word
// where one is free, else any free letter; never in the key after a tab),
// that letter then used; the text as it was when it names its own letter or
// none of its letters is free.
QString withMnemonic(const QString& text, QSet<QChar>& used);
