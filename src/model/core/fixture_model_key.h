#pragma once

// The identity of a fixture model: manufacturer (bits 0-14), model (bits
// 15-24) and mode (bits 25-31) packed in one 32-bit word. A new key has all
// bits set, the invalid key.

#include "archive/record_code.h"

#include <cstdint>

class QString;

namespace Archive {
class InStream;
class OutStream;
} // namespace Archive

class FixtureModelKey
{
public:
    ARCHIVE_RECORD_CODE(FixtureModelKey, 421)

    // The manufacturer under which the fixture library keeps custom models.
    static constexpr std::uint32_t CustomManufacturerId = 100;
    static constexpr std::uint32_t NoManufacturer = 0x7FFFu;
    static constexpr std::uint32_t NoModel = 1023;
    static constexpr std::uint32_t NoMode = 127;
    // A custom fixture asked for as mode m plus this flag (bit 31 of the
    // word) is made from mode m with the colour wheel's hues converted.
    static constexpr std::uint32_t HueConversionModeFlag = 64;

    FixtureModelKey() = default;
    // Each part is reduced to its field: manufacturer AND 0x7FFF, model modulo 1024, mode modulo 128.
    FixtureModelKey(std::uint32_t manufacturerId, std::uint32_t modelId, std::uint32_t modeId);

    // Manufacturer, and the legacy word of model times 64 plus mode.
    static FixtureModelKey fromLegacy(std::uint32_t manufacturerId, std::uint32_t modelAndMode);
    // The manufacturer-only key of the custom models.
    static FixtureModelKey customManufacturerKey();

    std::uint32_t getManufacturerId() const { return m_word & 0x7FFFu; }
    std::uint32_t getModelId() const { return (m_word >> 15) & 0x3FFu; }
    std::uint32_t getModeId() const { return m_word >> 25; }
    std::uint32_t getWord() const { return m_word; }
    void setModeId(std::uint32_t modeId);

    bool isValid() const { return m_word != 0xFFFFFFFFu; }
    // Names a model and a mode; the manufacturer is not examined.
    bool isModeKey() const { return getModelId() != NoModel && getModeId() != NoMode; }
    // Keeps the manufacturer and forgets model and mode.
    void toManufacturerKey();

    // Models of manufacturer 0 whose modes were renumbered: model 17 modes 4-5, models 11 and 83
    // modes 2-3 and model 12 modes 6-9 move to modes from 64 up. True when the key changed.
    bool upgradeLegacyKey();

    // "fmk:<manufacturer>/<model>/<mode>", all three always written.
    QString toString() const;
    // Accepts "fmk:a/b/c", "fmk:a/legacy", "a/legacy" and a single legacy 32-bit number; false,
    // with the key unchanged, for any other text.
    bool fromString(const QString& text);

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
