/*
 * Streams a clock's settings and applies theme values to them. Both directions take the shared
 * control fields first, then the clock's own numbers, then the alignment, so a change to one order
 * must be made in the other.
 */
#include "model/interfaces/interface_clock.h"

#include "archive/stream.h"
#include "model/interfaces/control_fields.h"
#include "model/interfaces/skin_item_type.h"

void InterfaceClock::load(Archive::InStream& in)
{
    loadCommon(in);
    in >> m_intSetting >> m_captionFontSize >> m_spacing;
    ControlFields::readAlignment(in, m_caption);
}

void InterfaceClock::save(Archive::OutStream& out) const
{
    saveCommon(out);
    out << quint32(m_intSetting) << quint32(m_captionFontSize) << quint32(m_spacing);
    ControlFields::writeAlignment(out, m_caption);
}

void InterfaceClock::applyTheme(const InterfaceTheme& newTheme, const InterfaceTheme* oldTheme)
{
    // The THEME_ lines pass only a key and a member, so keep the local and parameter names they
    // may rely on.
    const int type = SkinItemType::Clock;
    THEME_UNSIGNED("captionFontSize", m_captionFontSize);
    THEME_SIGNED("captionTextHorizontalAlignment", m_caption.horizontal);
    THEME_SIGNED("captionTextVerticalAlignment", m_caption.vertical);
    THEME_UNSIGNED("spacing", m_spacing);
}
