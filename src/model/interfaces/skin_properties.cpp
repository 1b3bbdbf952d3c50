/*
 * Keeps one process-wide lookup from item type to table, which the constructor enters and the
 * destructor leaves. The lookup holds plain pointers and owns no table, so a pointer obtained from
 * it is valid only while that table lives. Each table owns its properties.
 */
#include "model/interfaces/skin_properties.h"

#include "model/interfaces/plain_skin_property.h"
#include "model/interfaces/skin_item_type.h"
#include "model/interfaces/skin_property.h"
#include "model/interfaces/skin_property_kind.h"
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

// ---- SkinProperties ----

SkinProperties::SkinProperties(int itemType)
    : m_itemType(itemType)
{
    // This call completes the lookup's construction before the table's own, so a table with static
    // storage is destroyed first and its destructor still finds the lookup alive.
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
    // With a key already present, try_emplace does not take the pointer, and the rejected property
    // is destroyed on return.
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
