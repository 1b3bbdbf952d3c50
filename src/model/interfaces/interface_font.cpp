/*
 * Reads and writes an interface font in one fixed field order and builds its display name.
 */
#include "model/interfaces/interface_font.h"

#include "archive/stream.h"

namespace {

constexpr quint16 FirstFontSlot = 120;

} // namespace

void InterfaceFont::load(Archive::InStream& in)
{
    in >> m_name >> m_number;
    m_slot = 0;
    // Older streams hold no slot byte; reading one would consume the first byte of the resource
    // id.
    if (in.version >= FirstFontSlot) {
        quint8 slot = 0;
        in >> slot;
        m_slot = slot;
    }
    in >> m_resourceId >> m_filePath;
}

void InterfaceFont::save(Archive::OutStream& out) const
{
    out << m_name << quint32(m_number) << quint8(m_slot) << m_resourceId << m_filePath;
}

QString InterfaceFont::displayName() const
{
    return m_name.isEmpty() ? QStringLiteral("Font %1").arg(m_number) : m_name;
}
