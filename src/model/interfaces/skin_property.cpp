#include "model/interfaces/skin_property.h"

#include "archive/stream.h"
#include "model/interfaces/double_skin_property.h"
#include "model/interfaces/int_skin_property.h"
#include "model/interfaces/plain_skin_property.h"
#include "model/interfaces/skin_property_kind.h"

// ---- SkinProperty ----

SkinProperty::SkinProperty(const QString& key, const QString& label, const QVariant& value)
    : m_key(key)
    , m_label(label)
    , m_value(value)
{
}

void SkinProperty::assign(const SkinProperty& other)
{
    m_key = other.m_key;
    m_label = other.m_label;
    m_value = other.m_value;
}

void SkinProperty::loadBase(Archive::InStream& in)
{
    in >> m_key >> m_label >> m_value;
}

void SkinProperty::saveBase(Archive::OutStream& out) const
{
    out << m_key << m_label << m_value;
}

std::unique_ptr<SkinProperty> createSkinProperty(int kind)
{
    switch (kind) {
    case SkinPropertyKind::Int:
        return std::make_unique<IntSkinProperty>();
    case SkinPropertyKind::Double:
        return std::make_unique<DoubleSkinProperty>();
    case SkinPropertyKind::Bool:
        return std::make_unique<BoolSkinProperty>();
    case SkinPropertyKind::String:
        return std::make_unique<StringSkinProperty>();
    case SkinPropertyKind::Colour:
        return std::make_unique<ColourSkinProperty>();
    case SkinPropertyKind::Image:
        return std::make_unique<ImageSkinProperty>();
    default:
        return nullptr;
    }
}
