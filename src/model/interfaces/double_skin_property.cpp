#include "model/interfaces/double_skin_property.h"

#include "archive/stream.h"
#include "model/interfaces/skin_property.h"

// ---- DoubleSkinProperty ----

DoubleSkinProperty::DoubleSkinProperty(const QString& key, const QString& label, const QVariant& value,
                                       const QString& unit, double minimum, double maximum, double step)
    : SkinProperty(key, label, value)
    , m_unit(unit)
    , m_minimum(minimum)
    , m_maximum(maximum)
    , m_step(step)
{
}

void DoubleSkinProperty::load(Archive::InStream& in)
{
    loadBase(in);
    in >> m_unit >> m_minimum >> m_maximum >> m_step;
}

void DoubleSkinProperty::save(Archive::OutStream& out) const
{
    saveBase(out);
    out << m_unit << m_minimum << m_maximum << m_step;
}

void DoubleSkinProperty::assign(const SkinProperty& other)
{
    SkinProperty::assign(other);
    if (const auto* number = dynamic_cast<const DoubleSkinProperty*>(&other)) {
        m_unit = number->m_unit;
        m_minimum = number->m_minimum;
        m_maximum = number->m_maximum;
        m_step = number->m_step;
    }
}
