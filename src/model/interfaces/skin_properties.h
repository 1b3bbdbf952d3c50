#pragma once

// Skin properties: the typed, labelled values a skin of a touch-interface
// theme is made of, and the built-in tables that list every property of an
// item type with its default and range.

#include "model/interfaces/skin_property.h"

#include <QString>

#include <map>
#include <memory>

// The built-in definitions of one item type. Every table registers itself
// under its item type while it lives; there is one table per item type.
class SkinProperties
{
public:
    using PropertyMap = std::map<QString, std::unique_ptr<SkinProperty>>;

    explicit SkinProperties(int itemType);
    ~SkinProperties();
    SkinProperties(const SkinProperties&) = delete;
    SkinProperties& operator=(const SkinProperties&) = delete;

    // Files the property under its key; a key already present keeps its first property.
    void add(std::unique_ptr<SkinProperty> property);

    int getItemType() const { return m_itemType; }
    const PropertyMap& getProperties() const { return m_properties; }
    const SkinProperty* property(const QString& key) const;

    // Every table by item type.
    static const std::map<int, const SkinProperties*>& getPropertiesByItemType();
    // The table of an item type, or null.
    static const SkinProperties* forItemType(int itemType);

private:
    int m_itemType;
    PropertyMap m_properties;
};
