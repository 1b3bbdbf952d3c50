#include "appengine/services/vesko_state_text.h"

VeskoStateText::VeskoStateText(QObject* parent)
    : QObject(parent)
{
}

VeskoStateText::~VeskoStateText() = default;

void VeskoStateText::setTitleText(const QString& text)
{
    if (text == m_titleText)
        return;
    m_titleText = text;
    emit titleTextChanged(m_titleText);
}

void VeskoStateText::setTipText(const QString& text)
{
    if (text == m_tipText)
        return;
    m_tipText = text;
    emit tipTextChanged(m_tipText);
}

void VeskoStateText::setKeyTipText(const QString& text)
{
    if (text == m_keyTipText)
        return;
    m_keyTipText = text;
    emit keyTipTextChanged(m_keyTipText);
}

const QString& VeskoStateText::shownTip(bool byKeys) const
{
    return byKeys && !m_keyTipText.isEmpty() ? m_keyTipText : m_tipText;
}
