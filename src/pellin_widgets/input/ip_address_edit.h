#pragma once

// A one-line editor for an IPv4 address shown as four dotted decimal fields.
// The text is always produced from the four stored field values; the user
// edits one field at a time (the current field is shown selected), a digit
// typed into a full field goes on to the next one, a digit that would take a
// field past 255, a letter or a fifth part is refused with the reason in a
// tool tip, and so is a first part that begins no multicast address (with
// MulticastOnly) as it is left; every change of a
// field is an undoable step on the editor's own undo stack. setAddress is the
// program's way in: it emits nothing and empties the undo stack; an edit of
// the user's marks the text modified, as typing into a line edit does.
// A digit that would take a part past 255, a letter or a fifth part is
// refused under the program's one rule for typed fields (RefusedText): the
// field holds the text as typed, marked, with the reason, and edits it as
// plain text until it is a whole address, which is then taken; the owner
// keeps the address the editing began from, so "300.1.1.1" is never 30.1.1.1
// nor 30.0.0.0. Typing over the whole address (select all) types a new one
// from its first part; typing over a selection dragged over a dot replaces
// the selection in place. A paste the editor cannot take says why too.

#include <QLineEdit>

#include <array>
#include <cstdint>
#include <optional>

class QKeyEvent;
class QUndoStack;
class RefusedText;

class IPAddressEdit : public QLineEdit
{
    Q_OBJECT

public:
    enum Option {
        MulticastOnly = 1,      // the first field is to be within 224..239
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

    // Ends the edit as leaving the field does (the part's constraint put
    // right; a refused text stays as typed), for an owner that stores the
    // address before the field has lost its focus: an item view's delegate,
    // which commits on the click that ends the edit.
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
    // The fields of an address cleared or typed anew over the whole one.
    std::array<int, 4> clearedOctets() const;
    // Why a whole held address is still refused under the options; empty
    // when they allow it (or it is no whole address, which the first refusal
    // already worded).
    QString heldTextReason(const QString& typed) const;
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
    // The field holds the typed text, refused for `reason`; the owner gets
    // back the address the editing began from.
    void holdTyped(const QString& typed, const QString& reason);
    // The field holds `held`, refused, cursor at `cursor`.
    void holdText(const QString& held, int cursor, const QString& reason);
    // Typed over a selection of more than one part: replaced in place; true
    // when the key was taken so.
    bool typeOverParts(const QString& typed);
    // A reason about the address the field now holds, withdrawn by the next
    // edit of the user's.
    void showValueReason(const QString& reason);
    void withdrawValueReason();
    QString cutShortReason(const QString& typed) const;
    void refusePaste(const QString& pasted);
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
    // What was typed since the typing began over the whole address; none
    // when it began elsewhere.
    std::optional<QString> m_typedOverAll;
    RefusedText* m_refused = nullptr;
    // A reason about the held address is shown.
    bool m_valueReasonShown = false;
};
