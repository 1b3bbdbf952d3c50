#pragma once

// Where the program says why it did not take what was typed into a field: a
// tool tip just below the field, shown at once, where the user is looking;
// above it or beside it where below would run off the screen or cover
// another control of the program's windows (the button the refusal
// disables, the next field); failing those, the nearest place further from
// the field that covers none, its words wrapped narrower where they must
// be. It is placed again as the field's window or pop-up moves.
// Every input rule of the program (address, coordinate, spin box, date and
// time section and checked line edit) shows its reason through this one
// function. A reason found as the user leaves the field (Tab, a click
// elsewhere) is shown once the focus has moved and the mouse button is up:
// Qt hides a tip on every change of focus and on every click, so one shown
// while the focus moves would vanish before it was seen.

#include <QList>

class QString;
class QWidget;

// The reason is shown as a sentence (refusalSentence).
void showRefusalTip(QWidget& field, const QString& reason);

// Controls the field's reason never stands over, as the field's form lays
// them out: the button the refusal disables, the field below. The tip then
// stands above the field, or beside it. Kept on the field; null ones are
// left out.
void keepRefusalTipClearOf(QWidget& field, const QList<QWidget*>& controls);

// A reason as a sentence begins: with a capital, whatever words a rule put
// first ("a space cannot be typed here" as "A space cannot be typed here");
// one that begins with what was typed (a quote, a digit) is left alone.
QString refusalSentence(const QString& reason);

// The field holds a refused text: its reason stays shown at it until it is
// withdrawn. A tool tip goes with every key a resting pointer starts, every
// move of the pointer between widgets, every click and after ten seconds;
// each time it goes with the field's window active and no other tip
// showing, the reason is shown again, so that it is read as it is refused
// rather than only under the pointer.
void keepRefusalTipShown(QWidget& field);

// The field's text was put right after a refusal and is taken again: the
// reason it showed goes at once (with one still waiting to be shown), so no
// stale reason stands beside the value now stored. A tip another field shows
// is left alone.
void withdrawRefusalTip(QWidget& field);

// The field's reason was just shown as a menu of the field closed: the window
// system gives the window its focus back a moment later, which hides every
// tip. The reason the field shows is shown again then, unless the user typed
// or clicked before.
void keepRefusalTipThroughReactivation(QWidget& field);

// Pasted text as a reason quotes it: outside text, so on one line and cut
// short (with an ellipsis) after `longest` characters.
QString quotedPaste(const QString& pasted, int longest);
