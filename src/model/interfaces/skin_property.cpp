/*
 * Holds what all property kinds share: setting, copying and streaming the key, label and value.
 */
#include "model/interfaces/skin_property.h"

#include "archive/stream.h"

// ---- SkinProperty ----

SkinProperty::SkinProperty(const QString& key, const QString& label, const QVariant& value)
    : m_key(key)
    , m_label(label)
    , m_value(value)
{
}

void SkinProperty::assign(const SkinProperty& other)
{
    // The other property's kind is not compared; this object keeps its own.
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
