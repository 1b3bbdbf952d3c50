#include "model/programming/fixture_model_key.h"

#include "archive/stream.h"

FixtureModelKey::FixtureModelKey(std::uint32_t manufacturerId, std::uint32_t modelId, std::uint32_t modeId)
    : m_word((manufacturerId & 0x7FFFu) | ((modelId % 1024u) << 15) | ((modeId % 128u) << 25))
{
}

FixtureModelKey FixtureModelKey::fromLegacy(std::uint32_t manufacturerId, std::uint32_t modelAndMode)
{
    return FixtureModelKey(manufacturerId, (modelAndMode >> 6) & 0x3FFu, modelAndMode & 0x3Fu);
}

FixtureModelKey FixtureModelKey::fromWord(std::uint32_t word)
{
    FixtureModelKey key;
    key.m_word = word;
    return key;
}

void FixtureModelKey::read(Archive::InStream& in)
{
    if (in.version <= 265) {
        readLegacy(in);
        return;
    }
    quint16 manufacturer = 0;
    quint16 model = 0;
    quint16 mode = 0;
    in >> manufacturer >> model >> mode;
    *this = FixtureModelKey(manufacturer, model, mode);
}

void FixtureModelKey::readLegacy(Archive::InStream& in)
{
    quint16 manufacturer = 0;
    quint16 modelAndMode = 0;
    in >> manufacturer >> modelAndMode;
    *this = fromLegacy(manufacturer, modelAndMode);
}

void FixtureModelKey::write(Archive::OutStream& out) const
{
    out << static_cast<quint16>(getManufacturerId()) << static_cast<quint16>(getModelId())
        << static_cast<quint16>(getModeId());
}
