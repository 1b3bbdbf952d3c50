#pragma once

// Who owns a universe, by which universe lists group their rows: the local
// controller, a remote device (the same hardware type and device number is
// the same device, whatever its object id), a KiNET power supply (by its
// number), or one owner per output protocol for the protocols without one.
// Ordered local first, then remote devices, then protocols, then supplies.
// Converts to its display text in variants and debug output.

#include <QMetaType>
#include <QString>

#include <compare>
#include <cstdint>

class QDebug;

class VeskoUniverseOwner
{
public:
    enum Kind : std::int32_t { Protocol = -1, Local = 19, RemoteDevice = 20, PowerSupply = 21 };

    // The protocol owner of output type 0 ("Unknown").
    VeskoUniverseOwner() = default;

    static VeskoUniverseOwner local();
    static VeskoUniverseOwner protocol(std::uint16_t outputType);
    // The device's hardware type and number are read from the project; a
    // device that no longer exists keeps its id with type and number 0.
    static VeskoUniverseOwner remoteDevice(std::uint32_t deviceId);
    // The supply's number is read from the project (0 when it is gone).
    static VeskoUniverseOwner powerSupply(std::uint32_t supplyId);

    Kind kind() const { return m_kind; }
    // The owner's object id (devices, supplies), 0 (local), the output type (protocols).
    std::uint32_t word() const { return m_word; }
    // Supplies: the number; devices: the hardware type and the device number.
    std::uint32_t detail1() const { return m_detail1; }
    std::uint32_t detail2() const { return m_detail2; }

    // "Local", the device's name, the protocol's name, or the supply's
    // number, name, protocol and address ("1: Accent Compact (KiNET 10.0.0.5)").
    QString toString() const;

    bool operator==(const VeskoUniverseOwner& other) const;
    bool operator<(const VeskoUniverseOwner& other) const;

    // The conversion to text for variants; once per process.
    static void registerMetaType();

private:
    VeskoUniverseOwner(Kind kind, std::uint32_t word, std::uint32_t detail1, std::uint32_t detail2)
        : m_kind(kind), m_word(word), m_detail1(detail1), m_detail2(detail2)
    {
    }
    // Local, remote devices, protocols, supplies.
    int rank() const;

    Kind m_kind = Protocol;
    std::uint32_t m_word = 0;
    std::uint32_t m_detail1 = 0;
    std::uint32_t m_detail2 = 0;
};

QDebug operator<<(QDebug debug, const VeskoUniverseOwner& owner);

Q_DECLARE_METATYPE(VeskoUniverseOwner)
