#pragma once

// Typing into a date or time field as a user expects: a character typed where
// the cursor stands in a section with nothing selected (after a click into
// the hours, say) replaces that section, and one typed over a selection of
// the whole text (after Ctrl+A) starts at the first section. A QDateTimeEdit
// takes typed text only over a selected section and otherwise refuses it
// without a sign, so "19" typed after a click left the hours as they were.
// Sections then advance as the field fills them, as QDateTimeEdit does. A
// character the section cannot take (a 5 after a 2 in the hours, a letter in
// the minutes) is refused as QDateTimeEdit refuses it, and the reason is shown
// at the field: QDateTimeEdit drops it without a sign. So is a date or time
// left unfinished or out of the field's range ("202" in the years), which
// QDateTimeEdit puts back to the value before when editing ends; one the
// field still reads as the editing ends (an hour of one digit, where the
// format allows it) is its new value and is not said to be kept. A letter
// typed after a day's digits goes on to the month's name, and Up or Down on
// the last or first day or month steps into the next month or year, where
// QDateTimeEdit would stop without a sign. A character a section cannot take
// ("2" in a day after "3", "5" in an hour after "2") and a date or time left
// unfinished or out of the field's range are refused under the program's one
// rule (RefusedText): the field holds the text as typed, marked, with the
// reason, and its owner keeps the value the typing began from, rather than
// keep "03" of "32" or another value the user never typed. Backspace or
// Delete over the whole text (after Ctrl+A or Shift+Home) empties the field,
// where QDateTimeEdit drops it without a sign: the empty field is held as
// unfinished, and a date then typed into it is typed from its first section.
// A date or time typed over the whole text (after Ctrl+A, or Home then
// Shift+End) or into the emptied field is typed whole, as the user writes it
// where they live, separators and month names included ("31 Dec 2027",
// "31.12.2027", "01:30:00"), and read as a whole (DateTimeTyping): a
// QDateTimeEdit would take each separator as a step to another section and
// lose what follows. So is every run of typing that begins with a digit or
// a letter in a part of the field (the part selected as the field opens, a
// click into it): read from that part while it fits the parts from there,
// and as a whole date or time once it does not ("31.12.2027" typed over the
// month, "19:30" into the minutes), so no part is left from the value
// before that the user typed over. A character typed into a refused text
// (after a click into it) edits it where it puts it right ("20" before the
// "27" of "31/12/27"), and begins a date typed afresh where the text would
// read as nothing with it (a whole date typed there); the reason is worded
// for the text held as it now reads. A year is shown and typed in four digits in every
// language: a format of two-digit years is widened as the rule is installed.

#include "pellin_widgets/input/date_time_typing.h"

#include <QDateTime>
#include <QDateTimeEdit>
#include <QObject>
#include <QString>

class QEvent;
class QKeyEvent;
class QLineEdit;
class RefusedText;

class SectionTypingFilter : public QObject
{
    Q_OBJECT

public:
    // Installs the filter on the field, which owns it; once only. The
    // application does it for every field (InputRulesInstaller).
    static void install(QDateTimeEdit& edit);
    // Ends the editing for a caller that takes Return itself (a form that
    // commits on it, so the field never ends the editing on its own): the
    // field reads its text, and a value cut short goes back with its reason,
    // as when the field ends the editing. True when the field holds a
    // refused text: the value shown is not taken.
    static bool finishEditing(QDateTimeEdit& edit);
    // Whether a date or time is being typed whole into the field: its value
    // follows the typing, and is settled as the editing ends.
    static bool isTypingWhole(const QDateTimeEdit& edit);
    // Whether the field's text is the user's: a date or time being typed
    // whole, or a refused text it holds. An owner showing its value again
    // leaves such a field alone.
    static bool isBeingTyped(const QDateTimeEdit& edit);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit SectionTypingFilter(QDateTimeEdit& edit);
    // True when the key is refused: the field then holds it.
    bool onKeyPress(const QKeyEvent& key);
    // Up or Down on the last or first day or month: steps into the next or
    // previous month or year. True when it did.
    bool stepsOver(const QKeyEvent& key);
    // Editing ends (Return, or the focus leaves) on a text the field cannot
    // read and would put back: the text is held as refused.
    void onEditingEnds();
    // onEditingEnds for the event that ends the editing; true when the field
    // holds a refused text and the event is taken here.
    bool endsEditingRefused(QEvent& event);
    // Holds the typed character when the field cannot take it; true when it
    // did.
    bool holdIfNotTaken(const QString& typed);
    // The field holds a refused text; the owner gets back the value the
    // typing began from.
    void hold(const QString& text, int cursor, const QString& reason);
    // Typing begins again from the field's value.
    void restartTyping();
    // Backspace or Delete over the whole text: the field is emptied.
    void clearEverySection();
    // A character or a paste over the whole text, or into the emptied field:
    // a date or time typed whole begins. True when it did.
    bool beginsWholeTyping(const QKeyEvent& key);
    // Whether a character typed into the refused text the field holds
    // makes it one that reads as nothing, while it begins a date or time
    // of its own.
    bool breaksHeldText(const QString& typed) const;
    // A click or drag in the refused text the field holds places the cursor
    // there and leaves the text as it is. True: the event is taken.
    bool placeCursorInHeldText(QEvent& event);
    // The reading of a refused text the field holds, from the value kept.
    DateTimeTyping heldTyping() const;
    // Whether the field takes the refused text it holds as edited: a date
    // it reads.
    bool takesHeldText(const QString& text) const;
    // The reason for the refused text the field holds, as it now reads.
    QString reasonForHeld(const QString& text) const;
    // A text pasted that the field cannot take as a date or time at all:
    // one holding a line break or a control character (held, refused, on
    // one line) or one too long (said at the field). True when it was.
    bool refusesPaste(const QString& pasted);
    // Tab or Shift+Tab after a date or time typed whole, or on a refused
    // text: the focus goes on to the next field. True when it did.
    bool leavesOnTab(const QKeyEvent& key);
    // A key while a date or time is typed whole; true when it is taken here.
    bool typeWhole(const QKeyEvent& key);
    // The text typed whole, laid into the field as it reads.
    void showWholeTyping();
    // The typing of a whole text ends (Return, Tab, the focus leaving, a key
    // that is not typing): the value it reads as is taken, or the text is
    // held, refused.
    void endWholeTyping();
    // The reading of a text typed whole into the field as it is now.
    DateTimeTyping wholeTyping() const;
    // The field shows the reading: held, refused, or as it reads.
    void lay(const DateTimeTyping::Reading& reading);
    // The field shows `value` as it writes it.
    void showValue(const QDateTime& value);
    // A held refused text goes, as the typing goes on.
    void releaseHold();

    QDateTimeEdit& m_edit;
    // The field's own line edit, made with the field, and its rule.
    QLineEdit* m_line = nullptr;
    RefusedText* m_refused = nullptr;
    // The section a run of typed characters is filling, or none.
    QDateTimeEdit::Section m_typingSection = QDateTimeEdit::NoSection;
    // The value typing began from (focus in, a step or the end of editing)
    // and the characters typed since.
    QDateTime m_typingStart;
    QString m_typed;
    // A date or time typed whole: the text typed, the value it began from
    // and whether the field had been emptied first.
    bool m_typingWhole = false;
    bool m_wholeEmptied = false;
    // The section the typing began in; 0 over the whole text.
    int m_wholeFrom = 0;
    bool m_wholeIntoPart = false;
    bool m_layingOut = false;
    bool m_placingCursor = false;
    QString m_wholeTyped;
    QDateTime m_wholeStart;
};
