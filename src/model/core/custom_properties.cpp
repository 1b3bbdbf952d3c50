/*
 * Keeps property texts in three nested maps: object array, then property name, then object id.
 * Lookups go through findValues, which creates nothing, and edits of single values go through
 * storeValue, which holds the rule that an empty text means no value as well as the limit on
 * values. Properties have to be added before setPropertyValue can fill them, while
 * setObjectProperties adds missing ones itself. The limits follow from the widths of the stored
 * counts, so load, save and the limit constants have to change together.
 */
#include "model/core/custom_properties.h"

#include "archive/stream.h"

#include <stdexcept>

namespace {

// Smallest stored sizes: an array entry (uint32 id, uint8 count), a property
// (string length, uint8 count) and a value (uint32 id, string length).
constexpr quint64 MinStoredKind = 5;
// Uses the one-byte value count of streams before version 23, so the bound holds for both forms;
// later streams need at least 6 bytes.
constexpr quint64 MinStoredProperty = 5;
constexpr quint64 MinStoredValue = 8;

} // namespace

std::vector<Archive::ArrayId> CustomProperties::supportedArrays()
{
    // The other methods do not check an array id against this list.
    return {2, 23, 14};
}

// Null when either the kind or the property is missing. The pointer leads into the map and is
// valid until that property is removed or renamed.
CustomProperties::Values* CustomProperties::findValues(Archive::ArrayId arrayId, const QString& name)
{
    const auto kind = m_kinds.find(arrayId);
    if (kind == m_kinds.end())
        return nullptr;
    const auto property = kind->second.find(name);
    return property == kind->second.end() ? nullptr : &property->second;
}

const CustomProperties::Values* CustomProperties::findValues(Archive::ArrayId arrayId, const QString& name) const
{
    // The other overload only searches, so nothing is changed through the cast.
    return const_cast<CustomProperties*>(this)->findValues(arrayId, name);
}

bool CustomProperties::storeValue(Values& values, Archive::ObjectId objectId, const QString& text)
{
    // Removing a value that does not exist also counts as success.
    if (text.isEmpty()) {
        values.erase(objectId);
        return true;
    }
    const auto it = values.find(objectId);
    if (it != values.end()) {
        it->second = text;
        return true;
    }
    // Checked after the search, so a full property still lets its existing values be replaced or
    // removed; only a new object is refused.
    if (values.size() >= MaxValuesPerProperty)
        return false;
    values.emplace(objectId, text);
    return true;
}

std::vector<QString> CustomProperties::getPropertyList(Archive::ArrayId arrayId) const
{
    std::vector<QString> names;
    const auto kind = m_kinds.find(arrayId);
    if (kind != m_kinds.end()) {
        for (const auto& entry : kind->second)
            names.push_back(entry.first);
    }
    return names;
}

std::size_t CustomProperties::getNumProperties(Archive::ArrayId arrayId) const
{
    const auto kind = m_kinds.find(arrayId);
    return kind == m_kinds.end() ? 0 : kind->second.size();
}

bool CustomProperties::addProperty(Archive::ArrayId arrayId, const QString& name)
{
    auto kind = m_kinds.find(arrayId);
    if (kind == m_kinds.end()) {
        if (m_kinds.size() >= MaxKinds)
            return false;
        // A kind created here has no properties yet, so the property limit below cannot refuse the
        // call and leave an empty kind behind.
        kind = m_kinds.emplace(arrayId, Properties()).first;
    }
    // An existing property counts as success, even when the kind is full, and keeps its values.
    if (kind->second.count(name))
        return true;
    if (kind->second.size() >= MaxPropertiesPerKind)
        return false;
    kind->second.emplace(name, Values());
    return true;
}

// Drops the property with the values of all its objects. The kind's entry stays even when this was
// its last property; it still counts towards MaxKinds and is saved with a count of zero.
void CustomProperties::removeProperty(Archive::ArrayId arrayId, const QString& name)
{
    const auto kind = m_kinds.find(arrayId);
    if (kind != m_kinds.end())
        kind->second.erase(name);
}

