#include "pellin_widgets/input/ip_address_edit.h"

#include "pellin_core/diagnostics.h"
#include "pellin_widgets/input/refusal_tip.h"
#include "pellin_widgets/input/refused_text.h"
#include "pellin_widgets/input/typed_line_text.h"
#include "pellin_widgets/input/validator_typing_filter.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QHostAddress>
#include <QIcon>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QUndoCommand>
#include <QUndoStack>

#include <utility>

namespace {

// A pasted address: four dotted fields of 0..255 and nothing else.
const QRegularExpression& dottedAddressPattern()
{
    static const QRegularExpression pattern(
        QStringLiteral("^(25[0-5]|2[0-4][0-9]|[01]?[0-9][0-9]?)\\.(25[0-5]|2[0-4][0-9]|[01]?[0-9][0-9]?)\\."
                       "(25[0-5]|2[0-4][0-9]|[01]?[0-9][0-9]?)\\.(25[0-5]|2[0-4][0-9]|[01]?[0-9][0-9]?)$"));
    return pattern;
}

// The longest text either paste form can match; anything longer is refused
// before any parsing.
constexpr int maximumPasteLength = 15;

bool isMulticastFirstField(int value)
{
    return value >= 224 && value <= 239;
}

} // namespace

// One field changed by a keystroke.
class IPAddressEdit::KeyPressCommand : public QUndoCommand
{
public:
    KeyPressCommand(IPAddressEdit* edit, int field, int newValue, int oldValue)
        : m_edit(edit)
        , m_field(field)
        , m_newValue(newValue)
        , m_oldValue(oldValue)
    {
    }
    void redo() override { m_edit->setFieldValue(m_field, m_newValue); }
    void undo() override { m_edit->setFieldValue(m_field, m_oldValue); }

private:
    IPAddressEdit* m_edit;
    int m_field, m_newValue, m_oldValue;
};

// The whole address cleared by select all and Backspace: one step back to it.
class IPAddressEdit::ClearCommand : public QUndoCommand
{
public:
    explicit ClearCommand(IPAddressEdit* edit)
        : m_edit(edit)
        , m_field(edit->m_currentField)
        , m_octets(edit->m_octets)
    {
    }
    void redo() override
    {
        m_edit->m_octets = m_edit->clearedOctets();
        m_edit->m_currentField = m_edit->m_entryField;
        m_edit->refreshText();
        m_edit->withdrawValueReason();
        emit m_edit->addressEdited();
    }
    void undo() override
    {
        m_edit->m_octets = m_octets;
        m_edit->m_currentField = m_field;
        m_edit->refreshText();
        m_edit->withdrawValueReason();
        emit m_edit->addressEdited();
    }

private:
    IPAddressEdit* m_edit;
    int m_field;
    std::array<int, 4> m_octets;
};

// Clipboard text applied as one field value or a whole address. A text that
// is neither makes the command obsolete, so the stack drops it unrecorded.
class IPAddressEdit::PasteCommand : public QUndoCommand
{
public:
    PasteCommand(IPAddressEdit* edit, const QString& clipboardText)
        : m_edit(edit)
        , m_field(edit->m_currentField)
        , m_clipboardText(clipboardText)
        , m_octets(edit->m_octets)
    {
    }
    void redo() override
    {
        if (!m_edit->applyPaste(m_field, m_clipboardText)) {
            // Only the first redo, as the paste is pushed, can fail: the
            // command is dropped then.
            m_edit->refusePaste(m_clipboardText);
            setObsolete(true);
        }
    }
    void undo() override
    {
        // The stored values rather than the text: an empty-when-zero editor
        // may have shown no text when the paste came.
        m_edit->m_octets = m_octets;
        m_edit->m_currentField = m_field;
        m_edit->refreshText();
        m_edit->selectCurrentField();
        m_edit->withdrawValueReason();
        emit m_edit->addressEdited();
    }

private:
    IPAddressEdit* m_edit;
    int m_field;
    QString m_clipboardText;
    std::array<int, 4> m_octets;
};

IPAddressEdit::IPAddressEdit(QWidget* parent)
    : IPAddressEdit(0, parent)
{
}

