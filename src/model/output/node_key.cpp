/*
 * Stores, names and orders a device key made of a type variant and a serial number. The variant's
 * active alternative decides which width is streamed, which functions supply the names and which
 * value means no type. Alternative 0 goes to Hardware and alternative 1 to ThirdPartyDevices.
 * Methods differ on a valueless variant: some throw, others fall back to a default.
 */
#include "model/output/node_key.h"

#include "archive/stream.h"
#include "model/core/hardware.h"
#include "model/third_party_devices/third_party_device.h"

#include <stdexcept>

void NodeKey::load(Archive::InStream& in)
{
    // Both parts are read into locals and assigned last, so an unknown index throws with the key
    // unchanged.
    TypeVariant type;
    if (in.version <= 760) {
        quint8 hardwareType = NoHardwareType;
        in >> hardwareType;
        type.emplace<0>(hardwareType);
    } else {
        quint8 index = 0;
        in >> index;
        if (index == 0) {
            quint8 hardwareType = 0;
            in >> hardwareType;
            type.emplace<0>(hardwareType);
        } else if (index == 1) {
            quint16 modelType = 0;
            in >> modelType;
            type.emplace<1>(modelType);
        } else {
            throw std::runtime_error("Unhandled NodeKey::TypeVariant variant index");
        }
    }
    QString serialNumber;
    in >> serialNumber;
    m_type = type;
    m_serialNumber = serialNumber;
}

void NodeKey::save(Archive::OutStream& out) const
{
    // The type of a valueless key cannot be written.
    if (m_type.valueless_by_exception())
        throw std::bad_variant_access();
    out << static_cast<quint8>(m_type.index());
    // One byte follows index 0 and two follow index 1, matching load. The check above leaves no
    // third case for std::get to throw on.
    if (m_type.index() == 0)
        out << static_cast<quint8>(std::get<0>(m_type));
    else
        out << static_cast<quint16>(std::get<1>(m_type));
    out << m_serialNumber;
}

bool NodeKey::isNull() const
{
    // A serial number alone makes the key non-null, even when the type is none.
    if (!m_serialNumber.isEmpty())
        return false;
    switch (m_type.index()) {
    case 0:
        return std::get<0>(m_type) == NoHardwareType;
    case 1:
        return std::get<1>(m_type) == NoThirdPartyType;
    default:
        return true;
    }
}

bool NodeKey::hasType() const
{
    return std::visit(
        [](auto type) {
            // The parameter is taken by value, so decltype gives the plain integer type. With a
            // reference parameter the test would fail and pick the other branch.
            if constexpr (std::is_same_v<decltype(type), std::uint8_t>)
                return type != NoHardwareType;
            else
                return type != NoThirdPartyType;
        },
        m_type);
}

bool NodeKey::hasControllerType() const
{
    switch (m_type.index()) {
    case 0:
        return Hardware::isControllerType(std::get<0>(m_type));
    case 1:
        return std::get<1>(m_type) >= 1 && std::get<1>(m_type) <= 5;
    default:
        return false;
    }
}

QString NodeKey::visitType(std::uint8_t brand, bool shortName) const
{
    return std::visit(
        [&](auto type) {
            if constexpr (std::is_same_v<decltype(type), std::uint8_t>)
                return Hardware::hardwareTypeName(type, brand, shortName);
            else
                return ThirdPartyDevices::thirdPartyModelName(type, shortName);
        },
        m_type);
}

QString NodeKey::displayName(std::uint8_t brand) const
{
    return std::visit(
        [&](auto type) {
            if constexpr (std::is_same_v<decltype(type), std::uint8_t>)
                return Hardware::deviceNameWithSerial(type, m_serialNumber, brand);
            else
                return ThirdPartyDevices::thirdPartyModelName(type, false) + QStringLiteral(" (") + m_serialNumber
                       + QLatin1Char(')');
        },
        m_type);
}

QString NodeKey::manufacturerName(std::uint8_t brand, int form) const
{
    if (m_type.index() == 1) {
        const std::uint16_t type = std::get<1>(m_type);
        return ThirdPartyDevices::thirdPartyMakerName(ThirdPartyDevices::thirdPartyMakerOf(type), form != 0);
    }
    // A valueless type also ends here and gets the brand's name, whereas displayName throws for
    // it.
    return Hardware::hardwareManufacturerName(brand, form);
}

std::strong_ordering NodeKey::operator<=>(const NodeKey& other) const
{
    // The alternative counts before the value, so hardware type 200 sorts before third-party type
    // 1. Serial numbers compare as text, so "10" comes before "9".
    if (m_type != other.m_type)
        return m_type < other.m_type ? std::strong_ordering::less : std::strong_ordering::greater;
    const int order = QString::compare(m_serialNumber, other.m_serialNumber, Qt::CaseSensitive);
    return order < 0 ? std::strong_ordering::less
                     : order > 0 ? std::strong_ordering::greater : std::strong_ordering::equal;
}