void CustomProperties::renameProperty(Archive::ArrayId arrayId, const QString& oldName, const QString& newName)
{
    const auto kind = m_kinds.find(arrayId);
    if (kind == m_kinds.end() || oldName == newName)
        return;
    auto old = kind->second.find(oldName);
    if (old == kind->second.end())
        return;
    // The values are moved out first, because erasing the entry destroys them.
    Values moved = std::move(old->second);
    kind->second.erase(old);
    // A property already under the new name has its values replaced. The number of properties
    // cannot grow here, so no limit is checked.
    kind->second[newName] = std::move(moved);
}

QString CustomProperties::getPropertyValue(Archive::ArrayId arrayId, Archive::ObjectId objectId,
                                           const QString& name) const
{
    // A missing property and a missing value both read as empty text.
    const Values* values = findValues(arrayId, name);
    if (!values)
        return QString();
    const auto it = values->find(objectId);
    return it == values->end() ? QString() : it->second;
}

bool CustomProperties::setPropertyValue(Archive::ArrayId arrayId, Archive::ObjectId objectId, const QString& name,
                                        const QString& text)
{
    Values* values = findValues(arrayId, name);
    return values && storeValue(*values, objectId, text);
}

bool CustomProperties::setPropertyValue(Archive::ArrayId arrayId, const QString& name,
                                        const Pellin::Bitvector& objects, const QString& text)
{
    Values* values = findValues(arrayId, name);
    if (!values)
        return false;
    bool all = true;
    // storeValue stands before the && so that it runs for the remaining objects even after one was
    // refused. The result is then false, but the values that fitted are stored.
    for (auto it = bitvector_iterator(objects); it != bitvector_iterator(); ++it)
        all = storeValue(*values, static_cast<Archive::ObjectId>(*it), text) && all;
    return all;
}

QString CustomProperties::getPropertyValue(Archive::ArrayId arrayId, const QString& name,
                                           const Pellin::Bitvector& objects) const
{
    const Values* values = findValues(arrayId, name);
    if (!values)
        return QString();
    // Tells "no object seen yet" from a first object whose text is empty. Without it, an object
    // with no value followed by one with "A" would give "A" instead of empty.
    bool first = true;
    QString shared;
    for (auto it = bitvector_iterator(objects); it != bitvector_iterator(); ++it) {
        const auto value = values->find(static_cast<Archive::ObjectId>(*it));
        const QString text = value == values->end() ? QString() : value->second;
        if (first) {
            shared = text;
            first = false;
        } else if (text != shared) {
            return QString();
        }
    }
    return shared;
}

CustomProperties::PropertyMap CustomProperties::getObjectProperties(Archive::ArrayId arrayId,
                                                                    Archive::ObjectId objectId) const
{
    // Holds just the properties the object has a value for, so an absent name means no value.
    PropertyMap result;
    const auto kind = m_kinds.find(arrayId);
    if (kind == m_kinds.end())
        return result;
    for (const auto& [name, values] : kind->second) {
        const auto value = values.find(objectId);
        if (value != values.end())
            result.emplace(name, value->second);
    }
    return result;
}

void CustomProperties::setObjectProperties(Archive::ArrayId arrayId, Archive::ObjectId objectId,
                                           const PropertyMap& values)
{
    const auto kind = m_kinds.find(arrayId);
    if (kind == m_kinds.end())
        return;
    for (const auto& [name, text] : values) {
        // Skipped before the lookup, so an empty text does not create a property.
        if (text.isEmpty())
            continue;
        auto property = kind->second.find(name);
        if (property == kind->second.end()) {
            // At the limit this property is passed over without a report; later names that already
            // exist are still handled.
            if (kind->second.size() >= MaxPropertiesPerKind)
                continue;
            property = kind->second.emplace(name, Values()).first;
        }
        // A value the object already has wins over the one passed in.
        if (!property->second.count(objectId))
            storeValue(property->second, objectId, text);
    }
}