IPAddressEdit::IPAddressEdit(quint32 address, QWidget* parent)
    : QLineEdit(parent)
    , m_undoStack(new QUndoStack(this))
{
    setDragEnabled(false);
    setAddress(address);
    // A refused key is held as typed, under the program's one rule for typed
    // fields; the held text is taken once it is a whole address.
    ValidatorTypingFilter::install(*this);
    // A held text is taken only as an address the options allow: a refused
    // first part of a multicast address, moved past with Right or End, is
    // still no multicast address.
    m_refused = &RefusedText::attach(*this, *this, [this](const QString& typed) {
        return heldTextReason(typed).isEmpty() && dottedAddressPattern().match(typed).hasMatch();
    });
    m_refused->setReasonOf([this](const QString& typed, int) { return heldTextReason(typed); });
    connect(m_refused, &RefusedText::released, this, [this](bool takenAsTyped) {
        if (takenAsTyped) {
            // The typing goes on where the cursor stands, not over a part
            // selected by the program: "225" typed over a held "0" of
            // 0.1.2.3 is 225, not 25.
            const QString typed = text();
            const int cursor = cursorPosition();
            m_undoStack->push(new PasteCommand(this, typed));
            if (text() == typed) {
                m_currentField = std::min(int(typed.left(cursor).count(QLatin1Char('.'))), lastEditableField());
                setCursorPosition(cursor);
            }
        } else if (text() != QHostAddress(this->address()).toString()) {
            // Typed over whole: the new typing starts from the address,
            // all of it selected.
            refreshText();
            selectAll();
        }
    });
}

IPAddressEdit::~IPAddressEdit() = default;

void IPAddressEdit::setAddress(quint32 address)
{
    m_octets = {int(address >> 24), int((address >> 16) & 0xFF), int((address >> 8) & 0xFF), int(address & 0xFF)};
    m_currentField = m_entryField;
    refreshText();
    applyOptionCorrections();
    m_undoStack->clear();
    // The program's address is where the next typing begins.
    m_addressBefore = this->address();
}

void IPAddressEdit::setOption(int option, bool on)
{
    const int before = m_options;
    m_options = on ? (m_options | option) : (m_options & ~option);
    if ((before ^ m_options) & EmptyWhenZero)
        refreshText();
    if ((m_options & FixedLastTwoFields) && m_currentField > lastEditableField()) {
        m_currentField = m_entryField;
        selectCurrentField();
    }
    applyOptionCorrections();
}

void IPAddressEdit::applyOptionCorrections()
{
    bool changed = false;
    if ((m_options & MulticastOnly) && !isMulticastFirstField(m_octets[0])) {
        m_octets[0] = 224;
        changed = true;
    }
    if (m_options & FixedLastTwoFields) {
        for (int field : {2, 3}) {
            if (m_octets[field] != 255) {
                m_octets[field] = 255;
                changed = true;
            }
        }
    }
    if (changed) {
        refreshText();
        // The program's address, where the next typing begins.
        m_addressBefore = address();
    }
}

std::array<int, 4> IPAddressEdit::clearedOctets() const
{
    // The fixed parts are the program's, not the user's: a new address typed
    // over the whole one begins at its first part and keeps them.
    if (m_options & FixedLastTwoFields)
        return {0, 0, 255, 255};
    return {0, 0, 0, 0};
}

QString IPAddressEdit::heldTextReason(const QString& typed) const
{
    const QRegularExpressionMatch match = dottedAddressPattern().match(typed);
    if (!match.hasMatch())
        return {};
    if ((m_options & MulticastOnly) && !isMulticastFirstField(match.captured(1).toInt()))
        return tr("%1 does not begin a multicast address, which begins with 224 to 239.").arg(match.captured(1));
    if ((m_options & FixedLastTwoFields) && (match.captured(3).toInt() != 255 || match.captured(4).toInt() != 255))
        return tr("The last two parts of this address are always 255.");
    return {};
}

void IPAddressEdit::clearAddress()
{
    m_octets = clearedOctets();
    m_currentField = m_entryField;
    refreshText();
    announceEdit();
}

bool IPAddressEdit::nextField()
{
    if (m_currentField >= lastEditableField())
        return false;
    applyFieldConstraint(m_currentField);
    if (m_refused->isHeld())
        return true;
    ++m_currentField;
    selectCurrentField();
    return true;
}

bool IPAddressEdit::previousField()
{
    if (m_currentField <= 0)
        return false;
    applyFieldConstraint(m_currentField);
    if (m_refused->isHeld())
        return true;
    --m_currentField;
    selectCurrentField();
    return true;
}

bool IPAddressEdit::canUndo() const
{
    return m_undoStack->canUndo();
}

bool IPAddressEdit::canRedo() const
{
    return m_undoStack->canRedo();
}

