#pragma once

// One fixture type as the fixture-type choosers name it: by its fixture model
// key, or, for a custom type that has no usable key, by its UUID. Every key
// sorts before every UUID; keys compare as unsigned words, UUIDs by QUuid
// order. Travels in QVariants under the name "GlobalFixtureModelKey".

#include "fixture_library/fixture_library_roles.h"
#include "model/core/fixture_model_key.h"

#include <QMetaType>
#include <QString>
#include <QUuid>
#include <QVariant>

#include <variant>

class GlobalFixtureModelKey
{
public:
    GlobalFixtureModelKey() = default;
    GlobalFixtureModelKey(const FixtureModelKey& key) : m_value(key) {}
    GlobalFixtureModelKey(const QUuid& uuid) : m_value(uuid) {}

    bool isKey() const { return std::holds_alternative<FixtureModelKey>(m_value); }
    bool isUuid() const { return std::holds_alternative<QUuid>(m_value); }
    // An invalid key for a UUID.
    FixtureModelKey key() const { return isKey() ? std::get<FixtureModelKey>(m_value) : FixtureModelKey(); }
    // A null UUID for a key.
    QUuid uuid() const { return isUuid() ? std::get<QUuid>(m_value) : QUuid(); }
    // "fmk:m/m/m" for a key, the braced UUID for a UUID.
    QString toString() const { return isKey() ? key().toString() : uuid().toString(); }

    bool operator==(const GlobalFixtureModelKey& other) const { return m_value == other.m_value; }
    bool operator<(const GlobalFixtureModelKey& other) const
    {
        if (isKey() != other.isKey())
            return isKey();
        if (isKey())
            return key().getWord() < other.key().getWord();
        return uuid() < other.uuid();
    }

private:
    std::variant<FixtureModelKey, QUuid> m_value;
};

Q_DECLARE_METATYPE(GlobalFixtureModelKey)

// The key a variant carries: a GlobalFixtureModelKey, a FixtureModelKey or a
// QUuid; an invalid key for anything else.
inline GlobalFixtureModelKey keyFromVariant(const QVariant& value)
{
    if (value.metaType() == QMetaType::fromType<GlobalFixtureModelKey>())
        return value.value<GlobalFixtureModelKey>();
    if (value.metaType() == QMetaType::fromType<QUuid>())
        return GlobalFixtureModelKey(value.value<QUuid>());
    if (value.metaType() == QMetaType::fromType<FixtureModelKey>())
        return GlobalFixtureModelKey(value.value<FixtureModelKey>());
    return GlobalFixtureModelKey();
}
