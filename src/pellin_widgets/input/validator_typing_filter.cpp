#include "pellin_widgets/input/validator_typing_filter.h"

#include "pellin_widgets/input/refusal_tip.h"
#include "pellin_widgets/input/typed_line_text.h"

#include <QAbstractSpinBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QValidator>

#include <utility>

namespace {

constexpr int longestPasteShown = 40;

} // namespace

ValidatorTypingFilter* ValidatorTypingFilter::install(QLineEdit& field)
{
    if (auto* existing = field.findChild<ValidatorTypingFilter*>(QString(), Qt::FindDirectChildrenOnly))
        return existing;
    auto* filter = new ValidatorTypingFilter(field);
    field.installEventFilter(filter);
    return filter;
}

void ValidatorTypingFilter::setReason(QLineEdit& field, const QString& reason)
{
    install(field)->m_reason = reason;
}

ValidatorTypingFilter::ValidatorTypingFilter(QLineEdit& field)
    : QObject(&field)
    , m_field(field)
{
    // The user's edits only: the text put back as editing ends on a text cut
    // short is followed by the reason that says so.
    connect(&field, &QLineEdit::textEdited, this, [this] {
        if (std::exchange(m_valueReasonShown, false))
            withdrawRefusalTip(m_field);
    });
}

void ValidatorTypingFilter::showValueReason(const QString& reason)
{
    m_valueReasonShown = true;
    showRefusalTip(m_field, reason);
}

bool ValidatorTypingFilter::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != &m_field)
        return false;
    switch (event->type()) {
    case QEvent::KeyPress: {
        const auto& key = *static_cast<QKeyEvent*>(event);
        if (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter)
            onEditingEnds();
        else if (holdsAfterRefusal(key))
            return true;
        else
            onKeyPress(key);
        break;
    }
    case QEvent::FocusIn:
        restartTyping();
        break;
    // Before the line edit's own handling, which tells its owner the text.
    // A field being destroyed loses the focus as a plain widget.
    case QEvent::FocusOut:
        if (qobject_cast<QLineEdit*>(watched))
            onEditingEnds();
        break;
    default:
        break;
    }
    return false;
}

void ValidatorTypingFilter::restartTyping()
{
    m_typingStart = m_field.text();
    m_typed.clear();
    m_cutShort = false;
}

void ValidatorTypingFilter::onEditingEnds()
{
    if (m_cutShort && m_field.text() != m_typingStart) {
        const QString typed = m_typed;
        // As an edit of the user's, so that owners following their edits
        // (textEdited) take the text back too.
        m_field.selectAll();
        m_field.insert(m_typingStart);
        const QString kept =
            m_typingStart.isEmpty() ? tr("it stays empty") : tr("it keeps \u201c%1\u201d").arg(m_typingStart);
        showValueReason(tr("\u201c%1\u201d was cut short by a character this field cannot take: %2.").arg(typed, kept));
    }
    restartTyping();
}

void ValidatorTypingFilter::onKeyPress(const QKeyEvent& key)
{
    if (key.matches(QKeySequence::Paste)) {
        const QClipboard* clipboard = QGuiApplication::clipboard();
        if (clipboard)
            checkPasted(clipboard->text());
        return;
    }
    if (key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return;
    const QValidator* validator = m_field.validator();
    const QString typed = key.text();
    if (!validator || m_field.isReadOnly() || qobject_cast<QAbstractSpinBox*>(m_field.parentWidget()))
        return;
    if (typed.size() != 1 || !typed.front().isPrint()) {
        // Deleting goes on with the editing: what is left is the user's.
        if (key.key() == Qt::Key_Backspace || key.key() == Qt::Key_Delete)
            m_cutShort = false;
        return;
    }
    m_typed += typed;
    // As the line edit does it: the character typed, then the validator's
    // check, which undoes a refused text.
    int cursor = 0;
    QString text = lineTextAfterTyping(m_field, typed, cursor);
    if (m_field.maxLength() < text.size()) {
        showRefusalTip(m_field, tr("This field takes at most %n characters.", nullptr, m_field.maxLength()));
        return;
    }
    const bool refused = validator->validate(text, cursor) == QValidator::Invalid;
    // A digit refused after others were typed would have gone on with the
    // number: what the field holds is cut short. A stray letter leaves what
    // was typed whole.
    m_cutShort = refused && typed.front().isDigit() && m_typed.size() > 1;
    // A text cut short is what the reason speaks of until it is put right.
    if (m_cutShort)
        showValueReason(reasonFor(typed));
    else if (refused)
        showRefusalTip(m_field, reasonFor(typed));
}

bool ValidatorTypingFilter::holdsAfterRefusal(const QKeyEvent& key) const
{
    if (!m_cutShort || m_field.hasSelectedText() || key.text().size() != 1 || !key.text().front().isPrint()
        || (key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
        return false;
    // Typing on past a refused digit would make a text the user did not type
    // ("32768" and a 5 as 32765): the text waits to be put right.
    showRefusalTip(m_field, reasonFor(m_typed.right(1)));
    return true;
}

void ValidatorTypingFilter::checkPasted(const QString& pasted)
{
    const QValidator* validator = m_field.validator();
    if (!validator || m_field.isReadOnly() || pasted.isEmpty()
        || qobject_cast<QAbstractSpinBox*>(m_field.parentWidget()))
        return;
    int cursor = 0;
    QString text = lineTextAfterTyping(m_field, pasted, cursor);
    if (validator->validate(text, cursor) != QValidator::Invalid)
        return;
    // No longer than a tip can hold.
    showRefusalTip(m_field, reasonFor(quotedPaste(pasted, longestPasteShown)));
}

QString ValidatorTypingFilter::reasonFor(const QString& typed) const
{
    if (!m_reason.isEmpty())
        return m_reason.arg(typed);
    if (const auto* whole = qobject_cast<const QIntValidator*>(m_field.validator()))
        return tr("\u201c%1\u201d cannot be typed here: this field takes a whole number from %2 to %3.")
            .arg(typed)
            .arg(whole->bottom())
            .arg(whole->top());
    return tr("\u201c%1\u201d cannot be typed into this field.").arg(typed);
}