CustomProperties::PropertyMap CustomProperties::takeObjectProperties(Archive::ArrayId arrayId,
                                                                     Archive::ObjectId objectId)
{
    // Values are removed but their properties stay, even when left without values. The returned
    // map can be given to setObjectProperties, for another object id as well.
    PropertyMap taken;
    const auto kind = m_kinds.find(arrayId);
    if (kind == m_kinds.end())
        return taken;
    for (auto& [name, values] : kind->second) {
        const auto value = values.find(objectId);
        if (value != values.end()) {
            taken.emplace(name, value->second);
            values.erase(value);
        }
    }
    return taken;
}

void CustomProperties::copyObjectProperties(Archive::ArrayId arrayId, Archive::ObjectId from, Archive::ObjectId to)
{
    const auto kind = m_kinds.find(arrayId);
    if (kind == m_kinds.end())
        return;
    for (auto& [name, values] : kind->second) {
        const auto value = values.find(from);
        // Nothing happens when from and to are equal, since the object then has the value already.
        // Inserting into a std::map leaves iterators valid, so value can still be read during the
        // call. A full property skips the copy without a report.
        if (value != values.end() && !values.count(to))
            storeValue(values, to, value->second);
    }
}

void CustomProperties::load(Archive::InStream& in)
{
    quint8 kindCount = 0;
    in >> kindCount;
    // Each count is checked against its smallest stored size before the entries it announces are
    // read.
    in.checkCount(kindCount, MinStoredKind);
    for (int k = 0; k < kindCount; ++k) {
        quint32 arrayId = 0;
        quint8 propertyCount = 0;
        in >> arrayId >> propertyCount;
        in.checkCount(propertyCount, MinStoredProperty);
        // A kind stored twice is merged into one entry, and so is a property name repeated within
        // a kind.
        Properties& properties = m_kinds[arrayId];
        for (int p = 0; p < propertyCount; ++p) {
            QString name;
            in >> name;
            quint32 valueCount = 0;
            // Version 23 widened the value count from one byte to two; both are brought into one
            // variable so that the rest is shared.
            if (in.version >= 23) {
                quint16 count = 0;
                in >> count;
                valueCount = count;
            } else {
                quint8 count = 0;
                in >> count;
                valueCount = count;
            }
            in.checkCount(valueCount, MinStoredValue);
            // Creates the property even when it has no values, so an unused property survives a
            // save and load.
            Values& values = properties[name];
            for (quint32 i = 0; i < valueCount; ++i) {
                quint32 objectId = 0;
                QString text;
                in >> objectId >> text;
                values[objectId] = text;
            }
        }
    }
}

void CustomProperties::save(Archive::OutStream& out) const
{
    // Check everything first: a count cut to its stored width would make the
    // rest of the data unreadable.
    if (m_kinds.size() > MaxKinds)
        throw std::runtime_error("Too many custom property kinds to save");
    // For example, 256 properties would be written as a count of 0, and their data would then be
    // read as the next kind.
    for (const auto& [arrayId, properties] : m_kinds) {
        if (properties.size() > MaxPropertiesPerKind)
            throw std::runtime_error("Too many custom properties to save");
        for (const auto& [name, values] : properties) {
            if (values.size() > MaxValuesPerProperty)
                throw std::runtime_error("Too many custom property values to save");
        }
    }

    // Counts come before their entries, as load expects. The maps are sorted, so the order written
    // does not depend on the order of edits.
    out << static_cast<quint8>(m_kinds.size());
    for (const auto& [arrayId, properties] : m_kinds) {
        out << static_cast<quint32>(arrayId) << static_cast<quint8>(properties.size());
        for (const auto& [name, values] : properties) {
            out << name << static_cast<quint16>(values.size());
            for (const auto& [objectId, text] : values)
                out << static_cast<quint32>(objectId) << text;
        }
    }
}

std::unique_ptr<Archive::ObjectBase> CustomProperties::clone() const
{
    // The maps hold their contents by value, so the copy can be edited without affecting this
    // object.
    return std::make_unique<CustomProperties>(*this);
}