void IPAddressEdit::undo()
{
    stepUndo(false);
}

void IPAddressEdit::redo()
{
    stepUndo(true);
}

void IPAddressEdit::stepUndo(bool redo)
{
    if (redo)
        m_undoStack->redo();
    else
        m_undoStack->undo();
    refreshText();
}

void IPAddressEdit::copy()
{
    selectAll();
    QLineEdit::copy();
}

void IPAddressEdit::paste()
{
    const QClipboard* clipboard = QGuiApplication::clipboard();
    m_undoStack->push(new PasteCommand(this, clipboard ? clipboard->text() : QString()));
}

IPAddressEdit::Range IPAddressEdit::fieldRange(int index) const
{
    PELLIN_ASSERT(index < 4);
    const QString current = text();
    int start = 0;
    for (int dot = 0; dot < index; ++dot) {
        const int at = current.indexOf(QLatin1Char('.'), start);
        if (at < 0)
            return {int(current.size()), int(current.size())};
        start = at + 1;
    }
    const int next = current.indexOf(QLatin1Char('.'), start);
    return {start, next < 0 ? int(current.size()) : next};
}

QString IPAddressEdit::fieldText(int index) const
{
    const Range range = fieldRange(index);
    return text().mid(range.start, range.end - range.start);
}

void IPAddressEdit::setFieldText(int index, int value)
{
    PELLIN_ASSERT(index < 4);
    const Range range = fieldRange(index);
    QString updated = text();
    updated.replace(range.start, range.end - range.start, QString::number(value));
    setText(updated);
}

void IPAddressEdit::selectCurrentField()
{
    const Range range = fieldRange(m_currentField);
    setSelection(range.start, range.end - range.start);
}

void IPAddressEdit::refreshText()
{
    if ((m_options & EmptyWhenZero) && address() == 0 && !hasFocus()) {
        setText(QString());
        return;
    }
    setText(QStringLiteral("%1.%2.%3.%4").arg(m_octets[0]).arg(m_octets[1]).arg(m_octets[2]).arg(m_octets[3]));
    if (hasFocus())
        selectCurrentField();
}

// Keys can reach an editor whose text is empty (an unfocused empty-when-zero
// editor): editing always starts from the four fields.
void IPAddressEdit::ensureFieldText()
{
    if (text().count(QLatin1Char('.')) == 3)
        return;
    setText(QStringLiteral("%1.%2.%3.%4").arg(m_octets[0]).arg(m_octets[1]).arg(m_octets[2]).arg(m_octets[3]));
    selectCurrentField();
}

// Edits work on the current field only: a selection elsewhere or over a dot
// becomes the current field, and a bare cursor goes to the field's end.
void IPAddressEdit::normaliseSelection()
{
    ensureFieldText();
    const Range range = fieldRange(m_currentField);
    if (hasSelectedText()) {
        const int start = selectionStart();
        if (start < range.start || start + selectionLength() > range.end)
            selectCurrentField();
    } else {
        setCursorPosition(range.end);
    }
}

void IPAddressEdit::setFieldValue(int field, int value)
{
    m_octets[field] = value;
    m_commandSetField = true;
    m_currentField = field;
    announceEdit();
}

// The value a field may not keep once the user leaves it. A first part that
// begins no multicast address is refused as typed (the owner keeps the
// address before): put right to 224 it would be an address nobody typed.
// The last two parts of a broadcast address are the program's own, and are
// put back to 255; leaving is a user edit, so that is reported like one.
bool IPAddressEdit::applyFieldConstraint(int index)
{
    if (index == 0 && (m_options & MulticastOnly) && !isMulticastFirstField(m_octets[0])) {
        ensureFieldText();
        const QString typed = text();
        holdText(typed, fieldRange(0).end,
                 tr("%1 does not begin a multicast address, which begins with 224 to 239.").arg(m_octets[0]));
        return true;
    }
    if ((index != 2 && index != 3) || !(m_options & FixedLastTwoFields) || m_octets[index] == 255)
        return false;
    m_octets[index] = 255;
    const bool keepSelection = index == m_currentField && hasSelectedText();
    ensureFieldText();
    setFieldText(index, 255);
    if (keepSelection || hasFocus())
        selectCurrentField();
    announceEdit();
    // After the edit, which withdraws the reasons shown before it.
    showValueReason(tr("The last two parts of this address are always 255."));
    return true;
}

