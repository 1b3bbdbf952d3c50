#pragma once

// A spin box says why it did not take what was typed, and keeps what was
// typed. QSpinBox and QDoubleSpinBox drop a key whose number would go past
// their maximum (a fifth digit of a port, a fourth of a canvas width), a
// letter, a sign the range has no room for or a decimal place too many, all
// without a sign, so "70000" typed seemed to have been taken as 7000; they
// take a thousands separator they do not show and drop it when editing ends
// ("2,5" becomes 25); and they put a number below their minimum ("0" in a
// field from 1) back to the number before when editing ends, again unseen.
// Here each of these is refused under the program's one rule (RefusedText):
// the field holds the whole text as typed, marked, with the reason; the
// owner keeps the number the editing began from, and the field never goes
// on from a number it made. A whole number that no further digit can bring
// up to the minimum is refused as soon as it is typed. The box's menu pastes
// through the same check: QAbstractSpinBox's own pasted unchecked.

#include <QObject>

class QAbstractSpinBox;
class QContextMenuEvent;
class QEvent;
class QKeyEvent;
class RefusedText;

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

    // The words a box of whole numbers refuses a decimal with, whichever
    // sign it is written with ("4000.5", "4000,5", "4000٫5"): `words`
    // holds "%1" for the whole text typed ("Colour temperature is a whole
    // number of kelvin: %1 cannot be kept."). Without them the box refuses
    // the locale's own decimal sign as one of any whole-number box.
    static void setWholeNumberWords(QAbstractSpinBox& box, const QString& words);
    static constexpr const char* WholeNumberWordsProperty = "wholeNumberWords";

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit SpinBoxRangeFilter(QAbstractSpinBox& box);

    // True when the key is refused: the field then holds it.
    bool onKeyPress(const QKeyEvent& key);
    // Opens the box's menu, with the entries QAbstractSpinBox gives it, its
    // Paste checked as Ctrl+V is.
    bool openContextMenu(const QContextMenuEvent& event);
    // Why the box cannot take the typed text, whole text `text` with the
    // cursor at `cursor`; empty when it can.
    QString refusalOf(const QString& typed, const QString& text, int cursor) const;
    // Why the box cannot take the number `digits` (the text without prefix,
    // suffix and group separators) reads, naming it whole: past the maximum,
    // below a minimum no further digit reaches, or too many decimal places.
    // Empty when it reads no number or the number is not the fault.
    QString numberRefusal(const QString& digits) const;
    // The box's own words for a decimal in `text` (the box's text), naming
    // it as typed; empty when it has none, or the text holds no decimal
    // sign or may be thousands grouped.
    QString wholeNumberRefusal(const QString& text) const;
    bool hasWholeNumberWords() const;
    // Editing ends (Return, or the focus leaves) on a text the box will not
    // take and would put back: the text is held as refused.
    void onEditingEnds();
    // A paste that holds a separator between the thousands, or the other
    // convention's decimal sign, is refused with the reason.
    bool refusesPastedSeparator(const QString& pasted) const;
    void onKeyChangingTheNumber();
    // The field holds a refused text; the owner gets back the number the
    // editing began from.
    void holdRefused(const QString& text, int cursor, const QString& reason);

    QAbstractSpinBox& m_box;
    RefusedText* m_refused = nullptr;
    // The number when the editing began, while it goes on.
    bool m_editing = false;
    double m_numberBefore = 0;
};
