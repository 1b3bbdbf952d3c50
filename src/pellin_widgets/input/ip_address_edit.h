#pragma once

// A one-line editor for an IPv4 address shown as four dotted decimal fields.
// The text is always produced from the four stored field values; the user
// edits one field at a time (the current field is shown selected), a digit
// typed into a full field goes on to the next one, a digit that would take a
// field past 255, a letter or a fifth part is refused with the reason in a
// tool tip, a value the options put right is said to be, and every change of a
// field is an undoable step on the editor's own undo stack. setAddress is the
// program's way in: it emits nothing and empties the undo stack; an edit of
// the user's marks the text modified, as typing into a line edit does.
// A part cut short by a refused digit ("300" leaving 30) is no address the
// user typed: the keys typed after it are refused with the same reason until
// the part is put right, so "300.1.1.1" does not become 30.1.1.1; when the
// editing ends on it, the address goes back to the one it had when the
// editing began, and says so. A stray letter leaves the typing whole. A paste
// the editor cannot take says why too.

#include <QLineEdit>

#include <array>
#include <cstdint>

class QKeyEvent;
class QUndoStack;

class IPAddressEdit : public QLineEdit
{
    Q_OBJECT

public:
    enum Option {
        MulticastOnly = 1,      // the first field stays within 224..239
        FixedLastTwoFields = 2, // the last two fields are 255 and not editable
        EmptyWhenZero = 4,      // 0.0.0.0 shows as an empty text while unfocused
    };

    explicit IPAddressEdit(QWidget* parent = nullptr);
    explicit IPAddressEdit(quint32 address, QWidget* parent = nullptr);
    ~IPAddressEdit() override;

    quint32 address() const
    {
        return (quint32(m_octets[0]) << 24) | (quint32(m_octets[1]) << 16) | (quint32(m_octets[2]) << 8) |
               quint32(m_octets[3]);
    }
    void setAddress(quint32 address);

    int options() const { return m_options; }
    void setOption(int option, bool on);

    int currentField() const { return m_currentField; }
    void clearAddress();
    bool nextField();
    bool previousField();

    bool canUndo() const;
    bool canRedo() const;

    // Ends the edit as leaving the field does (a part cut short by a refused
    // digit goes back to the address before, and says so), for an owner that
    // stores the address before the field has lost its focus: an item view's
    // delegate, which commits on the click that ends the edit.
    void finishEditing();

signals:
    void addressEdited();

public slots:
    void undo();
    void redo();
    void copy();
    void paste();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    class KeyPressCommand;
    class ClearCommand;
    class PasteCommand;
    // Marks the text modified and emits addressEdited.
    void announceEdit();

    struct Range
    {
        int start;
        int end;
    };

    int lastEditableField() const { return (m_options & FixedLastTwoFields) ? 1 : 3; }
    Range fieldRange(int index) const;
    QString fieldText(int index) const;
    void setFieldText(int index, int value);
    void selectCurrentField();
    void refreshText();
    void ensureFieldText();
    void normaliseSelection();
    void setFieldValue(int field, int value);
    bool applyFieldConstraint(int index);
    void applyOptionCorrections();
    bool applyPaste(int field, const QString& text);
    void typeDigit(QChar digit);
    // Tells why a typed digit was not taken, in a tool tip at the cursor.
    void refuseDigit(const QString& typed);
    // A reason about the address the field now holds, withdrawn by the next
    // edit of the user's.
    void showValueReason(const QString& reason);
    void withdrawValueReason();
    QString cutShortReason(const QString& typed) const;
    // After a refused digit, and until the part is put right (deleted, or
    // typed over once selected), keys that would type on or move on are
    // refused with the same reason: the address stays as the refusal left it.
    bool holdsAfterRefusal(const QKeyEvent& key) const;
    void refusePaste(const QString& pasted);
    // Editing ends on a part cut short: back to the address before.
    void restoreCutShortAddress();
    void backspace();
    void changeCheck();
    void stepUndo(bool redo);

    std::array<int, 4> m_octets{};
    int m_entryField = 0;
    int m_currentField = 0;
    int m_options = 0;
    bool m_commandSetField = false;
    QUndoStack* m_undoStack = nullptr;
    // The address when the editing began, while the field has the focus.
    quint32 m_addressBefore = 0;
    // The number the last refused digit would have made and the address it
    // left; empty when no digit was refused since a change of the address.
    QString m_cutShort;
    quint32 m_cutShortAddress = 0;
    // A reason about the held address is shown.
    bool m_valueReasonShown = false;
};
