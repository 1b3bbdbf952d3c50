#include "style/input_refusal.h"

#include "pellin_widgets/input/refusal_tip.h"
#include "style/negative_text_palette.h"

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
    connect(&field, &QLineEdit::textChanged, this, &InputRefusal::onTextChanged);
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
        emit accepted(text);
        return;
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
