#include "pellin_widgets/input/validator_typing_filter.h"

#include "pellin_widgets/input/refusal_tip.h"
#include "pellin_widgets/input/typed_line_text.h"

#include <QAbstractSpinBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QValidator>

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
}

bool ValidatorTypingFilter::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &m_field && event->type() == QEvent::KeyPress)
        onKeyPress(*static_cast<QKeyEvent*>(event));
    return false;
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
    if (!validator || m_field.isReadOnly() || typed.size() != 1 || !typed.front().isPrint()
        || qobject_cast<QAbstractSpinBox*>(m_field.parentWidget()))
        return;
    // As the line edit does it: the character typed, then the validator's
    // check, which undoes a refused text.
    int cursor = 0;
    QString text = lineTextAfterTyping(m_field, typed, cursor);
    if (m_field.maxLength() < text.size()) {
        showRefusalTip(m_field, tr("This field takes at most %n characters.", nullptr, m_field.maxLength()));
        return;
    }
    if (validator->validate(text, cursor) == QValidator::Invalid)
        showRefusalTip(m_field, reasonFor(typed));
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
