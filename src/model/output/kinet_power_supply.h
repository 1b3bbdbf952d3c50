#pragma once

// KiNET power/data supplies: devices that take KiNET packets over Ethernet and
// drive lights from their ports. Universes of the KiNET kind point to a supply
// and a port.

#include "archive/object_base.h"
#include "model/core/project_arrays.h"
#include "model/core/user_identified.h"

#include <QString>

#include <cstdint>

// A KiNET power supply, object array 21.
class KinetPowerSupply : public Archive::ObjectBase, public UserIdentified
{
public:
    ARCHIVE_TYPE_CODE(200)
    static constexpr Archive::ArrayId _getArrayId() { return ProjectArrays::KinetPowerSupply; }

    // Archives up to version 99 hold a 32-bit type in place of the model data,
    // which is left to the project's conversion of old archives; before 300 the
    // identity is a 16-bit number and a name.
    void load(Archive::InStream& in) override;
    void save(Archive::OutStream& out) const override;
    std::unique_ptr<Archive::ObjectBase> clone() const override;

    // The model data, from the power-supply library or from discovery.
    const QString& getTypeName() const { return m_typeName; }
    void setTypeName(const QString& name) { m_typeName = name; }
    std::uint32_t getPortCount() const { return m_portCount; }
    void setPortCount(std::uint32_t count) { m_portCount = count; }
    std::uint8_t getProtocolVersion() const { return m_protocolVersion; }
    void setProtocolVersion(std::uint8_t version) { m_protocolVersion = version; }
    bool isChromasic() const { return m_chromasic; }
    void setChromasic(bool chromasic) { m_chromasic = chromasic; }

    // IPv4, the most significant octet in the high byte.
    std::uint32_t getIpAddress() const { return m_ipAddress; }
    void setIpAddress(std::uint32_t address) { m_ipAddress = address; }

    const QString& getNotes() const { return m_notes; }
    // Stores the text on one line: every line feed becomes a space.
    void setNotes(const QString& notes);

private:
    QString m_typeName;
    std::uint32_t m_portCount = 0;
    std::uint8_t m_protocolVersion = 0;
    bool m_chromasic = false;
    std::uint32_t m_ipAddress = 0x0A000000u; // 10.0.0.0
    QString m_notes;
};
