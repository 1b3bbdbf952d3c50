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
// QDateTimeEdit would stop without a sign. A date or time cut short by a
// refused digit ("40" typed into a day takes the 4 and refuses the 0)
// is not taken when editing ends on it: the field goes back to the value it
// had when the typing began, and says so, rather than keep another valid
// value the user never typed.

#include <QDateTime>
#include <QDateTimeEdit>
#include <QObject>
#include <QString>

class QEvent;
class QKeyEvent;
class QLineEdit;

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
    // as when the field ends the editing. True when it went back: the value
    // shown is not what was typed.
    static bool finishEditing(QDateTimeEdit& edit);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit SectionTypingFilter(QDateTimeEdit& edit);
    void onKeyPress(const QKeyEvent& key);
    // Up or Down on the last or first day or month: steps into the next or
    // previous month or year. True when it did.
    bool stepsOver(const QKeyEvent& key);
    // Editing ends (Return, or the focus leaves) on a text the field does
    // not take and is about to put back: says so.
    void onEditingEnds();
    // The field has read or put back the text: says so when it kept the
    // value it had. True when the value shown is not what was typed.
    bool afterEditingEnds();
    // Says why, when the field will not take the typed character; true
    // when it refused it.
    bool refuseIfNotTaken(const QString& typed);
    // Editing ended on a value cut short: puts back the value the typing
    // began from and says so. True when it did.
    bool revertCutShort();
    // Typing begins again from the field's value.
    void restartTyping();
    // Whether a refused character cuts the value short.
    bool cutsShort(const QString& refused) const;

    QDateTimeEdit& m_edit;
    // The field's own line edit, made with the field.
    QLineEdit* m_line = nullptr;
    // The section a run of typed characters is filling, or none.
    QDateTimeEdit::Section m_typingSection = QDateTimeEdit::NoSection;
    // An unfinished text the editing ended on, and the value before it.
    QString m_unfinishedText;
    QDateTime m_valueBefore;
    // The value typing began from (focus in, a step or the end of editing),
    // the characters typed since, and whether the latest of them was refused
    // with nothing taken after it.
    QDateTime m_typingStart;
    QString m_typed;
    bool m_cutShort = false;
};
