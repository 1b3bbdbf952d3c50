#include "model/interfaces/skin_properties.h"

#include "archive/stream.h"
#include "pellin_core/diagnostics.h"

namespace {

// Built during static initialisation of any source file that makes a table,
// so it is a function-local static: ready on first use.
std::map<int, const SkinProperties*>& propertiesByItemType()
{
    static std::map<int, const SkinProperties*> lookup;
    return lookup;
}

} // namespace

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

// ---- SkinProperties ----

SkinProperties::SkinProperties(int itemType)
    : m_itemType(itemType)
{
    std::map<int, const SkinProperties*>& lookup = propertiesByItemType();
    const auto iElements = lookup.find(itemType);
    PELLIN_ASSERT(iElements == lookup.end());
    lookup.emplace(itemType, this);
}

SkinProperties::~SkinProperties()
{
    propertiesByItemType().erase(m_itemType);
}

void SkinProperties::add(std::unique_ptr<SkinProperty> property)
{
    if (!property)
        return;
    const QString key = property->getKey();
    m_properties.try_emplace(key, std::move(property));
}

const SkinProperty* SkinProperties::property(const QString& key) const
{
    const auto found = m_properties.find(key);
    return found == m_properties.end() ? nullptr : found->second.get();
}

const std::map<int, const SkinProperties*>& SkinProperties::getPropertiesByItemType()
{
    return propertiesByItemType();
}

const SkinProperties* SkinProperties::forItemType(int itemType)
{
    const std::map<int, const SkinProperties*>& lookup = propertiesByItemType();
    const auto found = lookup.find(itemType);
    return found == lookup.end() ? nullptr : found->second;
}