bool IPAddressEdit::applyPaste(int field, const QString& pasted)
{
    if (pasted.isEmpty() || pasted.size() > maximumPasteLength)
        return false;
    static const QRegularExpression fieldPattern(QStringLiteral("^[0-9]+$"));
    if (fieldPattern.match(pasted).hasMatch()) {
        bool ok = false;
        const int value = pasted.toInt(&ok);
        if (!ok || value > 255)
            return false;
        m_octets[field] = value;
        m_currentField = field;
    } else {
        const QRegularExpressionMatch match = dottedAddressPattern().match(pasted);
        if (!match.hasMatch())
            return false;
        for (int i = 0; i < 4; ++i)
            m_octets[i] = match.captured(i + 1).toInt();
        m_currentField = m_entryField;
    }
    refreshText();
    announceEdit();
    return true;
}

void IPAddressEdit::keyPressEvent(QKeyEvent* event)
{
    // A refused text is edited as it was typed, not part by part.
    if (m_refused->isHeld()) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    event->accept();
    if (event->matches(QKeySequence::Paste)) {
        paste();
        return;
    }
    if (event->matches(QKeySequence::Copy)) {
        copy();
        return;
    }
    if (event->matches(QKeySequence::SelectAll)) {
        selectAll();
        return;
    }
    if (event->matches(QKeySequence::Undo)) {
        undo();
        return;
    }
    if (event->matches(QKeySequence::Redo)) {
        redo();
        return;
    }

    const Qt::KeyboardModifiers commandModifiers =
        event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    const QString typed = event->text();
    if (commandModifiers == Qt::NoModifier && typed.size() == 1 && typed[0] >= QLatin1Char('0') &&
        typed[0] <= QLatin1Char('9')) {
        typeDigit(typed[0]);
        return;
    }
    // A key that moves or deletes ends a typing over the whole address; a
    // stray character is held with it.
    if (event->key() != Qt::Key_Period && !(typed.size() == 1 && typed[0].isPrint()))
        m_typedOverAll.reset();

    switch (event->key()) {
    case Qt::Key_Period:
        if (commandModifiers != Qt::NoModifier || typeOverParts(typed))
            return;
        if (cursorPosition() < text().size() && text().at(cursorPosition()) == QLatin1Char('.')) {
            if (m_typedOverAll)
                m_typedOverAll->append(QLatin1Char('.'));
            nextField();
        } else if (m_currentField >= lastEditableField()) {
            holdTyped(typed, tr("An address has four parts: there is none after this one."));
        }
        return;
    case Qt::Key_Right:
        nextField();
        return;
    case Qt::Key_Left:
        previousField();
        return;
    case Qt::Key_Backspace:
        backspace();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Return ends the edit as leaving the field does: a part cut short
        // goes back before the owners store on editingFinished.
        finishEditing();
        emit returnPressed();
        emit editingFinished();
        return;
    default:
        if (commandModifiers == Qt::NoModifier && typed.size() == 1 && typed[0].isPrint())
            holdTyped(typed, tr("\u201c%1\u201d cannot be typed into an address: it is four numbers from 0 to "
                                "255, separated by dots.")
                                 .arg(typed));
        return;
    }
}

void IPAddressEdit::typeDigit(QChar digit)
{
    if (typeOverParts(QString(digit)))
        return;
    // Typed over the whole address (after select all): a new address from
    // its first part, not digits into the part the cursor last stood in.
    if (hasSelectedText() && selectedText() == text() && !text().isEmpty()) {
        m_undoStack->push(new ClearCommand(this));
        selectCurrentField();
        m_typedOverAll = QString();
    }
    normaliseSelection();
    if (hasSelectedText()) {
        insert(QString(digit));
    } else {
        const QString field = fieldText(m_currentField);
        const bool spill = field == QLatin1String("0") || field.size() >= 3;
        if (!spill) {
            // A digit that would take the field past 255 is refused where it
            // was typed: moved on to the next field it would turn "300" into
            // 30.0, another real address, without a word.
            bool ok = false;
            const int value = (field + digit).toInt(&ok);
            if (!ok || value > 255) {
                holdTyped(QString(digit), cutShortReason(field + digit));
                return;
            }
        }
        if (spill) {
            // A full last part has no next part to go on to.
            if (!nextField()) {
                holdTyped(QString(digit), field.size() >= 3
                                              ? cutShortReason(field + digit)
                                              : tr("An address has four parts: there is none after this one."));
                return;
            }
            // The part left was refused (a first part that begins no
            // multicast address): the field now holds its text as typed, and
            // the digit goes into that text where the cursor stands. Taken
            // part by part it would hand the owner the address the field
            // shows refused ("08.0.0.0" reported as 8.0.0.0).
            if (m_refused->isHeld()) {
                insert(QString(digit));
                return;
            }
            insert(QString(digit));
        } else {
            insert(QString(digit));
        }
    }
    if (m_typedOverAll)
        m_typedOverAll->append(digit);
    changeCheck();
}

