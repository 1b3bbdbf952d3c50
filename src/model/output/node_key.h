#pragma once

// The key of one device on the lighting network: which kind of device it is
// and its serial number. The kind is either a hardware type of the maker's own
// devices or a model type of another maker's pixel controllers.

#include "archive/record_code.h"

#include <QMetaType>
#include <QString>

#include <compare>
#include <cstdint>
#include <variant>

namespace Archive {
class InStream;
class OutStream;
} // namespace Archive

class NodeKey
{
public:
    ARCHIVE_RECORD_CODE(NodeKey, 380)

    // Alternative 0: the maker's hardware type, 255 none. Alternative 1:
    // another maker's model type (1 to 5), 0xFFFF none.
    using TypeVariant = std::variant<std::uint8_t, std::uint16_t>;
    static constexpr std::uint8_t NoHardwareType = 255;
    static constexpr std::uint16_t NoThirdPartyType = 0xFFFF;

    NodeKey() = default;
    NodeKey(TypeVariant type, const QString& serialNumber) : m_type(type), m_serialNumber(serialNumber) {}

    // Archives up to version 760 hold only a hardware type; an unknown
    // alternative index fails the load.
    void load(Archive::InStream& in);
    void save(Archive::OutStream& out) const;

    const TypeVariant& getType() const { return m_type; }
    void setType(TypeVariant type) { m_type = type; }
    const QString& getSerialNumber() const { return m_serialNumber; }
    void setSerialNumber(const QString& serialNumber) { m_serialNumber = serialNumber; }

    // No type and no serial number.
    bool isNull() const;
    // Throws std::bad_variant_access for a valueless type.
    bool hasType() const;
    // A controller model type 1 to 10, or another maker's type 1 to 5.
    bool hasControllerType() const;

    // The name of the type for a brand (own devices) or in the short form
    // when `shortName` is set.
    QString visitType(std::uint8_t brand, bool shortName) const;
    // The device text of the type and the serial number.
    QString displayName(std::uint8_t brand) const;
    // The maker's name: of the brand for own devices, of the model's maker
    // otherwise; `form` 0 is the full form.
    QString manufacturerName(std::uint8_t brand, int form) const;

    // Same alternative, same value, same serial number (case-sensitive).
    bool operator==(const NodeKey&) const = default;
    // By type (valueless first, then alternative, then value), then by the
    // serial number's UTF-16 code units.
    std::strong_ordering operator<=>(const NodeKey& other) const;

private:
    TypeVariant m_type{std::in_place_index<0>, NoHardwareType};
    QString m_serialNumber;
};

Q_DECLARE_METATYPE(NodeKey)
