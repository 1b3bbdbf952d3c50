#pragma once

// Skins of touch-interface themes: a skin is a named set of skin properties
// for one item type; a skin set holds the skins of one item type by name.
// Both live inside interface themes and are copied deeply.

#include "archive/record_code.h"
#include "model/interfaces/skin_property.h"
#include "model/interfaces/skin_transition.h"

#include <QString>
#include <QVariant>

#include <map>
#include <memory>

// A named skin of one item type. Stream form: name, uint32 item type, uint32
// property count, per property (in key order) the uint32 kind and the key,
// label and value between tags 151, then the transition between tags 147.
class InterfaceSkin
{
public:
    ARCHIVE_RECORD_CODE(InterfaceSkin, 148)

    using PropertyMap = std::map<QString, std::unique_ptr<SkinProperty>>;

    InterfaceSkin() = default;
    InterfaceSkin(const QString& name, int itemType) : m_name(name), m_itemType(itemType) {}
    InterfaceSkin(const InterfaceSkin& other);
    InterfaceSkin& operator=(const InterfaceSkin& other);
    InterfaceSkin(InterfaceSkin&&) noexcept = default;
    InterfaceSkin& operator=(InterfaceSkin&&) noexcept = default;
    ~InterfaceSkin();

    const QString& getName() const { return m_name; }
    // Stores the name with line feeds replaced by spaces.
    void setName(const QString& name);
    int getItemType() const { return m_itemType; }
    void setItemType(int itemType) { m_itemType = itemType; }
    const SkinTransition& getTransition() const { return m_transition; }
    void setTransition(const SkinTransition& transition) { m_transition = transition; }

    const PropertyMap& getProperties() const { return m_properties; }
    bool hasProperty(const QString& key) const { return m_properties.count(key) != 0; }
    const SkinProperty* property(const QString& key) const;
    // Files a new key and returns the property; for a key already held with
    // the same label and kind only the value is taken and the held property
    // is returned; any other clash leaves the held property and gives null.
    SkinProperty* setProperty(std::unique_ptr<SkinProperty> property);
    void removeProperty(const QString& key) { m_properties.erase(key); }
    // Never creates a property.
    void setValue(const QString& key, const QVariant& value);
    QVariant value(const QString& key) const;
    // 0 when the key is absent.
    int propertyKind(const QString& key) const;

    // A kind outside 1-6 cannot be read past: the stream is refused.
    void load(Archive::InStream& in);
    void save(Archive::OutStream& out) const;

private:
    QString m_name;
    int m_itemType = 0;
    PropertyMap m_properties;
    SkinTransition m_transition;
};
