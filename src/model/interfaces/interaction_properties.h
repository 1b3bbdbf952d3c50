#pragma once

// The vocabulary of interactions: the kinds of value a property carries, the
// key that names one property of one providing object, and the process-wide
// registry of property kinds with their value types and display names.

#include "archive/record_code.h"

#include <QMetaType>
#include <QString>
#include <QUuid>

#include <cstdint>
#include <functional>

class QDataStream;

namespace Archive {
class InStream;
class OutStream;
} // namespace Archive

namespace Interactions {

// Every interaction text of the program is translated in this one context.
QString tr(const char* sourceText, const char* disambiguation = nullptr, int n = -1);

} // namespace Interactions

// The kind of value an interaction property carries; stored as a 32-bit integer.
enum class InteractionValueType : std::int32_t {
    Unknown = 0,
    Any = 1,
    OnOff = 2,
    Number = 3,
    Level = 4,
    Tag = 5,
    Scene = 6,
};

// The translated text of a value type; empty for a value outside the enumeration.
QString valueTypeText(InteractionValueType type);

QDataStream& operator<<(QDataStream& out, InteractionValueType type);
QDataStream& operator>>(QDataStream& in, InteractionValueType& type);

Q_DECLARE_METATYPE(InteractionValueType)

// One property of one providing object: which kind, which object offers it
// and, for providers with several properties of a kind, which one. Stream
// form: QUuid, then the array id, the object id and the instance number as
// uint32; the owner frames it with tag 521.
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

// The table of property kinds, keyed by QUuid. It holds the fourteen kinds of
// the program from its first use on and is read-only once the program runs,
// so readers on any thread need no lock.
class InteractionPropertyRegistry
{
public:
    // Returns the translated name, so the name follows the current language.
    using NameFunction = std::function<QString()>;

    // Enters a kind and returns its QUuid. A text that is not a QUuid, or a
    // QUuid already registered, is a program-construction error: it fails an
    // assertion and ends the program.
    static QUuid registerProperty(const char* uuidText, InteractionValueType valueType, NameFunction name);

    // Empty for a kind that is not registered.
    static QString nameOf(const QUuid& propertyId);
    // Unknown for a kind that is not registered.
    static InteractionValueType valueTypeOf(const QUuid& propertyId);
    static bool sameValueType(const QUuid& first, const QUuid& second);
};

// The property kinds of the program, as stored in project files.
namespace InteractionProperties {

inline constexpr QUuid ActiveScene{0x87F9E8AF, 0x93B0, 0x47B1, 0x83, 0x2C, 0x9E, 0x9D, 0xC1, 0xA1, 0xAB, 0x33};
inline constexpr QUuid ActiveTag{0x210A5523, 0x430A, 0x400D, 0xB1, 0x83, 0xA1, 0x8F, 0x49, 0x1E, 0xA7, 0xE2};
inline constexpr QUuid AnalogInput{0xB22F4BB2, 0x4F34, 0x444A, 0xA3, 0x55, 0xB9, 0x5C, 0xF9, 0x08, 0xBF, 0x65};
inline constexpr QUuid DaliDirectLevel{0xF00F4350, 0x334B, 0x4526, 0x99, 0x83, 0x17, 0xF6, 0x62, 0xCB, 0x6B, 0xF0};
inline constexpr QUuid DaliLevelDown{0x53456BFA, 0xE1D5, 0x4990, 0x8F, 0x1D, 0x08, 0xED, 0x6D, 0xD6, 0x3F, 0xD7};
inline constexpr QUuid DaliLevelOff{0xEDF1E96E, 0x6DED, 0x40A3, 0x99, 0xDC, 0x66, 0xEC, 0xE3, 0xCA, 0x5B, 0x4A};
inline constexpr QUuid DaliLevelUp{0xC9E4E4C4, 0x9BE6, 0x4314, 0xA8, 0x6C, 0x16, 0xA7, 0x19, 0xB7, 0x2D, 0x37};
inline constexpr QUuid DaliScene{0x22BB1D1A, 0xAA08, 0x4F5A, 0xA1, 0x2F, 0xEF, 0xD2, 0xD0, 0xE1, 0x85, 0x9E};
inline constexpr QUuid DigitalInput{0xE77B6098, 0x2736, 0x4B04, 0x97, 0x78, 0xA3, 0x16, 0x9B, 0x5A, 0xF2, 0x89};
inline constexpr QUuid DigitalOutput{0x05015E8D, 0x1FD7, 0x41E7, 0xAE, 0xC1, 0x67, 0x96, 0x83, 0x04, 0x80, 0x65};
inline constexpr QUuid Emergency{0xA7BA8027, 0xCDDE, 0x44F3, 0xB6, 0x91, 0x17, 0x48, 0x52, 0x61, 0xC5, 0x1C};
inline constexpr QUuid IntensityMaster{0xDE930A3E, 0x1497, 0x43E0, 0xA3, 0x74, 0x96, 0x4D, 0x0F, 0x61, 0xE6, 0xFF};
inline constexpr QUuid PushButton{0xC70EB734, 0xEFDE, 0x419F, 0xB0, 0x9F, 0xB3, 0xFF, 0x91, 0x02, 0x1A, 0x7E};
inline constexpr QUuid SuppressSchedule{0xEA0BE6D1, 0x45DD, 0x41CB, 0x94, 0x77, 0xE4, 0x78, 0x1B, 0xDF, 0x2C, 0xCF};

// The providers' object arrays.
inline constexpr std::uint32_t DaliInterfaceArray = 12;
inline constexpr std::uint32_t ControllerArray = 19;
inline constexpr std::uint32_t SpaceArray = 45;
inline constexpr std::uint32_t TagSetArray = 46;

// The DALI instance number that stands for broadcast.
inline constexpr std::uint32_t DaliBroadcast = 192;

} // namespace InteractionProperties
