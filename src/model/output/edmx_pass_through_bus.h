#pragma once

// Ethernet-DMX pass-through buses: a controller receives one universe of DMX
// data, on a DMX input or as Art-Net or sACN, and passes it on to the
// universes listed in the bus. The controller that runs a bus holds its id.

#include "archive/object_base.h"
#include "model/core/project_arrays.h"
#include "model/core/user_identified.h"

#include <QString>

#include <cstdint>
#include <vector>

// What a bus receives, stored as one byte.
enum class PassThroughProtocol : std::uint8_t {
    None = 0,
    Dmx = 1,
    ArtNet = 2,
    Sacn = 3,
};

// Its display name is the text layer's (TextUtils::busProtocolName).

// A pass-through bus, object array 57.
class EdmxPassThroughBus : public Archive::ObjectBase, public UserIdentified
{
public:
    ARCHIVE_TYPE_CODE(710)
    static constexpr Archive::ArrayId _getArrayId() { return ProjectArrays::EdmxPassThroughBuses; }
    // Also the size of a controller's bus set.
    static constexpr std::uint32_t ArrayCapacity = 8000;
    static constexpr std::uint16_t NoUniverse = 0xFFFF;

    // Archives before version 700 hold only the name for the identity, before
    // 697 no input option and before 705 no universes.
    void load(Archive::InStream& in) override;
    void save(Archive::OutStream& out) const override;
    std::unique_ptr<Archive::ObjectBase> clone() const override;


    std::uint8_t getInputProtocol() const { return m_inputProtocol; }
    void setInputProtocol(std::uint8_t protocol) { m_inputProtocol = protocol; }
    std::uint16_t getInputUniverse() const { return m_inputUniverse; }
    void setInputUniverse(std::uint16_t universe) { m_inputUniverse = universe; }
    std::uint16_t getInputOption() const { return m_inputOption; }
    void setInputOption(std::uint16_t option) { m_inputOption = option; }

    // The universes (array 30) that output this bus, each once, in the order added.
    const std::vector<std::uint32_t>& getUniverseIds() const { return m_universeIds; }
    // Appends the id unless it is already listed.
    void addUniverse(std::uint32_t universeId);
    // Removes every occurrence; the other ids keep their order.
    void removeUniverse(std::uint32_t universeId);
    bool hasUniverse(std::uint32_t universeId) const;

private:
    std::uint8_t m_inputProtocol = 0;
    std::uint16_t m_inputUniverse = 0;
    std::uint16_t m_inputOption = 0;
    std::vector<std::uint32_t> m_universeIds;
};
