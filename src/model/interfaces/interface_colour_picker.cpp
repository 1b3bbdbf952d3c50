/*
 * Streams a colour picker's settings, with a version check for the colour, and applies theme
 * values to the caption settings. The text and colour settings take no theme value.
 */
#include "model/interfaces/interface_colour_picker.h"

#include "archive/stream.h"
#include "model/interfaces/control_fields.h"
#include "model/interfaces/skin_item_type.h"

namespace {

// The picker's colour is stored from this archive version on.
constexpr quint16 FirstPickerColour = 53;

} // namespace

void InterfaceColourPicker::load(Archive::InStream& in)
{
    loadCommon(in);
    in >> m_textSetting;
    // A version 52 archive goes straight from the text setting to the font size; the colour then
    // keeps its present value, which is #ffffff in a new picker.
    if (in.version >= FirstPickerColour)
        in >> m_colour;
    in >> m_captionFontSize >> m_wordWrap >> m_spacing;
    ControlFields::readAlignment(in, m_caption);
}

void InterfaceColourPicker::save(Archive::OutStream& out) const
{
    saveCommon(out);
    // The colour is written unconditionally, so this layout matches load only for versions from 53
    // on.
    out << m_textSetting << m_colour << quint32(m_captionFontSize) << m_wordWrap << quint32(m_spacing);
    ControlFields::writeAlignment(out, m_caption);
}

void InterfaceColourPicker::applyTheme(const InterfaceTheme& newTheme, const InterfaceTheme* oldTheme)
{
    const int type = SkinItemType::ColourPicker;
    THEME_UNSIGNED("captionFontSize", m_captionFontSize);
    THEME_SIGNED("captionTextHorizontalAlignment", m_caption.horizontal);
    THEME_SIGNED("captionTextVerticalAlignment", m_caption.vertical);
    THEME_BOOL("wordWrap", m_wordWrap);
    THEME_UNSIGNED("spacing", m_spacing);
}