void IPAddressEdit::holdTyped(const QString& typed, const QString& reason)
{
    // Over the whole address the user typed a new one: the field holds just
    // what was typed; elsewhere the key goes where the cursor stands.
    int cursor = 0;
    const QString held = m_typedOverAll ? *m_typedOverAll + typed : lineTextAfterTyping(*this, typed, cursor);
    if (m_typedOverAll)
        cursor = int(held.size());
    m_typedOverAll.reset();
    holdText(held, cursor, reason);
}

void IPAddressEdit::holdText(const QString& held, int cursor, const QString& reason)
{
    // The parts taken on the way ("30" of "300") were none the user meant:
    // the owner gets back the address the editing began from.
    if (address() != m_addressBefore)
        m_undoStack->push(new PasteCommand(this, QHostAddress(m_addressBefore).toString()));
    m_refused->hold(held, cursor, reason);
}

bool IPAddressEdit::typeOverParts(const QString& typed)
{
    // A selection over a dot (dragged with the mouse) is replaced by what is
    // typed, in place, as in any line edit: "5" over "1.2" of 10.1.2.3 is
    // 10.5.3, held until it is a whole address again.
    if (!hasSelectedText() || selectedText() == text() || !selectedText().contains(QLatin1Char('.')))
        return false;
    m_typedOverAll.reset();
    int cursor = 0;
    const QString typedText = lineTextAfterTyping(*this, typed, cursor);
    if (dottedAddressPattern().match(typedText).hasMatch()) {
        m_undoStack->push(new PasteCommand(this, typedText));
        setCursorPosition(cursor);
        return true;
    }
    holdText(typedText, cursor,
             tr("\u201c%1\u201d is not a whole address: it is four numbers from 0 to 255, separated by dots.")
                 .arg(typedText));
    return true;
}

// The address is the user's again: a reason about the one before (a part cut
// short, a value put right) no longer stands beside it. One about a stray
// character stays its few seconds: the typing it spoke of goes on.
void IPAddressEdit::withdrawValueReason()
{
    if (std::exchange(m_valueReasonShown, false))
        withdrawRefusalTip(*this);
}

void IPAddressEdit::showValueReason(const QString& reason)
{
    m_valueReasonShown = true;
    showRefusalTip(*this, reason);
}

QString IPAddressEdit::cutShortReason(const QString& typed) const
{
    return tr("%1 is too large: each part of an address is a number from 0 to 255.").arg(typed);
}

void IPAddressEdit::refusePaste(const QString& pasted)
{
    // Not longer than any address could be.
    const QString shown = quotedPaste(pasted, maximumPasteLength);
    showRefusalTip(*this, tr("\u201c%1\u201d cannot be pasted into an address: it is four numbers from 0 to 255, "
                             "separated by dots, or one such number for the part being edited.")
                              .arg(shown));
}

void IPAddressEdit::backspace()
{
    if (cursorPosition() == 0 && !hasSelectedText())
        return;
    if (hasSelectedText() && selectedText() == text()) {
        m_undoStack->push(new ClearCommand(this));
        return;
    }
    normaliseSelection();
    // A part emptied reads 0, in a multicast-only field too: what the user
    // left, refused as the part is left, not a 224 nobody typed.
    if (hasSelectedText() && selectedText() == QLatin1String("0")) {
        if (m_currentField == 0)
            return;
        --m_currentField;
        setFieldText(m_currentField, 0);
        selectCurrentField();
        changeCheck();
        return;
    }
    const int cursor = cursorPosition();
    if (!hasSelectedText() && cursor > 0 && text().at(cursor - 1) == QLatin1Char('.'))
        return;

    QLineEdit::backspace();
    if (fieldText(m_currentField).isEmpty()) {
        setFieldText(m_currentField, 0);
        selectCurrentField();
    }
    changeCheck();
}

