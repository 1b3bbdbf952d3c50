#pragma once

// A spin box says why it did not take what was typed. QSpinBox and
// QDoubleSpinBox drop a key whose number would go past their maximum (a
// fifth digit of a port, a fourth of a canvas width), a letter, a sign the
// range has no room for or a decimal place too many, all without a sign, so
// "70000" typed seems to have been taken as 7000; they take a thousands
// separator they do not show and drop it when editing ends ("2,5" becomes
// 25), which the filter refuses itself; and a number below their
// minimum ("0" in a field from 1) is put back to the number before when
// editing ends, again unseen; a whole number that no further digit can bring
// up to the minimum is said to be too small as soon as it is typed. The filter shows the reason in a tool tip at
// the field when that happens; the field keeps the number it had before.
// A number cut short by a refused digit is no number the user typed: the
// keys typed after it are refused with the same reason until the number is
// put right, and when editing ends on it, the field goes back to the number
// it had when the editing began, and says so. A stray letter leaves the
// typing whole.

#include <QObject>

class QAbstractSpinBox;
class QEvent;
class QKeyEvent;

class SpinBoxRangeFilter : public QObject
{
    Q_OBJECT

public:
    // Installs the filter on a QSpinBox or QDoubleSpinBox, which owns it;
    // once only. The application does it for every spin box
    // (InputRulesInstaller).
    static void install(QAbstractSpinBox& box);
    // The keys that step a box's value (the arrows up and down, the page
    // keys) rather than type into it.
    static bool isStepKey(int key);

    // The box's number as its text would read with the typed text in place of
    // the selection or at the cursor: without prefix, suffix and group
    // separators.
    static QString textAfterTyping(const QAbstractSpinBox& box, const QString& typed);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit SpinBoxRangeFilter(QAbstractSpinBox& box);

    // True when the key is refused here rather than by the box.
    bool onKeyPress(const QKeyEvent& key);
    // Editing ends (Return, or the focus leaves) on a text the box will not
    // take and is about to put back, or on a number cut short.
    void onEditingEnds();
    void onKeyChangingTheNumber();
    // After a refused digit, and until the number is put right (a digit
    // deleted, the text selected to type over, a step), a typed character is
    // refused with the same reason; true when the key is.
    bool holdsAfterRefusal(const QKeyEvent& key);
    // A reason about the number the box holds or is given, withdrawn once the
    // number is put right.
    void showValueReason(const QString& reason);
    void onTextEdited(const QString& text);
    void withdrawValueReason();

    QAbstractSpinBox& m_box;
    // The number when the editing began, while it goes on.
    bool m_editing = false;
    double m_numberBefore = 0;
    // The number the last key would have made, refused as too large; empty
    // when a later key changed the number.
    QString m_cutShort;
    // A reason about the number is shown.
    bool m_valueReasonShown = false;
};
