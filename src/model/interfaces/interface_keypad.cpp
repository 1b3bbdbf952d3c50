/*
 * Stores and themes a keypad; load and save must keep the same field order, common fields first.
 */
#include "model/interfaces/interface_keypad.h"

#include "archive/stream.h"
#include "model/interfaces/control_fields.h"
#include "model/interfaces/skin_item_type.h"

void InterfaceKeypad::load(Archive::InStream& in)
{
    loadCommon(in);
    // The styles take one byte each in the stream but are 32-bit members, so they are read through
    // byte-sized locals.
    quint8 displayStyle = 0;
    quint8 buttonStyle = 0;
    in >> m_intSetting >> m_flagSetting >> displayStyle >> buttonStyle;
    m_displayTextStyle = displayStyle;
    m_buttonTextStyle = buttonStyle;
    ControlFields::readAlignment(in, m_caption);
}

void InterfaceKeypad::save(Archive::OutStream& out) const
{
    saveCommon(out);
    out << qint32(m_intSetting) << m_flagSetting << quint8(m_displayTextStyle) << quint8(m_buttonTextStyle);
    ControlFields::writeAlignment(out, m_caption);
}

void InterfaceKeypad::applyTheme(const InterfaceTheme& newTheme, const InterfaceTheme* oldTheme)
{
    // The THEME_SIGNED lines rely on this local name and on both theme parameters.
    const int type = SkinItemType::Keypad;
    THEME_SIGNED("displayTextStyle", m_displayTextStyle);
    THEME_SIGNED("buttonTextStyle", m_buttonTextStyle);
    THEME_SIGNED("captionTextHorizontalAlignment", m_caption.horizontal);
    THEME_SIGNED("captionTextVerticalAlignment", m_caption.vertical);
}
