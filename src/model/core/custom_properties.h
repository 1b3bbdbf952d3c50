#pragma once

// User-defined named text properties of fixtures, layouts and timelines, and
// each object's value for them, for the whole project. Project singleton:
// object 10 of object array 0.
//
// The stream counts object kinds and properties in one byte and the values of
// a property in two bytes, so a project holds at most 255 kinds, 255
// properties per kind and 65535 values per property: additions beyond these
// limits are refused, and a save that would exceed them fails.

#include "archive/object_base.h"
#include "model/core/project_arrays.h"
#include "pellin_core/id_set.h"

#include <QString>

#include <cstdint>
#include <map>
#include <vector>

class CustomProperties : public Archive::ObjectBase
{
public:
    ARCHIVE_TYPE_CODE(203)
    static constexpr Archive::ArrayId _getArrayId() { return ProjectArrays::Misc; }

    static constexpr std::size_t MaxKinds = 255;
    static constexpr std::size_t MaxPropertiesPerKind = 255;
    static constexpr std::size_t MaxValuesPerProperty = 65535;

    using Values = std::map<Archive::ObjectId, QString>;
    using Properties = std::map<QString, Values>;
    using PropertyMap = std::map<QString, QString>;

    // The object arrays whose objects take custom properties: fixtures,
    // layouts, timelines.
    static std::vector<Archive::ArrayId> supportedArrays();

    std::vector<QString> getPropertyList(Archive::ArrayId arrayId) const;
    std::size_t getNumProperties(Archive::ArrayId arrayId) const;

    // False when a limit refuses the new kind or property.
    bool addProperty(Archive::ArrayId arrayId, const QString& name);
    void removeProperty(Archive::ArrayId arrayId, const QString& name);
    void renameProperty(Archive::ArrayId arrayId, const QString& oldName, const QString& newName);

    QString getPropertyValue(Archive::ArrayId arrayId, Archive::ObjectId objectId, const QString& name) const;
    // An empty text removes the value. False when the property does not exist
    // or the property already holds the most values it can.
    bool setPropertyValue(Archive::ArrayId arrayId, Archive::ObjectId objectId, const QString& name,
                          const QString& text);
    // The same for every object of the set, in ascending id order.
    bool setPropertyValue(Archive::ArrayId arrayId, const QString& name, const Pellin::Bitvector& objects,
                          const QString& text);
    // The value all objects of the set share; empty when two differ (an object
    // without a value counts as the empty text).
    QString getPropertyValue(Archive::ArrayId arrayId, const QString& name, const Pellin::Bitvector& objects) const;

    PropertyMap getObjectProperties(Archive::ArrayId arrayId, Archive::ObjectId objectId) const;
    // Adds the non-empty values the object does not have yet, creating missing
    // properties; values the object has are kept. Nothing when the kind has no entry.
    void setObjectProperties(Archive::ArrayId arrayId, Archive::ObjectId objectId, const PropertyMap& values);
    PropertyMap takeObjectProperties(Archive::ArrayId arrayId, Archive::ObjectId objectId);
    // Gives `to` every value of `from` it has no value for.
    void copyObjectProperties(Archive::ArrayId arrayId, Archive::ObjectId from, Archive::ObjectId to);

    const std::map<Archive::ArrayId, Properties>& getAll() const { return m_kinds; }

    void load(Archive::InStream& in) override;
    void save(Archive::OutStream& out) const override;
    std::unique_ptr<Archive::ObjectBase> clone() const override;

private:
    Values* findValues(Archive::ArrayId arrayId, const QString& name);
    const Values* findValues(Archive::ArrayId arrayId, const QString& name) const;
    // Stores a non-empty text or removes the value for an empty one.
    static bool storeValue(Values& values, Archive::ObjectId objectId, const QString& text);

    std::map<Archive::ArrayId, Properties> m_kinds;
};
