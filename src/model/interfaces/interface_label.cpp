/*
 * Reads, writes and themes a label: the common control part comes first in the stream, then font
 * size, word wrap and caption alignment, and load and save must keep to that one order.
 */
#include "model/interfaces/interface_label.h"

#include "archive/stream.h"
#include "model/interfaces/control_fields.h"
#include "model/interfaces/skin_item_type.h"

void InterfaceLabel::load(Archive::InStream& in)
{
    loadCommon(in);
    in >> m_fontSize >> m_wordWrap;
    ControlFields::readAlignment(in, m_caption);
}

void InterfaceLabel::save(Archive::OutStream& out) const
{
    saveCommon(out);
    // The cast fixes the stored width at the 32 bits load reads.
    out << quint32(m_fontSize) << m_wordWrap;
    ControlFields::writeAlignment(out, m_caption);
}

void InterfaceLabel::applyTheme(const InterfaceTheme& newTheme, const InterfaceTheme* oldTheme)
{
    const int type = SkinItemType::Label;
    THEME_UNSIGNED("fontSize", m_fontSize);
    THEME_SIGNED("captionTextHorizontalAlignment", m_caption.horizontal);
    THEME_SIGNED("captionTextVerticalAlignment", m_caption.vertical);
    THEME_BOOL("wordWrap", m_wordWrap);
}
