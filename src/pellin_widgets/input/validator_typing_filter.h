#pragma once

// A line edit whose validator decides keystroke by keystroke what can be typed
// (a duration, a coordinate, a list of universe numbers, a code of digits)
// says why it did not take a character: QLineEdit drops a character its
// validator refuses without a sign. The reason, shown in a tool tip at the
// field, is the one its owner gave, or else says what the validator takes.
// A paste (Ctrl+V) the validator refuses, which QLineEdit drops whole, says
// so the same way. A text cut short by a refused character ("32768" typed
// where 32767 is the most, which leaves "3276") is not kept as the editing
// ends (Return, or the focus leaves): the field goes back to the text it
// had when the typing began, and says so. Until then the characters typed
// after the refused digit are refused with the same reason, so they do not
// make another number of it.
// Fields inside spin boxes and date fields have their own rules.

#include <QObject>
#include <QString>

class QEvent;
class QKeyEvent;
class QLineEdit;

class ValidatorTypingFilter : public QObject
{
    Q_OBJECT

public:
    // Installs the filter on the field, which owns it; once only. The
    // application does it for every line edit (InputRulesInstaller).
    static ValidatorTypingFilter* install(QLineEdit& field);
    // The field's own reason, "%1" standing for the refused character.
    static void setReason(QLineEdit& field, const QString& reason);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit ValidatorTypingFilter(QLineEdit& field);

    void onKeyPress(const QKeyEvent& key);
    // After a digit refused as cutting the text short, and until it is put
    // right (a character deleted, the text selected to type over), a typed
    // character is refused with the same reason; true when the key is.
    bool holdsAfterRefusal(const QKeyEvent& key) const;
    void checkPasted(const QString& pasted);
    QString reasonFor(const QString& typed) const;
    // Typing begins again from the field's text.
    void restartTyping();
    // Editing ends: a text cut short goes back to where the typing began.
    void onEditingEnds();
    // A reason about the text the field holds (cut short, put back),
    // withdrawn by the user's next edit.
    void showValueReason(const QString& reason);

    QLineEdit& m_field;
    QString m_reason;
    // The text typing began from, the characters typed since, and whether
    // the latest of them was refused with nothing changed after it.
    QString m_typingStart;
    QString m_typed;
    bool m_cutShort = false;
    bool m_valueReasonShown = false;
};