void IPAddressEdit::changeCheck()
{
    bool ok = false;
    int value = fieldText(m_currentField).toInt(&ok);
    if (!ok)
        value = 0;
    if (value > 255) {
        // Only a partial selection replaced by mouse can get here: the field
        // goes back to its stored value.
        setFieldText(m_currentField, m_octets[m_currentField]);
        selectCurrentField();
        return;
    }
    if (value != m_octets[m_currentField]) {
        const int cursor = cursorPosition();
        const bool selected = hasSelectedText();
        m_undoStack->push(new KeyPressCommand(this, m_currentField, value, m_octets[m_currentField]));
        if (!selected)
            setCursorPosition(cursor);
    }
}

void IPAddressEdit::mouseReleaseEvent(QMouseEvent* event)
{
    m_typedOverAll.reset();
    QLineEdit::mouseReleaseEvent(event);
    if (m_refused->isHeld())
        return;
    ensureFieldText();
    // A selection the user dragged stays, to be typed over as it is; a
    // click selects the whole part under it.
    const bool dragged = hasSelectedText() && selectedText() != fieldText(m_currentField);
    const int from = dragged ? selectionStart() : cursorPosition();
    const int dots = text().left(from).count(QLatin1Char('.'));
    m_currentField = std::min(dots, lastEditableField());
    if (!dragged)
        selectCurrentField();
}

void IPAddressEdit::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    m_typedOverAll.reset();
    // Back to a refused text: it is edited on as it was typed.
    if (m_refused->isHeld())
        return;
    m_addressBefore = address();
    if ((m_options & EmptyWhenZero) && address() == 0) {
        const bool wasBlocked = blockSignals(true);
        refreshText();
        blockSignals(wasBlocked);
        m_currentField = m_entryField;
        selectCurrentField();
    } else if (!m_commandSetField) {
        m_currentField = m_entryField;
        selectCurrentField();
    }
}

// The text is set from the fields, which clears QLineEdit's modified flag:
// an edit of the user's sets it again, as a plain line edit's typing does, so
// owners that store on editingFinished can ask isModified.
void IPAddressEdit::announceEdit()
{
    withdrawValueReason();
    setModified(true);
    emit addressEdited();
}

void IPAddressEdit::finishEditing()
{
    if (!m_refused->isHeld())
        applyFieldConstraint(m_currentField);
}

void IPAddressEdit::focusOutEvent(QFocusEvent* event)
{
    m_typedOverAll.reset();
    // A refused text stays as typed: no part is put right or blanked.
    if (m_refused->isHeld()) {
        QLineEdit::focusOutEvent(event);
        return;
    }
    applyFieldConstraint(m_currentField);
    QLineEdit::focusOutEvent(event);
    if (m_refused->isHeld())
        return;
    deselect();
    if ((m_options & EmptyWhenZero) && address() == 0) {
        const bool wasBlocked = blockSignals(true);
        setText(QString());
        blockSignals(wasBlocked);
    }
    m_commandSetField = false;
}

void IPAddressEdit::contextMenuEvent(QContextMenuEvent* event)
{
    auto* menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);

    auto add = [menu](const QString& text, const char* icon, QKeySequence::StandardKey key, bool enabled) {
        QAction* action = menu->addAction(QIcon::fromTheme(QLatin1String(icon)), text);
        // Named as QLineEdit names its own, so the input rules know its Paste.
        action->setObjectName(QLatin1String(icon));
        action->setShortcut(QKeySequence(key));
        action->setEnabled(enabled);
        return action;
    };
    connect(add(tr("&Undo"), "edit-undo", QKeySequence::Undo, canUndo()), &QAction::triggered, this,
            &IPAddressEdit::undo);
    connect(add(tr("&Redo"), "edit-redo", QKeySequence::Redo, canRedo()), &QAction::triggered, this,
            &IPAddressEdit::redo);
    menu->addSeparator();
    connect(add(tr("&Copy"), "edit-copy", QKeySequence::Copy, hasSelectedText()), &QAction::triggered, this,
            &IPAddressEdit::copy);
    const QClipboard* clipboard = QGuiApplication::clipboard();
    connect(add(tr("&Paste"), "edit-paste", QKeySequence::Paste, clipboard && !clipboard->text().isEmpty()),
            &QAction::triggered, this, &IPAddressEdit::paste);
    menu->addSeparator();
    connect(add(tr("Select All"), "edit-select-all", QKeySequence::SelectAll, !text().isEmpty()),
            &QAction::triggered, this, &QLineEdit::selectAll);
    menu->popup(event->globalPos());
    event->accept();
}
