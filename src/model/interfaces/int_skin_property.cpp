#include "model/interfaces/int_skin_property.h"

#include "archive/stream.h"
#include "model/interfaces/skin_property.h"

// ---- IntSkinProperty ----

IntSkinProperty::IntSkinProperty(const QString& key, const QString& label, const QVariant& value, const QString& unit,
                                 std::int32_t minimum, std::int32_t maximum, const QString& secondText)
    : SkinProperty(key, label, value)
    , m_unit(unit)
    , m_minimum(minimum)
    , m_maximum(maximum)
    , m_secondText(secondText)
{
}

void IntSkinProperty::load(Archive::InStream& in)
{
    loadBase(in);
    in >> m_unit >> m_minimum >> m_maximum >> m_secondText;
}

void IntSkinProperty::save(Archive::OutStream& out) const
{
    saveBase(out);
    out << m_unit << qint32(m_minimum) << qint32(m_maximum) << m_secondText;
}

void IntSkinProperty::assign(const SkinProperty& other)
{
    SkinProperty::assign(other);
    if (const auto* number = dynamic_cast<const IntSkinProperty*>(&other)) {
        m_unit = number->m_unit;
        m_minimum = number->m_minimum;
        m_maximum = number->m_maximum;
        m_secondText = number->m_secondText;
    }
}
