#include "style/input_refusal.h"

#include "pellin_widgets/input/refusal_tip.h"
#include "pellin_widgets/input/validator_typing_filter.h"
#include "style/negative_text_palette.h"

#include <QEvent>
#include <QLineEdit>
#include <QToolTip>

#include <utility>

InputRefusal* InputRefusal::attach(QLineEdit& field, Check check)
{
    return new InputRefusal(field, std::move(check));
}

InputRefusal::InputRefusal(QLineEdit& field, Check check)
    : QObject(&field)
    , m_field(field)
    , m_check(std::move(check))
    , m_palette(field.palette())
    , m_toolTip(field.toolTip())
{
    field.setValidator(nullptr);
    // A paste this rule refuses stays whole, marked, with its reason: the
    // field's own check says what it takes, its unseen characters too.
    ValidatorTypingFilter::setKeepsRefusedPastes(field);
    connect(&field, &QLineEdit::textChanged, this, &InputRefusal::onTextChanged);
    field.installEventFilter(this);
    if (!m_check || m_check(field.text()).isEmpty())
        m_held = m_heldBeforeTyping = field.text();
}

bool InputRefusal::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &m_field && event->type() == QEvent::FocusIn)
        m_heldBeforeTyping = m_held;
    return false;
}

void InputRefusal::onTextChanged(const QString& text)
{
    const QString reason = m_check ? m_check(text) : QString();
    const bool wasRefused = isRefused();
    const QString before = std::exchange(m_reason, reason);
    if (reason.isEmpty()) {
        if (wasRefused) {
            m_field.setPalette(m_palette);
            m_field.setToolTip(m_toolTip);
            // At once, and only the reason this field showed, shown as it was
            // typed or by hovering over the field.
            withdrawRefusalTip(m_field);
            if (QToolTip::isVisible() && QToolTip::text() == before)
                QToolTip::hideText();
        }
        m_held = text;
        // Given by the program (the owner's value shown), not typed.
        if (!m_field.hasFocus())
            m_heldBeforeTyping = text;
        emit accepted(text);
        return;
    }
    // The owner took the texts on the way to this one ("my" of "my broker",
    // a name of its own): it goes back to what it held before the typing,
    // as nothing typed is stored until it is valid.
    if (m_held != m_heldBeforeTyping) {
        m_held = m_heldBeforeTyping;
        emit accepted(m_held);
    }
    QPalette refused = m_palette;
    const QColor negative = negativeTextColour();
    refused.setColor(QPalette::All, QPalette::Text, negative.isValid() ? negative : QColor(Qt::red));
    m_field.setPalette(refused);
    m_field.setToolTip(reason);
    // Said at once where the user is typing, not only on a later hover.
    if (m_field.hasFocus() && (!wasRefused || QToolTip::text() != reason))
        showRefusalTip(m_field, reason);
}
