#pragma once

// The identity of a fixture model: manufacturer (bits 0-14), model (bits
// 15-24) and mode (bits 25-31) packed in one 32-bit word. A new key has all
// bits set, the invalid key.

#include "archive/record_code.h"

#include <cstdint>

namespace Archive {
class InStream;
class OutStream;
} // namespace Archive

class FixtureModelKey
{
public:
    ARCHIVE_RECORD_CODE(FixtureModelKey, 421)

    FixtureModelKey() = default;
    FixtureModelKey(std::uint32_t manufacturerId, std::uint32_t modelId, std::uint32_t modeId);

    // Manufacturer, and the legacy word of model times 64 plus mode.
    static FixtureModelKey fromLegacy(std::uint32_t manufacturerId, std::uint32_t modelAndMode);
    static FixtureModelKey fromWord(std::uint32_t word);

    std::uint32_t getManufacturerId() const { return m_word & 0x7FFFu; }
    std::uint32_t getModelId() const { return (m_word >> 15) & 0x3FFu; }
    std::uint32_t getModeId() const { return m_word >> 25; }
    std::uint32_t getWord() const { return m_word; }

    bool isValid() const { return m_word != 0xFFFFFFFFu; }

    // Archive form: three uint16 (manufacturer, model, mode); data of archive
    // version 265 and older holds the two-word legacy form. No tags of its own.
    void read(Archive::InStream& in);
    void write(Archive::OutStream& out) const;
    // The two-word legacy form whatever the version.
    void readLegacy(Archive::InStream& in);

    void load(Archive::InStream& in) { read(in); }
    void save(Archive::OutStream& out) const { write(out); }

    bool operator==(const FixtureModelKey&) const = default;
    bool operator<(const FixtureModelKey& other) const { return m_word < other.m_word; }

private:
    std::uint32_t m_word = 0xFFFFFFFFu;
};
