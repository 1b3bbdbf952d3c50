#pragma once

// One property of one providing object: which kind, which object offers it
// and, for providers with several properties of a kind, which one. Stream
// form: QUuid, then the array id, the object id and the instance number as
// uint32; the owner frames it with tag 521.

#include "archive/record_code.h"
#include "model/interfaces/interaction_value_type.h"

#include <QMetaType>
#include <QUuid>

#include <cstdint>

namespace Archive {
class InStream;
class OutStream;
} // namespace Archive

class InteractionPropertyKey
{
public:
    ARCHIVE_RECORD_CODE(InteractionPropertyKey, 521)

    static constexpr std::uint32_t NoProvider = 0xFFFFFFFFu;

    InteractionPropertyKey() = default;
    InteractionPropertyKey(const QUuid& propertyId, std::uint32_t providerArrayId, std::uint32_t providerObjectId,
                           std::uint32_t instanceNumber = 0)
        : propertyId(propertyId)
        , providerArrayId(providerArrayId)
        , providerObjectId(providerObjectId)
        , instanceNumber(instanceNumber)
    {
    }

    // No kind and no provider; the instance number is not consulted.
    bool isNull() const
    {
        return propertyId.isNull() && providerArrayId == NoProvider && providerObjectId == NoProvider;
    }
    // A kind and a provider; the instance number is not consulted.
    bool isValid() const
    {
        return !propertyId.isNull() && providerArrayId != NoProvider && providerObjectId != NoProvider;
    }
    bool sameProvider(const InteractionPropertyKey& other) const
    {
        return providerArrayId == other.providerArrayId && providerObjectId == other.providerObjectId;
    }

    bool operator==(const InteractionPropertyKey&) const = default;
    // By kind, then array id, object id and instance number as unsigned numbers.
    bool operator<(const InteractionPropertyKey& other) const;

    void load(Archive::InStream& in);
    void save(Archive::OutStream& out) const;

    QUuid propertyId;
    std::uint32_t providerArrayId = NoProvider;
    std::uint32_t providerObjectId = NoProvider;
    std::uint32_t instanceNumber = 0;
};

Q_DECLARE_METATYPE(InteractionPropertyKey)
