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
