/*
 * Copies, edits and streams a skin, which owns its properties through unique pointers in a map
 * sorted by key. Properties are polymorphic, so both copying and loading first ask
 * createSkinProperty for an object of the right kind and then fill it. value and propertyKind go
 * through property() and turn its null for an absent key into a default.
 */
#include "model/interfaces/interface_skin.h"

#include "archive/member_io.h"
#include "archive/stream.h"
#include "model/core/user_object_id.h"
#include "model/interfaces/skin_property_key.h"
#include "model/interfaces/skin_transition.h"

#include <stdexcept>

namespace {

// Smallest stored sizes, to check counts against the stream: a property
// entry (kind, tag, key, label, variant type and null flag) and a skin (tag,
// name, item type, count, transition tag and values).
constexpr quint64 MinPropertyEntry = 4 + 2 + 4 + 4 + 5;

} // namespace

// ---- SkinTransition ----

void SkinTransition::load(Archive::InStream& in)
{
    in >> first >> second;
}

void SkinTransition::save(Archive::OutStream& out) const
{
    out << qint32(first) << qint32(second);
}

// ---- InterfaceSkin ----

InterfaceSkin::InterfaceSkin(const InterfaceSkin& other)
    : m_name(other.m_name)
    , m_itemType(other.m_itemType)
    , m_transition(other.m_transition)
{
    // Unique pointers cannot be copied, so each property is recreated by kind and then assigned,
    // giving the new skin objects of its own.
    for (const auto& [key, property] : other.m_properties) {
        std::unique_ptr<SkinProperty> copy = createSkinProperty(property->kind());
        copy->assign(*property);
        m_properties.emplace(key, std::move(copy));
    }
}

InterfaceSkin& InterfaceSkin::operator=(const InterfaceSkin& other)
{
    // The complete copy is built before anything here changes, so an exception while copying
    // leaves this skin as it was. The temporary selects the move assignment, so this does not call
    // itself.
    if (this != &other)
        *this = InterfaceSkin(other);
    return *this;
}

InterfaceSkin::~InterfaceSkin() = default;

void InterfaceSkin::setName(const QString& name)
{
    m_name = Tarnel::sanitisedUserString(name);
}

const SkinProperty* InterfaceSkin::property(const QString& key) const
{
    const auto found = m_properties.find(key);
    return found == m_properties.end() ? nullptr : found->second.get();
}

// The passed object is kept only under a new key and is otherwise destroyed on return, so callers
// must go on with the returned pointer.
SkinProperty* InterfaceSkin::setProperty(std::unique_ptr<SkinProperty> property)
{
    if (!property)
        return nullptr;
    const auto found = m_properties.find(property->getKey());
    if (found == m_properties.end()) {
        SkinProperty* filed = property.get();
        // std::move is only a cast and the pointer is emptied inside emplace, so getKey still
        // reads a live object.
        m_properties.emplace(property->getKey(), std::move(property));
        return filed;
    }
    SkinProperty* held = found->second.get();
    if (held->getLabel() == property->getLabel() && held->kind() == property->kind()) {
        held->setValue(property->getValue());
        return held;
    }
    return nullptr;
}

void InterfaceSkin::setValue(const QString& key, const QVariant& value)
{
    const auto found = m_properties.find(key);
    if (found != m_properties.end())
        found->second->setValue(value);
}

// An absent key gives an invalid QVariant; hasProperty tells it from a property that holds one.
QVariant InterfaceSkin::value(const QString& key) const
{
    const SkinProperty* held = property(key);
    return held ? held->getValue() : QVariant();
}

int InterfaceSkin::propertyKind(const QString& key) const
{
    const SkinProperty* held = property(key);
    return held ? held->kind() : 0;
}

void InterfaceSkin::load(Archive::InStream& in)
{
    quint32 itemType = 0;
    in >> m_name >> itemType;
    m_itemType = static_cast<int>(itemType);
    // load replaces rather than merges. If a later read throws, the skin is left with what was
    // read so far.
    m_properties.clear();
    const quint32 count = in.readCount(MinPropertyEntry);
    for (quint32 i = 0; i < count; ++i) {
        quint32 kind = 0;
        in >> kind;
        // The range is tested while the kind is unsigned, so 0xFFFFFFFF cannot slip through as -1.
        // Kind 0 passes this test and is left to createSkinProperty.
        std::unique_ptr<SkinProperty> property = kind <= 6 ? createSkinProperty(static_cast<int>(kind)) : nullptr;
        // The entry's length depends on its kind: an unknown kind cannot be skipped.
        if (!property)
            throw std::runtime_error("Error reading from file");
        in.beginTag(SkinProperty::_getClassTag());
        property->loadBase(in);
        in.endTag(SkinProperty::_getClassTag());
        // The key is copied out before the pointer moves. If a key occurs twice, the later entry
        // replaces the earlier.
        const QString key = property->getKey();
        m_properties.insert_or_assign(key, std::move(property));
    }
    Archive::readRecord(in, m_transition);
}

void InterfaceSkin::save(Archive::OutStream& out) const
{
    out << m_name << quint32(m_itemType) << quint32(m_properties.size());
    for (const auto& [key, property] : m_properties) {
        // Written ahead of the tag because load must know which object to create before it can
        // read the body.
        out << quint32(property->kind());
        out.beginTag(SkinProperty::_getClassTag(), true);
        property->saveBase(out);
        out.endTag(SkinProperty::_getClassTag());
    }
    Archive::writeRecord(out, m_transition);
}

// ---- SkinPropertyKey ----

void SkinPropertyKey::load(Archive::InStream& in)
{
    quint32 type = 0;
    in >> type >> key;
    itemType = static_cast<int>(type);
}

void SkinPropertyKey::save(Archive::OutStream& out) const
{
    out << quint32(itemType) << key;
}
